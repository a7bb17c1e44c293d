// The video guide: which keys play in which order, Next enabled only after the playing clip has
// looped back once (pausing or stopping never counts), closing once and freeing itself, a key
// without a playable clip counting as watched at once, Skip shown only when allowed; and the
// shipped clips, which, like the company tutorial's, are "VideoClip" records of the one player,
// with their pictures captured in every shipped language.
#include "game/onboarding/video_guide.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/paths.h"
#include "engine/core/translation.h"
#include "engine/runtime/video_stream_player.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/careers/company/video_tutorial_panel.h"

#include "tests/game/items/item_fixture.h"
#include "tests/game/simulation/menu/menu_test_world.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;

// A clip of one-second frames.
String clip_json(int frames, bool with_pictures = true) {
    // One entry per frame, joined by commas, so a clip of n frames lasts n seconds before it
    // wraps. Without pictures the record still parses, but its picture names are empty and the
    // guide treats it as not playable.
    String list;
    for (int i = 0; i < frames; ++i)
        list += String(i ? "," : "") + R"({"picture": ")" + (with_pictures ? "resource/test/pic" : "") +
                R"(", "caption": "", "duration": 1.0})";
    return R"({"record_type": "VideoClip", "frames": [)" + list + "]}";
}

// Opens guides over small clips written to a content folder of its own. The folder is declared
// before the tree, so it exists before any guide loads from it and is removed only after the tree
// is gone.
class VideoGuideTest : public ::testing::Test {
protected:
    VideoGuideTest() : root("video_guide") {
        root.write("resource/test/two.json", clip_json(2));
        root.write("resource/test/one.json", clip_json(1));
        root.write("resource/test/blank.json", clip_json(1, false));
        // Not JSON at all, so reading it fails, unlike the blank clip, which loads but has nothing
        // to show.
        root.write("resource/test/broken.json", "{not json");
    }

    // The guide scene with these settings, entered into the tree; closed counts its signals.
    VideoGuide* open(const Dictionary& streams, const Array& order = Array(), bool skippable = false) {
        // The settings, the connection and the id all come before add_child, because entering the
        // tree starts the first clip or, with nothing to play, emits closed at once. In that case
        // the returned guide is already on its way out; use alive() after a frame.
        auto* guide = dynamic_cast<VideoGuide*>(SceneRegistry::instantiate(VideoGuide::SCENE));
        guide->video_streams = streams;
        guide->video_desc = Dictionary{{"a", "DESC_A"}};
        guide->play_order = order;
        guide->skippable = skippable;
        guide->connect("closed", Callable([this](const Array&) {
                                               ++closed;
                                               return Variant();
                                           }));
        id = guide->get_instance_id();
        tree.get_root()->add_child(guide);
        return guide;
    }
    // Looks up the guide opened last by its id, so a freed guide gives null where a kept pointer
    // would dangle.
    VideoGuide* alive() const { return dynamic_cast<VideoGuide*>(ObjectDB::get_instance(id)); }
    // Rounds to the nearest whole frame: 1.9 seconds are 114 frames. Plain truncation could lose
    // one to floating-point error.
    void step(double seconds) { tree.step_frames(int(seconds / FRAME + 0.5), FRAME); }

    ItemContentRoot root;
    SceneTree tree;
    ObjectID id;
    // Adds up over all guides of a test; a test that opens several resets it by hand.
    int closed = 0;
};

TEST_F(VideoGuideTest, PlaysThePlayOrderOrElseTheSortedKeys) {
    struct Row {
        const char* name;
        Array order;
        Array expected;
    };
    // Written as b, a, c so that the sorted result cannot be mistaken for insertion order. The
    // second row repeats c and leaves b out, and both are kept as given.
    const Dictionary streams{{"b", "resource/test/one"}, {"a", "resource/test/one"}, {"c", "resource/test/one"}};
    for (const Row& row : {Row{"no play order", Array(), Array{"a", "b", "c"}},
                           Row{"play order with doubles and fewer keys", Array{"c", "a", "c"}, Array{"c", "a", "c"}}}) {
        SCOPED_TRACE(row.name);
        VideoGuide* guide = open(streams, row.order);
        EXPECT_EQ(guide->keys_to_play(), row.expected);
        // The title is the key itself.
        EXPECT_EQ(guide->get_node_as<Label>("%Title")->get_text(), row.expected[0].to_string());
        // The guide is closed and its frame run before the next row opens another, so two guides
        // are not playing together.
        guide->close();
        step(FRAME);
    }
}

TEST_F(VideoGuideTest, NextWaitsForTheFirstWrapAndTheLastClipCloses) {
    VideoGuide* guide = open(Dictionary{{"a", "resource/test/two"}, {"b", "resource/test/one"}});
    Button* next = guide->next_button();
    EXPECT_EQ(next->get_text(), "GUIDE_VISITING_BUTTON_TEXT_NEXT");
    EXPECT_EQ(guide->get_node_as<Label>("%Description")->get_text(), "DESC_A");
    step(1.9);
    EXPECT_TRUE(next->is_disabled()) << "two seconds have not passed";
    // Calls the handler directly, past the disabled button, so that the handler's own check is
    // tested.
    guide->_on_next_button_pressed();
    EXPECT_EQ(guide->current_index(), 0) << "a press before the wrap is ignored";
    // 2.1 seconds in all, just past the two-second clip's first wrap.
    step(0.2);
    EXPECT_TRUE(guide->is_watched());
    EXPECT_FALSE(next->is_disabled());
    // The clip wraps again at 4 seconds; a watched clip must not fall back to unwatched.
    step(3.0);
    EXPECT_FALSE(next->is_disabled()) << "the clip keeps looping, Next stays enabled";

    next->press();
    EXPECT_EQ(guide->current_index(), 1);
    EXPECT_TRUE(next->is_disabled()) << "the next clip is not watched yet";
    EXPECT_EQ(next->get_text(), "GUIDE_VISITING_BUTTON_TEXT_CLOSE");
    // Only key a has a description, so the label has to be emptied for b and not keep the previous
    // text.
    EXPECT_EQ(guide->get_node_as<Label>("%Description")->get_text(), "");
    step(1.1);
    next->press();
    EXPECT_EQ(closed, 1);
    step(FRAME);
    EXPECT_EQ(alive(), nullptr) << "freed at the end of the frame";
}

TEST_F(VideoGuideTest, PausingOrStoppingNeverCountsAsWatching) {
    VideoGuide* guide = open(Dictionary{{"a", "resource/test/one"}});
    VideoStreamPlayer* player = guide->video_player();
    step(0.5);
    player->set_paused(true);
    step(3.0);
    EXPECT_FALSE(guide->is_watched());
    player->set_paused(false);
    step(0.3);
    EXPECT_FALSE(guide->is_watched()) << "the pause kept the position";
    // Playing time is 0.5 + 0.3 + 0.3 = 1.1 seconds, past the one-second wrap. Had the pause reset
    // the position, only 0.6 seconds would have been played and this check would fail.
    step(0.3);
    EXPECT_TRUE(guide->is_watched());

    guide->close();
    step(FRAME);
    guide = open(Dictionary{{"a", "resource/test/one"}});
    step(0.5);
    // Stopping throws the position from 0.5 back to 0, which looks like a wrap to code that
    // compares positions alone.
    guide->video_player()->stop();
    step(3.0);
    EXPECT_FALSE(guide->is_watched()) << "a stopped clip falls back to 0 without playing";
}

TEST_F(VideoGuideTest, NothingToPlayClosesAtOnceAndFreesTheGuide) {
    open(Dictionary());
    // Holds straight after open(), without a frame; the second check below shows that freeing the
    // guide does not emit closed again.
    EXPECT_EQ(closed, 1);
    step(FRAME);
    EXPECT_EQ(alive(), nullptr);
    EXPECT_EQ(closed, 1);
}

TEST_F(VideoGuideTest, AKeyWithoutAPlayableClipCountsAsWatchedWithAWarning) {
    struct Row {
        const char* key;
        const char* clip;
    };
    // The four ways a key can lack a clip: no entry in the streams, a path with no file, a file
    // that cannot be parsed, and a record without pictures. Each must leave Next usable, or the
    // player would be stuck on it.
    for (const Row& row : {Row{"no_stream", nullptr}, Row{"missing", "resource/test/none"},
                           Row{"unreadable", "resource/test/broken"}, Row{"no_picture", "resource/test/blank"}}) {
        SCOPED_TRACE(row.key);
        // Cleared for each row, so the warning found below belongs to this key.
        root.lines.clear();
        // Keeps the streams from being empty, which would close the guide at once. The play order
        // names only the key under test, so a single Next closes it.
        Dictionary streams{{"z_other", "resource/test/one"}};
        if (row.clip) streams[row.key] = row.clip;
        VideoGuide* guide = open(streams, Array{row.key});
        EXPECT_TRUE(guide->is_watched());
        EXPECT_FALSE(guide->next_button()->is_disabled());
        EXPECT_TRUE(root.logged(String("[VideoGuide] ") + row.key)) << "the warning names the key";
        guide->next_button()->press();
        EXPECT_EQ(closed, 1);
        closed = 0;
        step(FRAME);
    }
}

TEST_F(VideoGuideTest, SkipShowsOnlyWhenAllowedAndClosesAtOnce) {
    VideoGuide* hidden = open(Dictionary{{"a", "resource/test/one"}}, Array(), false);
    EXPECT_FALSE(hidden->skip_button()->is_visible());
    hidden->close();
    step(FRAME);
    closed = 0;
    VideoGuide* guide = open(Dictionary{{"a", "resource/test/two"}, {"b", "resource/test/two"}}, Array(), true);
    Button* skip = guide->skip_button();
    EXPECT_TRUE(skip->is_visible());
    EXPECT_EQ(skip->get_text(), "GUIDE_VISITING_BUTTON_TEXT_SKIP");
    skip->press();
    EXPECT_EQ(closed, 1);
    // The guide is still alive here because it is freed only at the end of the frame, so a second
    // close() can be tried on it.
    guide->close();
    EXPECT_EQ(closed, 1) << "closed is emitted once";
}

TEST_F(VideoGuideTest, APictureShowsInTheLanguageItWasCapturedInAndElseAsNamed) {
    root.write("resource/test/pic.png", "");
    // The German copy lies in a folder named after the locale, beside the original. French has no
    // such copy and falls back to the plain name. The files are empty, as only the chosen name is
    // compared.
    root.write("resource/test/de/pic.png", "");
    struct Case {
        const char* locale;
        const char* shown;
    };
    for (const Case& c : {Case{"de", "resource/test/de/pic"}, Case{"fr", "resource/test/pic"}}) {
        SCOPED_TRACE(c.locale);
        TranslationServer::get()->set_locale(c.locale);
        VideoGuide* guide = open(Dictionary{{"a", "resource/test/two"}});
        const Ref<VideoClip> shown = guide->video_player()->stream;
        ASSERT_TRUE(shown.is_valid());
        ASSERT_EQ(shown->frames.size(), 2u);
        for (const Variant& frame : shown->frames) EXPECT_EQ(frame.as_dict().get("picture", "").to_string(), c.shown);
        // The loaded record has to keep its original names. Had the guide written the localised
        // path into it, a later language would start from the German path.
        const Ref<VideoClip> record = ResourceLoader::load_as<VideoClip>("resource/test/two");
        EXPECT_EQ(record->frames[0].as_dict().get("picture", "").to_string(), "resource/test/pic")
            << "the record itself is left as loaded";
        guide->close();
        step(FRAME);
    }
    // The locale is global, so it is set back for the tests that follow.
    TranslationServer::get()->set_locale("zh");
}

TEST(VideoGuideClips, ShippedClipsAreValidRecordsWithPicturesAndPlayToTheirWrapWhilePaused) {
    ShippedContent content;
    // Drops records that earlier tests loaded from their own folders.
    ResourceLoader::clear_cache();
    const std::vector<String> clips = ResourceLoader::list_dir("resource/guide/videos");
    // Without a minimum, an empty listing would let the loop below pass with nothing checked.
    ASSERT_GE(clips.size(), 3u);
    for (const String& path : clips) {
        SCOPED_TRACE(path);
        Ref<VideoClip> clip = ResourceLoader::load_as<VideoClip>(path);
        ASSERT_TRUE(clip.is_valid());
        EXPECT_TRUE(clip->validate().empty());
        for (const Variant& frame : clip->frames) {
            // The named picture is the English one; each other language has its copy beside it.
            const String picture = frame.as_dict().get("picture", "").to_string();
            EXPECT_TRUE(std::filesystem::exists(Paths::content_path(picture))) << picture;
            const size_t slash = picture.rfind('/');
            for (const char* locale : {"zh", "de", "fr", "ja", "ko"}) {
                // Inserts the locale as a folder before the file name: "dir/pic" becomes
                // "dir/de/pic".
                const String copy = picture.substr(0, slash + 1) + locale + picture.substr(slash);
                EXPECT_TRUE(std::filesystem::exists(Paths::content_path(copy))) << copy;
            }
        }
    }

    // The guide as the game ships it: each clip plays to its first wrap on a paused tree.
    SceneTree tree;
    auto* guide = dynamic_cast<VideoGuide*>(SceneRegistry::instantiate(VideoGuide::SCENE));
    ASSERT_NE(guide, nullptr);
    const Array keys = guide->keys_to_play();
    EXPECT_EQ(keys.size(), clips.size());
    const ObjectID id = guide->get_instance_id();
    // Paused before the guide enters, so each clip has to play and wrap without help from an
    // unpaused tree.
    tree.set_paused(true);
    tree.get_root()->add_child(guide);
    for (const Variant& key : keys) {
        SCOPED_TRACE(key.to_string());
        // A clip that cannot be played counts as watched at once, so the later check would pass
        // for a broken one; this assertion rules that out.
        ASSERT_FALSE(guide->is_watched()) << "a shipped clip must not count as watched at once";
        const double length = guide->video_player()->stream->get_length();
        // The clip's length in frames plus ten to spare, enough to get past the first wrap. The
        // press then moves on, and after the last key it closes the guide.
        tree.step_frames(int(length * 60) + 10, FRAME);
        EXPECT_TRUE(guide->is_watched());
        guide->next_button()->press();
    }
    tree.step(FRAME);
    EXPECT_EQ(ObjectDB::get_instance(id), nullptr);
}

TEST(VideoGuideClips, TheCompanyTutorialClipPlaysInTheSamePlayer) {
    ShippedContent content;
    SceneTree tree;
    auto* player = tree.get_root()->create_child<VideoStreamPlayer>("Player");
    for (const char* path : {VideoTutorialPanel::CLIP, "resource/guide/videos/guide_move"}) {
        SCOPED_TRACE(path);
        // The same player node is given one clip after the other, so both have to load as
        // VideoClip and start from play() alone.
        player->stream = ResourceLoader::load_as<VideoClip>(path);
        ASSERT_TRUE(player->stream.is_valid());
        player->play();
        tree.step_frames(30, FRAME);
        EXPECT_TRUE(player->is_playing());
        EXPECT_GT(player->get_stream_position(), 0.0);
    }
}

}  // namespace
