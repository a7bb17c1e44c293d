/*
 * Keeps notes of three kinds in a diary and checks that they survive a save and a load, then feeds
 * single notes with paths that leave the content folder. The diary is instantiated from its scene
 * and found again through GameSystem after the first frame. Notes go in through keep_note(), come
 * out as plain dictionaries from get_save_data() and are rebuilt by load_save_data(), which
 * replaces the whole list.
 */
#include "game/characters/diary_manager.h"

#include <gtest/gtest.h>
#include <regex>

#include "engine/scene/node_2d.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "game/simulation/game_system.h"

TEST(DiaryManager, KeepsEveryNoteInOrderAndSavesAndRestoresThem) {
    SceneTree tree;
    auto* gs = new GameSystem();
    // The GameSystem is registered before the scene holding the diary enters the tree; after one
    // frame it refers to that diary.
    tree.add_autoload("GameSystem", gs);
    auto* world = new Node2D();
    world->set_name("World");
    auto* diary = static_cast<DiaryManager*>(SceneRegistry::instantiate(DiaryManager::SCENE));
    world->add_child(diary);
    tree.change_scene_to_node(world);
    tree.step(1.0 / 60.0);
    EXPECT_EQ(gs->diary_manager.get(), diary);

    // The arguments are text path, picture path, text and author. The paths decide the kind: a
    // picture path makes a PICTURE even when text comes with it, and no path at all makes a
    // MESSAGE.
    diary->keep_note("resource/dialog_data/dialog1", "");
    diary->keep_note("", "resource/photo/beach", "TRAVEL_BEACH");
    diary->keep_note("", "", "hello", "Lin");
    diary->keep_note("", "", "hello", "Lin");  // the same message twice: two notes
    ASSERT_EQ(diary->note_list.size(), 4u);
    EXPECT_EQ(diary->note_list[0]->kind(), DiaryNote::DIALOGUE);
    EXPECT_EQ(diary->note_list[1]->kind(), DiaryNote::PICTURE);
    EXPECT_EQ(diary->note_list[3]->kind(), DiaryNote::MESSAGE);
    EXPECT_TRUE(diary->has_text_note("resource/dialog_data/dialog1"));
    EXPECT_FALSE(diary->has_text_note("resource/dialog_data/dialog2"));
    EXPECT_TRUE(std::regex_match(diary->note_list[0]->note_date, std::regex("\\d{4}-\\d{2}-\\d{2}")));

    const Dictionary saved = diary->get_save_data();
    EXPECT_EQ(saved.get("self"), Variant(diary->get_path().str()));
    const Array notes = saved.get("note_list").as_array();
    ASSERT_EQ(notes.size(), 4u);
    // Compares the whole dictionary, so an added, missing or renamed key in the save format fails
    // here.
    EXPECT_EQ(notes[1], Variant(Dictionary{{"text_content_path", ""},
                                           {"pic_content_path", "resource/photo/beach"},
                                           {"text_content", "TRAVEL_BEACH"},
                                           {"content_author", ""},
                                           {"note_date", diary->note_list[1]->note_date}}));

    // Loading replaces the list; a note saved without a date is dated today; odd keys are ignored.
    Array older = notes.duplicate(true);
    // older is a deep copy, so these edits leave the saved notes untouched.
    older[0].as_dict().erase("note_date");
    older[0].as_dict()["mood"] = "odd";
    older[2].as_dict()["note_date"] = "2020-01-02";
    older.push_back(Variant(7));  // not a note: skipped
    // Kept after the save, so the load has to drop it. The loaded array has five entries, one of
    // them the 7, which leaves four notes.
    diary->keep_note("", "", "lost", "");
    diary->load_save_data(Dictionary{{"self", saved.get("self")}, {"note_list", older}});
    ASSERT_EQ(diary->note_list.size(), 4u);
    EXPECT_EQ(diary->note_list[0]->note_date, DiaryNote::today());
    EXPECT_EQ(diary->note_list[0]->text_content_path, "resource/dialog_data/dialog1");
    EXPECT_EQ(diary->note_list[2]->note_date, "2020-01-02");
    EXPECT_EQ(diary->note_list[2]->content_author, "Lin");

    // A save without a note_list empties the diary instead of keeping the old notes.
    diary->load_save_data(Dictionary{{"self", saved.get("self")}});
    EXPECT_TRUE(diary->note_list.empty());
}

// A note from a save names a text or a picture inside the content folder only.
TEST(DiaryNote, PathsFromASaveStayInsideTheContentFolder) {
    // An absolute path, a climb out of the folder, a path that starts inside but climbs out with
    // its second "..", and another scheme.
    for (const char* path : {"/etc/passwd", "../../home/x.png", "resource/../../x", "user://shot.png"}) {
        SCOPED_TRACE(path);
        Ref<DiaryNote> note = DiaryNote::create_from_data(
            Dictionary{{"pic_content_path", path}, {"text_content_path", path}, {"text_content", "kept"}});
        EXPECT_EQ(note->pic_content_path, "");
        EXPECT_EQ(note->text_content_path, "");
        EXPECT_EQ(note->text_content, "kept");
        // With both paths blanked only the text is left, so the note becomes a message and is not
        // lost.
        EXPECT_EQ(note->kind(), DiaryNote::MESSAGE);
    }
    Ref<DiaryNote> photo = DiaryNote::create_from_data(Dictionary{{"pic_content_path", "res://resource/photo/beach"}});
    EXPECT_EQ(photo->pic_content_path, "res://resource/photo/beach");
}
