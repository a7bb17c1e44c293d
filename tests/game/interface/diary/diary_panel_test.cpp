/*
 * Runs a diary panel inside a small scene tree and checks its paging, its flip animation and how
 * notes of different kinds are shown. Each test builds its own DiaryWorld, adds notes through the
 * diary manager, drives the panel with its two buttons and reads the result back from labels in
 * the node tree. Notes must be followed by something that redraws the spread, such as show_note(),
 * a button press or showing the panel. The content root and the resource cache are shared by the
 * whole process, so the fixture puts the root back and clears the cache when it ends.
 */
#include "game/interface/diary/diary_panel.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "engine/core/file_access.h"
#include "engine/core/paths.h"
#include "engine/core/translation.h"
#include "engine/scene/animated_sprite_2d.h"
#include "engine/scene/node_2d.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/characters/diary_manager.h"
#include "game/simulation/game_system.h"

namespace {

// The fixture deletes this directory whenever it starts, so nothing that must last may be kept
// here.
const String ROOT = String(LIFESIM_BINARY_DIR) + "/test-content-diary";

struct DiaryWorld {
    // Initialised before the constructor body redirects the root, so it holds the value the
    // destructor must restore.
    String saved_root = Paths::content_root();
    SceneTree tree;
    GameSystem* gs = new GameSystem();
    // Stays null when the world is built without a diary; keep() with a positive count needs it
    // set.
    DiaryManager* diary = nullptr;
    DiaryPanel* panel = nullptr;

    explicit DiaryWorld(bool with_diary = true) {
        std::filesystem::remove_all(ROOT);
        const String file = ROOT + "/resource/dialog_data/dialog1.json";
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        FileAccess::write_text(file,
                               R"({"record_type": "DialogData", "type": "self_talk", "content": "TEST_DIARY_LINE"})");
        // The root changes and the cache empties before any scene is created, so dialog1 is read
        // from the test directory and not from an earlier load.
        Paths::set_content_root(ROOT);
        ResourceLoader::clear_cache();
        // TEST_AUTHOR has a translation on purpose: a message that wrongly went through
        // translation would show a different name.
        TranslationServer::get()->load_csv_text(
            "key,zh,en\nTEST_DIARY_LINE,日记里的一行,a line\nTEST_AUTHOR,译名,name\n", "diary test");
        tree.add_autoload("GameSystem", gs);
        auto* world = new Node2D();
        world->set_name("World");
        if (with_diary) {
            diary = static_cast<DiaryManager*>(SceneRegistry::instantiate(DiaryManager::SCENE));
            world->add_child(diary);
        }
        panel = static_cast<DiaryPanel*>(SceneRegistry::instantiate(DiaryPanel::SCENE));
        EXPECT_FALSE(panel->is_visible());  // until the menu opens it
        panel->show();
        world->add_child(panel);
        tree.change_scene_to_node(world);
        step(2);
    }
    // The body runs before the members are destroyed. Clearing the cache after the root is
    // restored keeps test records from reaching the next test.
    ~DiaryWorld() {
        Paths::set_content_root(saved_root);
        ResourceLoader::clear_cache();
    }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) tree.step(1.0 / 60.0);
    }
    // Numbers the notes from 1 on each call, so a second call would repeat "note 1".
    void keep(int count) {
        for (int i = 0; i < count; ++i) diary->keep_note("", "", format("note %d", i + 1), "");
    }
    String label(const char* page) const {
        return panel->get_node_as<Label>(String("Book/Column/Pages/") + page + "/PageLabel")->get_text();
    }
    // Views without a Column/Text label are skipped, so the result can be shorter than the number
    // of notes on the page.
    std::vector<String> texts(const char* page) const {
        std::vector<String> out;
        for (Node* view : panel->get_node(String("Book/Column/Pages/") + page + "/Notes")->get_children())
            if (auto* t = view->get_node_as<Label>("Column/Text")) out.push_back(t->get_text());
        return out;
    }
    void press(const char* button) { panel->get_node_as<Button>(String("Book/Column/Nav/") + button)->press(); }
    bool flipping() const { return panel->get_node_as<AnimatedSprite2D>("PageAnimation")->is_visible(); }
};

}  // namespace

// A spread is two pages of two notes, and the labels count pages. Five notes need two spreads, so
// one press leads to "3/4" and "4/4", with note 5 alone on the left. An empty diary still has one
// spread, and four notes fill it without adding a blank one.
TEST(DiaryPanel, PagesFourNotesASpreadAndClampsTheButtons) {
    struct Case {
        int notes;
        int presses_right;
        const char* left_label;
        const char* right_label;
        std::vector<String> left_texts;
        std::vector<String> right_texts;
    };
    for (const Case& c : {
             Case{0, 1, "1/2", "2/2", {}, {}},
             Case{4, 1, "1/2", "2/2", {"note 1", "note 2"}, {"note 3", "note 4"}},
             Case{5, 0, "1/4", "2/4", {"note 1", "note 2"}, {"note 3", "note 4"}},
             Case{5, 1, "3/4", "4/4", {"note 5"}, {}},
             Case{5, 3, "3/4", "4/4", {"note 5"}, {}},
         }) {
        SCOPED_TRACE(format("%d notes, %d presses", c.notes, c.presses_right));
        DiaryWorld w;
        w.keep(c.notes);
        // The row with no presses has no button to redraw the spread, so it is asked for directly.
        w.panel->show_note();
        for (int i = 0; i < c.presses_right; ++i) w.press("RightButton");
        EXPECT_EQ(w.label("LeftPage"), c.left_label);
        EXPECT_EQ(w.label("RightPage"), c.right_label);
        EXPECT_EQ(w.texts("LeftPage"), c.left_texts);
        EXPECT_EQ(w.texts("RightPage"), c.right_texts);
    }
}

TEST(DiaryPanel, FlipsOnlyWhenTheSpreadMovesButAlwaysRebuilds) {
    DiaryWorld w;
    w.keep(5);
    w.panel->show_note();
    EXPECT_FALSE(w.flipping());
    w.press("RightButton");
    EXPECT_EQ(w.panel->current_flip, 1);
    EXPECT_TRUE(w.flipping());
    // 30 frames at 1/60 s are 0.5 s, well past the end of the flip.
    w.step(30);  // the flip ends after 0.3 s
    EXPECT_FALSE(w.flipping());

    // On the last spread the right button plays no flip but rebuilds the spread.
    w.diary->keep_note("", "", "note 6", "");
    // Six notes still make two spreads, so current_flip stays at 1 while the free place beside
    // note 5 is filled.
    w.press("RightButton");
    EXPECT_EQ(w.panel->current_flip, 1);
    EXPECT_FALSE(w.flipping());
    EXPECT_EQ(w.texts("LeftPage"), (std::vector<String>{"note 5", "note 6"}));
    w.press("LeftButton");
    EXPECT_EQ(w.panel->current_flip, 0);
    EXPECT_TRUE(w.flipping());
    w.press("LeftButton");  // already at the first spread
    EXPECT_EQ(w.panel->current_flip, 0);

    // Becoming visible rebuilds the spread.
    w.panel->hide();
    // Cleared while the panel is hidden and with no button pressed afterwards, so the empty page
    // can only come from show().
    w.diary->note_list.clear();
    w.panel->show();
    EXPECT_TRUE(w.texts("LeftPage").empty());
}

// The panel must accept a missing diary: the label reads the same as for an empty one.
TEST(DiaryPanel, WithoutADiaryTheButtonsDoNothing) {
    DiaryWorld w(false);
    w.press("RightButton");
    EXPECT_EQ(w.panel->current_flip, 0);
    EXPECT_FALSE(w.flipping());
    EXPECT_EQ(w.label("LeftPage"), "1/2");
}

// The first argument of keep_note names a dialog record, the second a photo, the third carries the
// text and the fourth the author. Three notes put two on the left page and the photo on the right.
TEST(DiaryPanel, NotesShowByKindAndMessagesAsPlainText) {
    DiaryWorld w;
    w.diary->keep_note("resource/dialog_data/dialog1", "");
    w.diary->keep_note("", "", "[b]TEST_AUTHOR[/b] says hi", "TEST_AUTHOR");
    w.diary->keep_note("", "resource/photo/beach", "Beach");
    // Set before show_note() so that the views are built with a fixed date.
    w.diary->note_list[1]->note_date = "2026-05-01";
    w.panel->show_note();
    Node* left = w.panel->get_node("Book/Column/Pages/LeftPage/Notes");
    ASSERT_EQ(left->get_child_count(), 2);
    Node* line = left->get_child(0);
    // The record's content is a translation key, so this kind of note shows the zh text, unlike
    // the message below.
    EXPECT_EQ(line->get_node_as<Label>("Column/Text")->get_text(), "日记里的一行");
    EXPECT_FALSE(line->get_node_as<Label>("Column/Author")->is_visible());
    Node* message = left->get_child(1);
    auto* text = message->get_node_as<Label>("Column/Text");
    auto* author = message->get_node_as<Label>("Column/Author");
    EXPECT_EQ(text->get_text(), "[b]TEST_AUTHOR[/b] says hi");
    EXPECT_FALSE(text->is_auto_translating());
    EXPECT_EQ(author->get_text(), "TEST_AUTHOR");
    EXPECT_FALSE(author->is_auto_translating());
    EXPECT_TRUE(author->is_visible());
    EXPECT_EQ(message->get_node_as<Label>("Column/Date")->get_text(), "————2026-05-01");
    Node* right = w.panel->get_node("Book/Column/Pages/RightPage/Notes");
    ASSERT_EQ(right->get_child_count(), 1);
    EXPECT_NE(right->get_child(0)->get_node_or_null(NodePath("Column/Picture")), nullptr);
    EXPECT_EQ(right->get_child(0)->get_node_as<Label>("Column/Place")->get_text(), "Beach");
}
