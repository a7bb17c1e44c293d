/*
 * Writes a record to a temporary content root, loads it back and compares the two property by
 * property, then tries a path that must be refused. The content root and the print sink are shared
 * by the whole process, so both are put back once the last save is done. The log lines gathered
 * until then are checked afterwards.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "engine/core/paths.h"
#include "engine/core/print.h"
#include "engine/scene/resource_loader.h"
#include "game/simulation/utils/file_utils.h"

namespace {
// Holds one property of each kind to be stored, including a reference to a record of its own type,
// so that nesting is covered. It is registered below because the test loads it by class name.
class SavedProbeRecord : public Resource {
    OBJ_CLASS(SavedProbeRecord, Resource)

public:
    String name;
    int64_t count = 0;
    double rate = 0.0;
    Vector2 offset;
    Color tint;
    Dictionary reward;
    Array tags;
    Ref<SavedProbeRecord> child;
    int64_t not_stored = 0;

    static void bind_members(ClassBinder& b) {
        b.property("name", &SavedProbeRecord::name);
        b.property("count", &SavedProbeRecord::count);
        b.property("rate", &SavedProbeRecord::rate);
        b.property("offset", &SavedProbeRecord::offset);
        b.property("tint", &SavedProbeRecord::tint);
        b.property("reward", &SavedProbeRecord::reward);
        b.property("tags", &SavedProbeRecord::tags);
        b.property("child", &SavedProbeRecord::child);
        // PROPERTY_NONE keeps the member out of the saved data, so the loaded record has the
        // default 0 and not the 9 set before saving.
        b.property("not_stored", &SavedProbeRecord::not_stored, PROPERTY_NONE);
    }
};
REGISTER_CLASS(SavedProbeRecord);
}  // namespace

TEST(FileUtils, SavedRecordLoadsBackAsWritten) {
    char tmpl[] = "/tmp/lifesim-records-XXXXXX";
    // mkdtemp writes the final name over the X characters, so tmpl must be a writable array and
    // not a pointer to a literal.
    const String root = mkdtemp(tmpl);
    const String previous = Paths::content_root();
    Paths::set_content_root(root);
    std::vector<String> lines;
    // Takes every channel, as success and failure messages are both checked. It captures lines by
    // reference, so lines must outlive the sink.
    const int sink = add_print_sink([&](PrintChannel, const String& t) { lines.push_back(t); });

    Ref<SavedProbeRecord> r = Ref<SavedProbeRecord>::make();
    r->name = "工作 \"one\"";
    r->count = 3;
    r->rate = 1.0;
    // These fractions have exact binary forms, so the loaded values can be compared with plain
    // equality.
    r->offset = Vector2(1.5, -2);
    r->tint = Color(0.25, 0.5, 1.0, 1.0);
    r->reward = Dictionary{{"gold", 5}, {"WP1", 1.5}};
    r->tags = Array{"a", 2};
    r->not_stored = 9;
    Ref<SavedProbeRecord> inner = Ref<SavedProbeRecord>::make();
    inner->name = "inner";
    r->child = inner;

    // The path has no extension: saving adds .json and also creates the folders, since the root is
    // still empty.
    ASSERT_TRUE(FileUtils::_save_to_resource(r, "resource/generated/probe1"));
    EXPECT_TRUE(std::filesystem::exists(root + "/resource/generated/probe1.json"));
    Ref<SavedProbeRecord> back =
        ResourceLoader::load("resource/generated/probe1", "SavedProbeRecord", false).cast<SavedProbeRecord>();
    ASSERT_TRUE(back.is_valid());
    EXPECT_EQ(back->name, r->name);
    EXPECT_EQ(back->count, 3);
    EXPECT_EQ(Variant(back->rate).get_type(), Variant::FLOAT);
    EXPECT_EQ(back->offset, r->offset);
    EXPECT_EQ(back->tint, r->tint);
    EXPECT_EQ(back->reward, r->reward);
    EXPECT_EQ(back->tags, r->tags);
    ASSERT_TRUE(back->child.is_valid());
    EXPECT_EQ(back->child->name, "inner");
    EXPECT_EQ(back->not_stored, 0);

    // An unusable path fails with the error line and writes nothing.
    EXPECT_FALSE(FileUtils::_save_to_resource(r, "../escape/probe2"));
    remove_print_sink(sink);
    Paths::set_content_root(previous);
    // Compares only the end of each line, so the text before the closing bracket does not matter.
    // The size check must come first, or the unsigned subtraction would wrap around.
    auto logged = [&](const String& msg) {
        return std::any_of(lines.begin(), lines.end(), [&](const String& l) {
            return l.size() >= msg.size() && l.compare(l.size() - msg.size(), msg.size(), msg) == 0;
        });
    };
    EXPECT_TRUE(logged("] [probe1] 保存成功: resource/generated/probe1"));
    // The tag in brackets is the last part of the path, here probe2.
    EXPECT_TRUE(logged("] [probe2] 保存失败，错误代码: unusable record path"));
    std::filesystem::remove_all(root);
}
