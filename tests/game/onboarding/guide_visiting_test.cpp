// The guide-book viewer over a small book of the test's own: tab buttons, labels, red points and
// the first-flip hint per slot, page turns, the refresh when shown again and the empty state.
#include "game/onboarding/guide_visiting.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "engine/core/file_access.h"
#include "engine/core/paths.h"
#include "engine/core/print.h"
#include "engine/core/translation.h"
#include "engine/scene/animated_sprite_2d.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/gui_router.h"
#include "engine/ui/label.h"
#include "game/interface/game_theme.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/config_utils.h"
#include "game/simulation/simulation_autoloads.h"

namespace {

// A fixed path that each GuideWorld wipes when it is built and again when it is destroyed, so two
// worlds must not be alive at once and nothing else may be kept here.
const String ROOT = String(LIFESIM_BINARY_DIR) + "/test-content-guide";

// A tab record: label key and blocks, "P" a paragraph, "B" a page break, "X" an unknown kind.
String tab(const String& label, const String& kinds) {
    String blocks;
    for (char k : kinds) {
        if (!blocks.empty()) blocks += ",";
        // An unknown letter falls through to 1, a paragraph. "PXP" therefore gives blocks of types
        // 1, 17 and 1, and a page break carries a text_key like the rest.
        const int type = k == 'B' ? 5 : k == 'X' ? 17 : 1;
        blocks += R"({"record_type": "GuideBlockData", "block_type": )" + std::to_string(type) +
                  R"(, "text_key": "GT_TEXT"})";
    }
    return R"({"record_type": "GuideTabData", "tab_label_key": ")" + label + R"(", "blocks": [)" + blocks + "]}";
}

// Joins finished tab records with commas. The comma goes before each record but the first, so one
// tab yields no stray comma that would break the JSON.
String book(const std::vector<String>& tabs) {
    String list;
    for (const String& t : tabs) list += (list.empty() ? "" : ",") + t;
    return R"({"record_type": "GuideBookData", "tabs": [)" + list + "]}";
}

// Tabs 0 and 1 of three spreads (five pages), the rest of one.
const std::vector<String> FIVE_TABS = {tab("GT_STATUS", "PBPBPBPBP"), tab("GT_BUILD", "PBPBPBPBP"),
                                       tab("GT_CRAFT", "P"), tab("GT_WORK", "P"), tab("GT_FUN", "P")};

// A whole scene tree around one guide book. Member order matters: saved_root reads the content
// root before the constructor body replaces it, and warnings exists before the sink that writes to
// it. The singletons touched here outlive the world, so the destructor has to put them back for
// the next test.
struct GuideWorld {
    String saved_root = Paths::content_root();
    String dir;
    SceneTree tree;
    GuiRouter router;
    Node* world = nullptr;
    std::vector<String> warnings;
    // Added during member initialisation, so warnings printed by the constructor body are caught
    // too. The lambda holds this, which is why the destructor removes the sink before anything
    // else.
    int sink = add_print_sink([this](PrintChannel ch, const String& text) {
        if (ch == PrintChannel::WARNING) warnings.push_back(text);
    });

    // book_json "" leaves the default book out.
    explicit GuideWorld(const String& book_json) {
        // Clears what an aborted run may have left. Otherwise the case without a book could still
        // find an old guide_book_default.json.
        std::filesystem::remove_all(ROOT);
        std::filesystem::create_directories(ROOT + "/resource/guide");
        if (!book_json.empty()) FileAccess::write_text(ROOT + "/resource/guide/guide_book_default.json", book_json);
        Paths::set_content_root(ROOT);
        // Each world uses the same book path with other contents, so a book cached under that path
        // must not be served again.
        ResourceLoader::clear_cache();
        char pattern[] = "/tmp/lifesim-guide-XXXXXX";
        // mkdtemp replaces the X letters in place, which is why pattern is a writable array. The
        // fresh directory gives every world its own settings file.
        dir = mkdtemp(pattern);
        Paths::set_user_dir(dir);
        // Drops settings already in memory, so that the next read comes from the new user
        // directory and not from the previous test's.
        ConfigUtils::unload();
        GameTheme::install();
        router.attach(&tree);
        register_simulation_autoloads(&tree);
        // The keys match those in FIVE_TABS. Only the GT_BUILD texts contain a space, in both
        // languages, to exercise the label that breaks at words instead of at letters.
        TranslationServer::get()->load_csv_text(
            "key,zh,en\n"
            "GT_STATUS,状态,Status\nGT_BUILD,建造 房屋,Build Home\n"
            "GT_CRAFT,制作,Craft\nGT_WORK,工作,Work\nGT_FUN,休闲,Fun\n"
            "GT_TEXT,一段说明,Some words\nGUIDE_EMPTY,空空如也,Nothing here\n",
            "guide test");
        world = new Control();
        world->set_name("World");
        tree.change_scene_to_node(world);
        // The viewer runs in the when-paused process mode, so in a running tree it would not be
        // processed and its pages would not load.
        tree.set_paused(true);
        step(1);
    }
    ~GuideWorld() {
        remove_print_sink(sink);
        router.detach();
        // One test switches to "en", and the translation server is shared, so the language is put
        // back for the tests that expect the Chinese texts.
        TranslationServer::get()->set_locale("zh");
        ConfigUtils::unload();
        Paths::set_content_root(saved_root);
        ResourceLoader::clear_cache();
        std::filesystem::remove_all(dir);
        std::filesystem::remove_all(ROOT);
    }
    // Each frame is a sixtieth of a second, so step(20) is about 0.33 s, enough to outlast the
    // 0.27 s during which a page turn hides the pages.
    void step(int frames) {
        for (int i = 0; i < frames; ++i) tree.step(1.0 / 60.0);
    }
    // A new viewer on the slot, loaded.
    GuideVisiting* open(const String& slot = "1") {
        // The slot comes first because the viewer keeps its marks in the section "Guide_" plus the
        // slot, for example "Guide_2". Viewers opened earlier stay in the world beside the new
        // one.
        SavingManager::get()->set_slot(slot);
        auto* viewer = dynamic_cast<GuideVisiting*>(SceneRegistry::instantiate(GuideVisiting::SCENE));
        world->add_child(viewer);
        step(10);
        return viewer;
    }
    // A substring search over all warnings since the world was built, so a match does not tell
    // which step printed it.
    bool warned(const String& text) const {
        for (const String& w : warnings)
            if (w.find(text) != String::npos) return true;
        return false;
    }
};

// Gives null both when no child has the name and when the child is of another type, so a wrong T
// looks the same as an absent node.
template <typename T>
T* find(const Node* root, const char* name) {
    return dynamic_cast<T*>(root->find_child(name));
}

// Each block's text is followed by ";", so "一段说明;" means exactly one text block on the page and ""
// means none. Children without a ContentLabel add nothing.
String page_text(const GuideVisiting* v, bool right) {
    String out;
    for (Node* view : find<Node>(v, right ? "right_page" : "left_page")->get_children())
        if (auto* label = dynamic_cast<Label*>(view->find_child("ContentLabel"))) out += label->get_text() + ";";
    return out;
}

String numbers(const GuideVisiting* v) {
    return find<Label>(v, "left_page_num_label")->get_text() + " " + find<Label>(v, "right_page_num_label")->get_text();
}

// The red point is a sibling of the button, not its child, hence the step up to the parent.
bool red_point_shown(const GuideVisiting* v, const char* button) {
    return find<Control>(v, button)->get_parent()->get_node_as<Control>("RedPoint")->is_visible();
}

}  // namespace

TEST(GuideVisiting, VerticalLabelsAndPageNumbers) {
    struct Label_ {
        const char* text;
        const char* shown;
    };
    // The rows pin the rule by example: a space becomes the line break and words stay whole, eight
    // Latin letters are still split one to a line, and twelve stay on one line. Text with Chinese
    // characters is split however long it is, even ten characters, and so is a mix such as "Ab中".
    for (const Label_& c :
         {Label_{"", ""}, Label_{"Build Home", "Build\nHome"}, Label_{"Fives", "F\ni\nv\ne\ns"},
          Label_{"Eightchr", "E\ni\ng\nh\nt\nc\nh\nr"}, Label_{"Twelveletter", "Twelveletter"},
          Label_{"烹饪制作", "烹\n饪\n制\n作"},
          Label_{"很长很长很长很长很长", "很\n长\n很\n长\n很\n长\n很\n长\n很\n长"}, Label_{"Ab中", "A\nb\n中"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GuideVisiting::vertical_label(c.text), c.shown);
    }
    struct Numbers {
        int spread, spreads;
        const char* left;
        const char* right;
    };
    // A spread holds two pages: spread 2 of 4 shows 2*2+1 = 5 and 6 out of 4*2 = 8. Zero spreads
    // count as one, so an empty book reads "1/2" and "2/2" rather than "1/0".
    for (const Numbers& n : {Numbers{0, 1, "1/2", "2/2"}, Numbers{2, 4, "5/8", "6/8"}, Numbers{0, 0, "1/2", "2/2"}}) {
        EXPECT_EQ(GuideVisiting::page_number(n.spread, n.spreads, false), n.left);
        EXPECT_EQ(GuideVisiting::page_number(n.spread, n.spreads, true), n.right);
    }
}

TEST(GuideVisiting, FiveTabsUseTheFixedButtonsAndTwoCopies) {
    {
        // The inner block destroys this world before the second is built, as both use ROOT and the
        // shared singletons.
        GuideWorld w(book(FIVE_TABS));
        GuideVisiting* v = w.open();
        ASSERT_EQ(v->get_current_tab(), 0);
        EXPECT_EQ(v->get_process_mode(), Node::PROCESS_MODE_WHEN_PAUSED);
        const std::vector<BaseButton*> buttons = v->get_tab_buttons();
        ASSERT_EQ(buttons.size(), 5u);
        // The first three buttons belong to the scene and keep their names. Tabs beyond them get
        // copies named after the tab's index, so the fourth tab is GuideTabButton_3.
        const char* names[] = {"Status", "Building", "Crafting", "GuideTabButton_3", "GuideTabButton_4"};
        const char* labels[] = {"状\n态", "建造\n房屋", "制\n作", "工\n作", "休\n闲"};
        Node* row = v->find_child("ButtonsV");
        for (size_t i = 0; i < 5; ++i) {
            SCOPED_TRACE(names[i]);
            EXPECT_EQ(buttons[i]->get_name(), names[i]);
            EXPECT_TRUE(buttons[i]->is_visible());
            EXPECT_FALSE(buttons[i]->is_disabled());
            // Only the tab chosen on loading starts pressed, and the shared button group below
            // keeps the buttons exclusive.
            EXPECT_EQ(buttons[i]->is_pressed(), i == 0);
            EXPECT_EQ(buttons[i]->get_button_group(), buttons[0]->get_button_group());
            EXPECT_EQ(find<Label>(buttons[i], "TabLabel")->get_text(), labels[i]);
            if (i >= 3) {
                EXPECT_EQ(buttons[i]->get_parent(), row);
            }
        }
        // A copy's press chooses its own tab, silently pressing it alone.
        buttons[4]->press();
        EXPECT_EQ(v->get_current_tab(), 4);
        EXPECT_TRUE(buttons[4]->is_pressed());
        EXPECT_FALSE(buttons[0]->is_pressed());
        EXPECT_EQ(ConfigUtils::get_setting("Guide_1", "4"), Variant(true));
        // The default book has pages; this one five tabs.
        EXPECT_TRUE(GuideVisiting::has_pages());
    }
    // With two tabs the third fixed button is left over: it stays in get_tab_buttons(), hence the
    // size of 3, but is hidden and disabled, and no copies are made.
    GuideWorld two(book({tab("GT_STATUS", "P"), tab("GT_BUILD", "P")}));
    GuideVisiting* small = two.open();
    auto* crafting = find<BaseButton>(small, "Crafting");
    EXPECT_FALSE(crafting->is_visible());
    EXPECT_TRUE(crafting->is_disabled());
    EXPECT_EQ(small->get_tab_buttons().size(), 3u);
    EXPECT_EQ(small->find_child("GuideTabButton_3"), nullptr);
}

TEST(GuideVisiting, FirstOpeningTurnsAndSlots) {
    GuideWorld w(book(FIVE_TABS));
    GuideVisiting* v = w.open("1");
    auto* hint = find<CanvasItem>(v, "ClickTooltip");
    auto* left = find<BaseButton>(v, "left_button");
    auto* right = find<BaseButton>(v, "right_button");
    // First opening: the hint and every red point but the first tab's, stored at once.
    EXPECT_TRUE(hint->is_visible());
    EXPECT_FALSE(red_point_shown(v, "Status"));
    EXPECT_TRUE(red_point_shown(v, "Building"));
    EXPECT_TRUE(red_point_shown(v, "Crafting"));
    EXPECT_EQ(ConfigUtils::get_setting("Guide_1", "0"), Variant(true));
    // Loading marks only the tab it opens. The key is the tab's index, so "1" appears once
    // Building is chosen.
    EXPECT_FALSE(ConfigUtils::has_setting("Guide_1", "1"));
    // "PBPBPBPBP" is five paragraphs parted by four breaks, so five pages. Two to a spread makes
    // three spreads, and the numbering counts six pages although the last one is blank.
    ASSERT_EQ(v->get_spreads(0).size(), 3u);
    EXPECT_EQ(numbers(v), "1/6 2/6");
    EXPECT_EQ(page_text(v, false), "一段说明;");
    EXPECT_TRUE(left->is_disabled());
    EXPECT_FALSE(right->is_disabled());

    // A forward turn: pages hidden for 0.27 s (also while paused), presses ignored meanwhile.
    right->press();
    EXPECT_TRUE(v->is_turning());
    EXPECT_TRUE(left->is_disabled() && right->is_disabled());
    EXPECT_FALSE(find<Control>(v, "left_page")->is_visible());
    EXPECT_TRUE(find<CanvasItem>(v, "diary_animation")->is_visible());
    EXPECT_EQ(ConfigUtils::get_setting("Guide_1", "is_flip"), Variant(true));
    EXPECT_FALSE(hint->is_visible());
    // The handlers are called directly because the disabled buttons would swallow a press. This
    // checks that the handlers themselves refuse to act during a turn; the tab is still 0 and the
    // spread only 1 afterwards.
    v->_on_tab_pressed(1);
    v->_on_right_button_pressed();
    v->_on_left_button_pressed();
    w.step(20);
    EXPECT_FALSE(v->is_turning());
    EXPECT_EQ(v->get_current_tab(), 0);
    EXPECT_EQ(v->get_current_spread(), 1);
    EXPECT_EQ(numbers(v), "3/6 4/6");
    EXPECT_TRUE(find<Control>(v, "left_page")->is_visible());
    EXPECT_FALSE(left->is_disabled());
    EXPECT_FALSE(right->is_disabled());
    // To the last spread, where the right arrow stops; then back.
    right->press();
    w.step(20);
    EXPECT_EQ(v->get_current_spread(), 2);
    EXPECT_TRUE(right->is_disabled());
    // Again past the disabled button: on the last spread the handler must not start a turn that
    // has nowhere to go.
    v->_on_right_button_pressed();
    EXPECT_FALSE(v->is_turning());
    left->press();
    w.step(20);
    EXPECT_EQ(v->get_current_spread(), 1);
    w.step(30);
    EXPECT_FALSE(find<CanvasItem>(v, "diary_animation")->is_visible());

    // Slot "2" starts afresh and slot "1" keeps what it had.
    ConfigUtils::set_setting("Guide_1", "marker", 7);
    GuideVisiting* v2 = w.open("2");
    EXPECT_TRUE(find<CanvasItem>(v2, "ClickTooltip")->is_visible());
    EXPECT_TRUE(red_point_shown(v2, "Building"));
    EXPECT_EQ(ConfigUtils::get_setting("Guide_2", "0"), Variant(true));
    EXPECT_FALSE(ConfigUtils::has_setting("Guide_2", "is_flip"));
    EXPECT_EQ(ConfigUtils::get_section_keys("Guide_1").size(), 3u);  // "0", "is_flip", "marker"
    // Back in slot "1" the hint stays away.
    GuideVisiting* again = w.open("1");
    EXPECT_FALSE(find<CanvasItem>(again, "ClickTooltip")->is_visible());
}

TEST(GuideVisiting, ShownAgainReloadsSettingsAndRepaginatesForTheLanguage) {
    GuideWorld w(book(FIVE_TABS));
    GuideVisiting* v = w.open();
    find<BaseButton>(v, "Building")->press();
    find<BaseButton>(v, "right_button")->press();
    w.step(20);
    ASSERT_EQ(v->get_current_spread(), 1);
    int closed = 0;
    v->connect("closed", Callable([&closed](const Array&) { ++closed; }, v));
    // Closing hides the viewer and emits the signal but does not free it, so the same object can
    // be shown again below.
    find<BaseButton>(v, "CloseButton")->press();
    EXPECT_FALSE(v->is_visible());
    EXPECT_EQ(closed, 1);

    // While hidden the language changes and the file loses tab 2's mark.
    TranslationServer::get()->set_locale("en");
    // Keys count from 0, so "1" is the second tab, Building. The unload that follows forces the
    // viewer to read the value from the file again when shown.
    ConfigUtils::set_setting("Guide_1", "1", false);
    ConfigUtils::unload();
    v->show();
    w.step(10);
    // The chosen tab survives being hidden, but the spread falls back from 1 to 0, since the pages
    // are laid out anew for the other language.
    EXPECT_EQ(v->get_current_tab(), 1);
    EXPECT_EQ(v->get_current_spread(), 0);
    EXPECT_EQ(find<Label>(find<Node>(v, "Status"), "TabLabel")->get_text(), "S\nt\na\nt\nu\ns");
    EXPECT_EQ(find<Label>(find<Node>(v, "Building"), "TabLabel")->get_text(), "Build\nHome");
    EXPECT_EQ(page_text(v, false), "Some words;");
    EXPECT_FALSE(red_point_shown(v, "Building"));  // chosen again at once
    EXPECT_EQ(ConfigUtils::get_setting("Guide_1", "1"), Variant(true));
}

TEST(GuideVisiting, AMissingOrEmptyBookShowsTheEmptyState) {
    struct Case {
        const char* name;
        String json;
        const char* warning;
    };
    // An absent file and a truncated one give the same warning. In the third case the book loads,
    // but tabs with a blank label do not count as valid even though they have a paragraph.
    const Case cases[] = {
        {"missing", "", "[GuideVisiting] Missing guide book resource."},
        {"broken", "{\"record_type\": \"GuideBookData\", \"tabs\": [", "[GuideVisiting] Missing guide book resource."},
        {"no labels", book({tab("", "P"), tab("", "P")}), "[GuideVisiting] No valid tabs found in guide book."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case also starts with an empty warnings list, so a warning from the
        // case before cannot satisfy this one.
        GuideWorld w(c.json);
        EXPECT_FALSE(GuideVisiting::has_pages());
        GuideVisiting* v = w.open();
        EXPECT_TRUE(w.warned(c.warning));
        EXPECT_EQ(v->get_current_tab(), -1);
        EXPECT_EQ(page_text(v, false), "空空如也;");
        EXPECT_EQ(page_text(v, true), "");
        EXPECT_EQ(numbers(v), "1/2 2/2");
        EXPECT_TRUE(find<BaseButton>(v, "left_button")->is_disabled());
        EXPECT_TRUE(find<BaseButton>(v, "right_button")->is_disabled());
        for (const char* name : GuideVisiting::FIXED_TABS)
            EXPECT_TRUE(find<BaseButton>(v, name)->is_disabled()) << name;
        // Called directly, as the buttons are disabled. With no tab chosen the index is -1, and
        // neither handler may turn a page or select tab 0.
        v->_on_right_button_pressed();
        v->_on_tab_pressed(0);
        EXPECT_FALSE(v->is_turning());
        EXPECT_EQ(v->get_current_tab(), -1);
    }
}

TEST(GuideVisiting, ABlockOfAnUnknownKindIsSkippedWithAWarning) {
    GuideWorld w(book({tab("GT_STATUS", "PXP")}));
    GuideVisiting* v = w.open();
    // Blocks are numbered from 0, so the X in "PXP" is block 1. The same block is reported by two
    // differently worded warnings.
    EXPECT_TRUE(w.warned("tab 0 (\"\") block 1: unknown block_type 17"));
    EXPECT_TRUE(w.warned("Tab \"GT_STATUS\" block 1 has an unknown block_type 17"));
    // Both paragraphs around the skipped block survive. The pages are joined so that the check
    // holds wherever the page break falls, and the page size is printed on failure.
    EXPECT_EQ(page_text(v, false) + page_text(v, true), "一段说明;一段说明;")
        << v->get_page_height() << " " << v->get_page_width();
}

TEST(GuideVisiting, AnUnreadableSettingsFileLeavesTheRedPointsOnAndIsKept) {
    GuideWorld w(book(FIVE_TABS));
    const String file = ConfigUtils::config_file_path();
    // The first line lacks its closing bracket. A reader that skipped bad lines could still pick
    // up 1=true and count Building as seen, which the red point check below would reveal.
    FileAccess::write_text(file, "[Guide_1\n1=true\nnot a settings file");
    ConfigUtils::unload();
    GuideVisiting* v = w.open();
    EXPECT_TRUE(red_point_shown(v, "Building"));
    EXPECT_TRUE(red_point_shown(v, "Crafting"));
    // The unreadable file is kept beside the new one, as it was.
    bool kept = false;
    // Only the start of the name is compared, so the copy may carry any suffix. Its text must
    // equal what was written, byte for byte.
    for (const auto& entry : std::filesystem::directory_iterator(w.dir)) {
        String text;
        if (entry.path().filename().string().find("settings.cfg.corrupt") == 0 &&
            FileAccess::read_text(entry.path().string(), text))
            kept = text == "[Guide_1\n1=true\nnot a settings file";
    }
    EXPECT_TRUE(kept);
}
