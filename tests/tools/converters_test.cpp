/*
 * Checks the converter commands of contenttool on two levels: some tests call the converter
 * functions directly, others run the built program and judge its exit status, its log and the
 * files it leaves. Inputs come from the fixtures or the shipped content, and several tests compare
 * them before and after a run to show that they stay unchanged. Output goes into folders below the
 * build tree that are emptied first, so a file found there comes from the current test. Warnings
 * of direct calls are caught through a print sink, while those of the program arrive in its log.
 * That log is one file, overwritten by the next run that asks for output, so it is read back at
 * once.
 */
#include <filesystem>
#include <gtest/gtest.h>

#include "engine/core/file_access.h"
#include "engine/core/json.h"
#include "engine/core/print.h"
#include "engine/scene/node_2d.h"
#include "engine/scene/resource_loader.h"
#include "tools/atlas_convert.h"
#include "tools/skel_convert.h"
#include "tools/skel_names.h"

#include "tests/tools/contenttool_run.h"

namespace {

// The two parts are joined as adjacent string literals, so LIFESIM_FIXTURES_DIR must itself be a
// literal.
const String FIXTURES = LIFESIM_FIXTURES_DIR "/converters";
const String WORK = String(LIFESIM_BINARY_DIR) + "/test-converters";

// Collects the warning lines printed while it lives.
class Warnings {
public:
    // The sink holds a pointer to this object, so the object must stay in place until the
    // destructor removes the sink.
    Warnings() {
        sink_ = add_print_sink([this](PrintChannel c, const String& text) {
            if (c == PrintChannel::WARNING) lines.push_back(text);
        });
    }
    ~Warnings() { remove_print_sink(sink_); }
    // Whether one line holds every part.
    bool has(std::initializer_list<const char*> parts) const {
        // The parts may stand in any order, but all in the same line; parts spread over two
        // warnings do not count.
        for (const String& line : lines) {
            bool all = true;
            for (const char* p : parts) all = all && line.find(p) != String::npos;
            if (all) return true;
        }
        return false;
    }
    std::vector<String> lines;

private:
    int sink_;
};

// A fresh empty folder under the build tree.
String fresh_dir(const String& name) {
    // Each caller passes a name of its own, as a call with the same name deletes what was there
    // before.
    const String dir = WORK + "/" + name;
    std::filesystem::remove_all(dir);
    FileAccess::make_dirs(dir);
    return dir;
}

String read_file(const String& file) {
    String text;
    FileAccess::read_text(file, text);
    return text;
}

Variant parse_file(const String& file) { return JSON::parse(read_file(file)); }

}  // namespace

TEST(AtlasConvert, EachRuleOnAnEntry) {
    struct Case {
        const char* name;
        const char* in;
        const char* out;
    };
    // Lines of an entry are indented in the old layout and page lines are not, which is how the
    // page's size escapes the joining. Pairs are joined as written: "2, 3" and "40, 50" give "2,
    // 3,40, 50", with no blank after the middle comma. The offsets line goes only when both
    // offsets are zero, hence the cases 3, 0 and 0, 7.
    const Case cases[] = {
        {"position and size join", "a\n  xy: 2, 3\n  size: 40, 50\nb", "a\nbounds:2, 3,40, 50\nb"},
        {"no rotation goes", "a\n  rotate: false\nb", "a\nb"},
        {"rotation becomes 90", "a\n  rotate: true\nb", "a\nrotate:90\nb"},
        {"orig with zero offset goes", "a\n  orig: 40, 50\n  offset: 0, 0\nb", "a\nb"},
        {"orig with other offset, offset first", "a\n  orig: 40, 50\n  offset: 3, 0\nb", "a\noffsets:3, 0,40, 50\nb"},
        {"orig with offset 0, 7", "a\n  orig: 4, 5\n  offset: 0, 7\nb", "a\noffsets:0, 7,4, 5\nb"},
        {"no index goes", "a\n  index: -1\nb", "a\nb"},
        {"an index stays", "a\n  index: 3\nb", "a\n  index: 3\nb"},
        {"page size stays", "page.png\nsize: 64, 32\nformat: RGBA8888", "page.png\nsize: 64, 32\nformat: RGBA8888"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(atlas_convert::convert_text(c.in), c.out);
    }
}

TEST(AtlasConvert, FixtureConvertedPrintedAndWritten) {
    const String dir = fresh_dir("atlas");
    const String out = dir + "/new.atlas";
    String log;
    ASSERT_EQ(run_contenttool("atlas-convert " + FIXTURES + "/old_layout.atlas " + out, &log), 0) << log;
    // Compared as a whole, with the leading empty line, so a stray or missing line fails as well.
    // The index line of boot keeps its old indent because it is passed through unchanged.
    const String expected =
        "\ngardener.png\nsize: 256, 128\nformat: RGBA8888\nfilter: Linear, Linear\nrepeat: none\n"
        "head\nbounds:2, 2,60, 64\n"
        "arm_front\nrotate:90\nbounds:64, 2,18, 40\noffsets:2, 3,22, 44\n"
        "boot\nbounds:110, 2,20, 14\n  index: 2\n";
    EXPECT_EQ(read_file(out), expected);
    EXPECT_NE(log.find("file string: " + expected), String::npos) << log;

    // A second run replaces the output instead of adding to it; Windows line ends read the same.
    String crlf = read_file(FIXTURES + "/old_layout.atlas");
    // Puts a carriage return before each line feed. After the insert the line feed stands at at +
    // 1, so the search goes on at at + 2; a smaller step would find the same line feed again
    // without end. In "a\nb" the first hit is 1, and the next search starts at 3, on the b.
    for (size_t at = 0; (at = crlf.find('\n', at)) != String::npos; at += 2) crlf.insert(at, "\r");
    ASSERT_TRUE(FileAccess::write_text(dir + "/crlf.atlas", crlf));
    // Writes to the same output path as the first run, so appended text would show up as a doubled
    // file.
    ASSERT_EQ(run_contenttool("atlas-convert " + dir + "/crlf.atlas " + out), 0);
    EXPECT_EQ(read_file(out), expected);
}

TEST(AtlasConvert, UnreadableLinesSkippedAndUnknownFieldsKeptWithTheirLine) {
    Warnings warnings;
    const String file = FIXTURES + "/bad_lines.atlas";
    // The file name is passed along with the text because the warnings name it together with the
    // line number.
    const String kept = atlas_convert::readable_lines(read_file(file), file);
    // A malformed line of a known field is dropped on its own, and the good lines stay. An unknown
    // field such as tint is kept and only reported.
    EXPECT_EQ(kept.find("orig 10, 12"), String::npos);
    EXPECT_EQ(kept.find("14, x"), String::npos);
    EXPECT_NE(kept.find("  tint: red"), String::npos);
    EXPECT_NE(kept.find("  size: 8, 8"), String::npos);
    EXPECT_TRUE(warnings.has({"bad_lines.atlas line 9 (entry \"hat\"):", "skipped", "orig 10, 12"}));
    EXPECT_TRUE(warnings.has({"bad_lines.atlas line 14 (entry \"scarf\"):", "\"xy\"", "skipped"}));
    EXPECT_TRUE(warnings.has({"bad_lines.atlas line 18 (entry \"scarf\"):", "unknown field \"tint\""}));
    // The exact count shows that the readable lines cause no warnings.
    EXPECT_EQ(warnings.lines.size(), 3u);
}

TEST(AtlasConvert, MissingInputFailsAndLeavesTheOutputAlone) {
    const String dir = fresh_dir("atlas-missing");
    const String out = dir + "/new.atlas";
    String log;
    EXPECT_NE(run_contenttool("atlas-convert " + dir + "/none.atlas " + out, &log), 0);
    EXPECT_NE(log.find("path not valid"), String::npos) << log;
    // A failed run must not leave even an empty output file.
    EXPECT_FALSE(FileAccess::exists(out));

    // The output now exists with known text. Opening it for writing before the input has been read
    // would already have emptied it.
    ASSERT_TRUE(FileAccess::write_text(out, "kept"));
    EXPECT_NE(run_contenttool("atlas-convert " + dir + "/none.atlas " + out), 0);
    EXPECT_EQ(read_file(out), "kept");

    // Without paths: the content has no older atlas, and the user folder stays empty.
    const String user = fresh_dir("atlas-user");
    EXPECT_NE(run_contenttool("atlas-convert --user-dir " + user, &log), 0);
    EXPECT_NE(log.find("path not valid"), String::npos) << log;
    EXPECT_TRUE(FileAccess::list_dir(user).empty());
}

TEST(SkelConvert, RotationKeyframesBecomeValuesAndBezierCurves) {
    Warnings warnings;
    const String file = FIXTURES + "/old_skeleton.json";
    // The document is changed in place by convert, which takes the file name only as a separate
    // argument for its warnings.
    Variant doc = parse_file(file);
    ASSERT_TRUE(doc.is_dict());
    skel_convert::convert(doc, file);
    Dictionary root = doc.as_dict();
    const Array wave =
        root["animations"].as_dict()["wave"].as_dict()["bones"].as_dict()["arm"].as_dict()["rotate"].as_array();
    // Traced for the first keyframe: time runs from 0 to 2 and angle from 10 to 30. With c1 =
    // 0.25, c2 = 0.5 and c3 = 0.75 the curve is 0 + 2 * 0.25 = 0.5, 10 + 20 * 0.5 = 20, 0 + 2 *
    // 0.75 = 1.5, and with c4 as 1 it ends at 10 + 20 = 30. The end point of each keyframe comes
    // from the next one.
    ASSERT_EQ(wave.size(), 4u);
    // t0 + (t1 - t0) c1, a0 + (a1 - a0) c2, t0 + (t1 - t0) c3, a0 + (a1 - a0) c4; c4 missing is 1.
    EXPECT_EQ(wave[0], Variant(Dictionary{{"time", 0}, {"curve", Array{0.5, 20.0, 1.5, 30.0}}, {"value", 10}}));
    // A curve that is no number reads as 0.
    EXPECT_EQ(wave[1], Variant(Dictionary{{"time", 2}, {"curve", Array{2.0, 30.0, 4.0, -20.0}}, {"value", 30}}));
    // No curve: none kept, c2 dropped, the angle as value.
    EXPECT_EQ(wave[2], Variant(Dictionary{{"time", 4}, {"value", -20}}));
    // The last keyframe runs to time 10 and angle 0; an unknown field stays.
    EXPECT_EQ(wave[3],
              Variant(Dictionary{{"time", 5}, {"curve", Array{7.5, 40.0, 10.0, 20.0}}, {"ease", "in"}, {"value", 40}}));
    // A keyframe without a time gets none added, and being the only one it has no curve. The
    // translate list beside it is left as it was.
    Dictionary idle_root = root["animations"].as_dict()["idle"].as_dict()["bones"].as_dict()["root"].as_dict();
    EXPECT_EQ(idle_root["rotate"], Variant(Array{Dictionary{{"value", 5}}}));
    EXPECT_EQ(idle_root["translate"], Variant(Array{Dictionary{{"time", 0}, {"x", 1}}}));
    EXPECT_EQ(root["skeleton"].as_dict()["version"], Variant(skel_convert::NEW_VERSION));
    // The rotation of a bone outside the animations keeps its name; only rotate keyframes turn
    // angle into value.
    EXPECT_EQ(root["bones"].as_array()[1].as_dict()["rotation"], Variant(12));

    // Warnings count keyframes from 1, so keyframe 2 is wave[1].
    const char* place = "animations/wave/bones/arm/rotate keyframe ";
    EXPECT_TRUE(warnings.has({"old_skeleton.json", place, "2:", "\"curve\"", "not a number, read as 0"}));
    EXPECT_TRUE(warnings.has({"old_skeleton.json", place, "3:", "no \"curve\"", "\"c2\" dropped"}));
    EXPECT_TRUE(warnings.has({"old_skeleton.json", place, "4:", "unknown field \"ease\""}));
    // Three and no more: the missing c4 of the first keyframe is an ordinary default and is not
    // reported.
    EXPECT_EQ(warnings.lines.size(), 3u);
}

TEST(SkelConvert, PrintsTheDocumentAndWritesNothing) {
    const String file = FIXTURES + "/old_skeleton.json";
    const String before = read_file(file);
    // The number of files is compared again after the run, which would show a result written next
    // to the input.
    const size_t files_before = FileAccess::list_dir(FIXTURES).size();
    String log;
    ASSERT_EQ(run_contenttool("skel-convert " + file, &log), 0) << log;
    // The quotes belong to the search text, so the version must be printed as a complete JSON
    // string.
    EXPECT_NE(log.find("\"4.2.22\""), String::npos) << log;
    EXPECT_NE(log.find("\"value\""), String::npos) << log;
    EXPECT_EQ(read_file(file), before);
    EXPECT_EQ(FileAccess::list_dir(FIXTURES).size(), files_before);
}

TEST(SkelConvert, MissingFileAndBadJsonFail) {
    String log;
    EXPECT_NE(run_contenttool("skel-convert " + FIXTURES + "/none.json", &log), 0);
    // A missing file prints both messages: the path is reported first, and the parse error follows
    // from having no text to parse.
    EXPECT_NE(log.find("path not valid"), String::npos) << log;
    EXPECT_NE(log.find("JSON Parse Error: "), String::npos) << log;

    EXPECT_NE(run_contenttool("skel-convert " + FIXTURES + "/broken.json", &log), 0);
    EXPECT_NE(log.find("JSON Parse Error: "), String::npos) << log;
    EXPECT_NE(log.find(" at line 3"), String::npos) << log;
    // The new version must not appear, which shows that no converted document is printed after a
    // failed parse.
    EXPECT_EQ(log.find("4.2.22"), String::npos) << log;
}

TEST(SkelNames, ListsPrintedAndExportsReplacedOnTheSecondRun) {
    const String dir = fresh_dir("names");
    const String skins = dir + "/skins.txt";
    const String animations = dir + "/animations.txt";
    const String args =
        "skel-names " + FIXTURES + "/old_skeleton.json --skins-out " + skins + " --animations-out " + animations;
    // The second run finds the exports of the first. Since whole files are compared, appending
    // instead of replacing would double the names and fail.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        String log;
        ASSERT_EQ(run_contenttool(args, &log), 0) << log;
        // The log shows the names as a JSON array, while the export holds one name per line with a
        // line end after the last. Both keep the order of the document, so wave stands before
        // idle.
        EXPECT_NE(log.find("[\"default\", \"gardener\", \"hat/straw\"]"), String::npos) << log;
        EXPECT_NE(log.find("[\"wave\", \"idle\"]"), String::npos) << log;
        EXPECT_EQ(read_file(skins), "default\ngardener\nhat/straw\n");
        EXPECT_EQ(read_file(animations), "wave\nidle\n");
    }

    // Without export paths the lists are only printed.
    const String quiet = fresh_dir("names-quiet");
    const size_t files_before = FileAccess::list_dir(FIXTURES).size();
    String log;
    ASSERT_EQ(run_contenttool("skel-names " + FIXTURES + "/old_skeleton.json", &log), 0) << log;
    EXPECT_NE(log.find("[\"wave\", \"idle\"]"), String::npos) << log;
    EXPECT_EQ(FileAccess::list_dir(FIXTURES).size(), files_before);
    EXPECT_TRUE(FileAccess::list_dir(quiet).empty());
}

TEST(SkelNames, RecordListsTheDefinedSkinsAndTheFiguresAnimations) {
    const String dir = fresh_dir("names-record");
    const String skins = dir + "/skins.txt";
    String log;
    // With --record the input is a table of skin definitions whose keys are the skin names, not a
    // skeleton.
    ASSERT_EQ(run_contenttool("skel-names --record " + String(LIFESIM_SOURCE_DIR) +
                                  "/content/resource/change_skin/skin_definitions.json --skins-out " + skins,
                              &log),
              0)
        << log;
    const Dictionary defs =
        parse_file(String(LIFESIM_SOURCE_DIR) + "/content/resource/change_skin/skin_definitions.json").as_dict();
    // Built from the same shipped table in its own order, so the test still holds when skins are
    // added to the content.
    String expected;
    for (const auto& [name, slots] : defs) expected += name.to_string() + "\n";
    EXPECT_EQ(read_file(skins), expected);
    for (const String& animation : skel_names::figure_animation_names())
        EXPECT_NE(log.find("\"" + animation + "\""), String::npos) << animation;
    // With an empty list the loop above would check nothing and pass, so the list must have
    // entries.
    EXPECT_FALSE(skel_names::figure_animation_names().empty());
}

TEST(SkelNames, MissingOrBrokenInputWritesNoExport) {
    const String dir = fresh_dir("names-bad");
    const String inputs[] = {FIXTURES + "/none.json", FIXTURES + "/broken.json"};
    for (const String& input : inputs) {
        // Each bad input is tried as a skeleton and as a record, four runs in all. The blank after
        // --record separates it from the path, as mode and input are simply joined.
        for (const char* mode : {"", "--record "}) {
            SCOPED_TRACE(mode + input);
            String log;
            EXPECT_NE(run_contenttool("skel-names " + String(mode) + input + " --skins-out " + dir + "/s.txt" +
                                          " --animations-out " + dir + "/a.txt",
                                      &log),
                      0);
            EXPECT_NE(log.find("JSON Parse Error: "), String::npos) << log;
            // Neither export may be created, not even as an empty file.
            EXPECT_TRUE(FileAccess::list_dir(dir).empty());
        }
    }
    String log;
    run_contenttool("skel-names " + inputs[0], &log);
    EXPECT_NE(log.find("path not valid " + inputs[0]), String::npos) << log;
}

TEST(NpcResave, WithoutSceneTheMissingInputFailsAndNothingIsWritten) {
    const String user = fresh_dir("resave-missing");
    String log;
    // Only OUT is given. The scene that the tool then falls back on is the one named in the log
    // check below.
    EXPECT_NE(run_contenttool("npc-resave --user-dir " + user + " out/npc.json", &log), 0);
    EXPECT_NE(log.find("scene/NPC/npc_07"), String::npos) << log;
    EXPECT_TRUE(FileAccess::list_dir(user).empty());
    // OUT must stay in the user folder.
    for (const char* out : {"../escaped.json", "/tmp/escaped.json"}) {
        // The scene given here is the one that the next test saves with success, so these runs
        // fail because of OUT: one path climbs out of the user folder, the other is absolute.
        EXPECT_NE(run_contenttool("npc-resave --user-dir " + user + " " + out + " scene/NPC/npc_01"), 0) << out;
        EXPECT_TRUE(FileAccess::list_dir(user).empty());
    }
}

TEST(NpcResave, WritesOnlyTheNodeTreeToOut) {
    const String user = fresh_dir("resave");
    const String scene_file = String(LIFESIM_SOURCE_DIR) + "/content/scene/NPC/npc_01.json";
    // Kept to show that the scene is only read, although the tool saves a tree made from it.
    const String scene_before = read_file(scene_file);
    String log;
    ASSERT_EQ(run_contenttool("npc-resave --user-dir " + user + " packed/npc.json scene/NPC/npc_01", &log), 0) << log;
    EXPECT_NE(log.find("scene saved successfully"), String::npos) << log;
    EXPECT_NE(log.find("npc_node<"), String::npos) << log;
    EXPECT_NE(log.find("npc_nodescene/NPC/npc_dc1"), String::npos) << log;
    EXPECT_EQ(read_file(scene_file), scene_before);
    // The tool creates the missing folder packed itself, and it leaves nothing else in the user
    // folder or beside npc.json.
    EXPECT_EQ(FileAccess::list_dir(user, true), std::vector<String>{"packed"});
    EXPECT_EQ(FileAccess::list_dir(user + "/packed", true), std::vector<String>{"npc.json"});

    Dictionary tree = parse_file(user + "/packed/npc.json").as_dict();
    EXPECT_EQ(tree["class"], Variant("NonPlayerCharacter"));
    Dictionary properties = tree["properties"].as_dict();
    EXPECT_EQ(properties["npc_res"], Variant("testeositis"));
    EXPECT_EQ(properties["npc_skin_name"], Variant("NPC/Adrian"));
    const Array children = tree["children"].as_array();
    ASSERT_FALSE(children.empty());
    // Children have the same form as the root. The children member must be an array even where a
    // node has none, so a reader can walk the tree without checking for it.
    for (const Variant& child : children) {
        EXPECT_FALSE(child.as_dict()["name"].to_string().empty());
        EXPECT_TRUE(child.as_dict()["properties"].is_dict());
        EXPECT_TRUE(child.as_dict()["children"].is_array());
    }
}

TEST(NodeTreeRecord, HoldsTheNodesTheRootOwnsWithTheirProperties) {
    Node2D root;
    root.set_name("Root");
    Node2D* body = root.create_child<Node2D>("Body");
    body->set_owner(&root);
    body->set("position", Vector2(3, 4));
    Node* hand = body->create_child<Node>("Hand");
    // Hand sits below Body but is owned by the root. Ownership decides what is recorded, not the
    // direct parent.
    hand->set_owner(&root);
    root.create_child<Node>("AddedAtRunTime");  // no owner: left out
    Node* inner = body->create_child<Node>("InnerOfAnInstance");
    inner->set_owner(body);  // owned by another node: left out

    const Dictionary tree = ResourceLoader::node_tree_to_dict(root);
    EXPECT_EQ(tree.get("class"), Variant("Node2D"));
    EXPECT_EQ(tree.get("name"), Variant("Root"));
    const Array children = tree.get("children").as_array();
    // Body is the only child left, as AddedAtRunTime has no owner.
    ASSERT_EQ(children.size(), 1u);
    const Dictionary body_record = children[0].as_dict();
    EXPECT_EQ(body_record.get("name"), Variant("Body"));
    // A vector is stored as a plain array of its two numbers, since JSON has no type for it.
    EXPECT_EQ(body_record.get("properties").as_dict().get("position"), Variant(Array{3.0, 4.0}));
    const Array body_children = body_record.get("children").as_array();
    ASSERT_EQ(body_children.size(), 1u);
    EXPECT_EQ(body_children[0].as_dict().get("name"), Variant("Hand"));
    // A leaf gets an empty array, not a missing member.
    EXPECT_EQ(body_children[0].as_dict().get("children"), Variant(Array()));
}

TEST(ContentTool, HelpListsTheConverters) {
    String log;
    // Each name is searched with two blanks before it and one after, so it must stand as a listed
    // command and not merely as part of a longer word.
    ASSERT_EQ(run_contenttool("--help", &log), 0);
    for (const char* name : {"atlas-convert", "skel-convert", "skel-names", "npc-resave"})
        EXPECT_NE(log.find(String("  ") + name + " "), String::npos) << name;
}
