/*
 * Loads fixture records from disk through ResourceLoader and checks the typed objects, the cache,
 * directory listings, background loading and the refusal of bad input. The fixture class points
 * the content root at the test data and collects printed errors and warnings, so tests can check
 * what was reported as well as what was returned. Content root and cache are shared by the whole
 * process, so both are reset around each test. The two record classes exist only to give the
 * loader bound properties of different types to fill.
 */
#include "engine/scene/resource_loader.h"

#include <gtest/gtest.h>
#include <tuple>

#include "engine/core/json.h"
#include "engine/core/paths.h"
#include "engine/core/print.h"

namespace {

class SceneTestRecord : public Resource {
    OBJ_CLASS(SceneTestRecord, Resource)
public:
    int amount = 0;
    double ratio = 0.0;
    String title;
    Vector2 pos;
    Vector2i cell;
    Array tags;
    Ref<Resource> child;
    int scratch = 0;  // run-time only: never set from a record

    // The names bound here are the keys a record file uses. PROPERTY_NONE keeps "scratch"
    // reachable as a property but not stored, so a file that names it gets a warning and no
    // change.
    static void bind_members(ClassBinder& b) {
        b.property("amount", &SceneTestRecord::amount)
            .property("ratio", &SceneTestRecord::ratio)
            .property("title", &SceneTestRecord::title)
            .property("pos", &SceneTestRecord::pos)
            .property("cell", &SceneTestRecord::cell)
            .property("tags", &SceneTestRecord::tags)
            .property("child", &SceneTestRecord::child)
            .property("scratch", &SceneTestRecord::scratch, PROPERTY_NONE);
    }
};
REGISTER_CLASS(SceneTestRecord);

// Shares the "amount" property with SceneTestRecord but not its class, so a type check that only
// compared fields would let it through.
class SceneOtherRecord : public Resource {
    OBJ_CLASS(SceneOtherRecord, Resource)
public:
    int amount = 0;
    static void bind_members(ClassBinder& b) { b.property("amount", &SceneOtherRecord::amount); }
};
REGISTER_CLASS(SceneOtherRecord);

class ResourceLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_root_ = Paths::content_root();
        Paths::set_content_root(LIFESIM_FIXTURES_DIR "/scene");
        // Without this, a record cached earlier could be returned without reading the file, and
        // its warnings would be missing.
        ResourceLoader::clear_cache();
        // The callback captures this fixture, so it must be removed in TearDown before the fixture
        // is destroyed.
        sink_ = add_print_sink([this](PrintChannel c, const String& text) {
            if (c == PrintChannel::ERROR) errors_.push_back(text);
            if (c == PrintChannel::WARNING) warnings_.push_back(text);
        });
    }
    void TearDown() override {
        remove_print_sink(sink_);
        ResourceLoader::clear_cache();
        Paths::set_content_root(saved_root_);
    }
    String saved_root_;
    int sink_ = 0;
    std::vector<String> errors_, warnings_;
};

}  // namespace

TEST_F(ResourceLoaderTest, LoadsStoredPropertiesThroughReflection) {
    Ref<SceneTestRecord> r = ResourceLoader::load_as<SceneTestRecord>("records/good");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->get_path(), "records/good");
    EXPECT_EQ(r->amount, 3);
    EXPECT_EQ(r->get("ratio").get_type(), Variant::FLOAT);  // 2 in the file, a real here
    EXPECT_DOUBLE_EQ(r->ratio, 2.0);
    EXPECT_EQ(r->title, "第一");
    EXPECT_EQ(r->pos, Vector2(1.5, 2.0));
    EXPECT_EQ(r->tags, (Array{"a", "b"}));
    // The file does give a value for "scratch"; it is ignored and counts as one of the three
    // warnings below.
    EXPECT_EQ(r->scratch, 0);
    Ref<SceneTestRecord> leaf = r->child.cast<SceneTestRecord>();
    ASSERT_TRUE(leaf);
    EXPECT_EQ(leaf->title, "leaf");
    EXPECT_EQ(leaf->amount, 0);  // "many" is no number: skipped
    // One warning each for the non-stored, the unknown and the mistyped property.
    EXPECT_EQ(warnings_.size(), 3u);
    EXPECT_TRUE(errors_.empty());

    // Every spelling of the path reaches the same cached record; a duplicate is separate.
    EXPECT_EQ(ResourceLoader::load("res://records/good.tres").ptr(), r.ptr());
    // A base class as the type hint accepts the derived record.
    EXPECT_EQ(ResourceLoader::load("res://records/good.json", "Resource").ptr(), r.ptr());
    Ref<SceneTestRecord> copy = r->duplicate().cast<SceneTestRecord>();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.ptr(), r.ptr());
    EXPECT_EQ(copy->amount, 3);
    // A copy has no path, since the path belongs to the cached record.
    EXPECT_TRUE(copy->get_path().empty());
}

TEST_F(ResourceLoaderTest, FailuresGiveNullAndOneErrorLine) {
    const std::vector<std::tuple<String, String>> cases = {
        {"records/missing", ""},
        {"records/good", "SceneOtherRecord"},       // wrong type, also from the cache
        {"records/other_type", "SceneTestRecord"},  // wrong type
        {"records/not_a_record", ""},               // a class, but not a record class
        {"records/no_type", ""},
        {"records/broken", ""},
        {"../scene/records/good", ""},  // leaves the content root
        {"/etc/passwd", ""},
    };
    // Caches the record first, so the wrong type hint below is tested against a cached object and
    // not only a fresh load.
    ResourceLoader::load("records/good");
    for (const auto& [path, hint] : cases) {
        // Cleared for each case, so the count of one holds for every path by itself.
        errors_.clear();
        EXPECT_FALSE(ResourceLoader::load(path, hint)) << path;
        EXPECT_EQ(errors_.size(), 1u) << path;
    }
    EXPECT_TRUE(ResourceLoader::exists("records/good"));
    EXPECT_FALSE(ResourceLoader::exists("records/missing"));
}

TEST_F(ResourceLoaderTest, ListsRecordPathsSorted) {
    // Records that cannot be loaded, such as "records/broken", are listed too: being listed does
    // not mean that a load will succeed.
    EXPECT_EQ(ResourceLoader::list_dir("records"),
              (std::vector<String>{"records/broken", "records/good", "records/no_type", "records/not_a_record",
                                   "records/other_type"}));
    // The second argument turns on the search of subdirectories, which adds a sixth record. The
    // prefix and the trailing slash make no difference.
    EXPECT_EQ(ResourceLoader::list_dir("res://records/", true).size(), 6u);
    EXPECT_TRUE(ResourceLoader::list_dir("nowhere").empty());
}

TEST_F(ResourceLoaderTest, LoadsInTheBackground) {
    ASSERT_TRUE(ResourceLoader::load_threaded_request("records/good", "SceneTestRecord"));
    // Accepted although the record is broken: the request only starts the load, and the failure
    // shows later in its status.
    ASSERT_TRUE(ResourceLoader::load_threaded_request("records/broken"));
    // Called without polling first, so it has to wait for the worker if the load is still running.
    Ref<Resource> r = ResourceLoader::load_threaded_get("records/good");
    ASSERT_TRUE(r);
    EXPECT_EQ(ResourceLoader::load("records/good").ptr(), r.ptr());  // now cached
    // Getting the result uses up the request, while the record itself stays in the cache.
    EXPECT_EQ(ResourceLoader::load_threaded_get_status("records/good"),
              ResourceLoader::THREAD_LOAD_INVALID_RESOURCE);  // taken
    // Starts outside the valid range, so the check in the loop fails if a status call leaves it
    // unwritten. The loop may run zero times if the worker is quick.
    float progress = -1.0f;
    while (ResourceLoader::load_threaded_get_status("records/broken", &progress) ==
           ResourceLoader::THREAD_LOAD_IN_PROGRESS) {
        EXPECT_GE(progress, 0.0f);
    }
    EXPECT_EQ(ResourceLoader::load_threaded_get_status("records/broken", &progress),
              ResourceLoader::THREAD_LOAD_FAILED);
    // Progress reaches 1 for a failed load too, so only the status tells success from failure.
    EXPECT_EQ(progress, 1.0f);
    EXPECT_FALSE(ResourceLoader::load_threaded_get("records/broken"));
}

TEST_F(ResourceLoaderTest, ARecordThatRefersBackToItselfFailsWithItsPath) {
    struct Case {
        const char* path;
        const char* cycle;
    };
    const Case cases[] = {
        {"cycle/self", "cycle/self -> cycle/self"},
        {"cycle/a", "cycle/a -> cycle/b -> cycle/a"},
        {"cycle/b", "cycle/b -> cycle/a -> cycle/b"},
    };
    // The reported chain starts at the path that was asked for and ends where it repeats, so the
    // same two-record cycle reads differently from "cycle/a" and from "cycle/b".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        errors_.clear();
        EXPECT_FALSE(ResourceLoader::load(c.path));
        ASSERT_FALSE(errors_.empty());
        EXPECT_NE(errors_[0].find(c.cycle), String::npos) << errors_[0];
        // No half-built member of the cycle may stay cached, or the next case would find it and
        // not meet the cycle again.
        EXPECT_FALSE(ResourceLoader::has_cached("cycle/a"));
        EXPECT_FALSE(ResourceLoader::has_cached("cycle/b"));
    }
    // A record that only points into a cycle loads, without that sub-record.
    Ref<SceneTestRecord> outside = ResourceLoader::load_as<SceneTestRecord>("cycle/outside");
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->amount, 3);
    // Only the reference into the cycle is dropped; the record's other properties keep their
    // loaded values.
    EXPECT_FALSE(outside->child);

    // The same on a worker thread.
    ASSERT_TRUE(ResourceLoader::load_threaded_request("cycle/a"));
    EXPECT_FALSE(ResourceLoader::load_threaded_get("cycle/a"));
    // An ordinary load still works afterwards, so the failed one left nothing behind that blocks
    // others.
    EXPECT_EQ(ResourceLoader::load("records/good").cast<SceneTestRecord>()->amount, 3);
}

TEST_F(ResourceLoaderTest, WholeNumberVectorsRefuseValuesTheyCannotHold) {
    const std::tuple<const char*, Vector2i, bool> cases[] = {
        {"[3, -4]", Vector2i(3, -4), true},
        {"{\"x\": 2.9, \"y\": 1}", Vector2i(2, 1), true},
        {"[1e300, 2]", Vector2i(), false},
        {"[2, -1e19]", Vector2i(), false},
    };
    // A fraction is cut off without a warning (2.9 becomes 2). One component out of range refuses
    // the whole vector: "[1e300, 2]" leaves the cell at (0, 0), not (0, 2), with one warning.
    for (const auto& [json, want, ok] : cases) {
        SCOPED_TRACE(json);
        warnings_.clear();
        Ref<SceneTestRecord> r(new SceneTestRecord);
        String error;
        Dictionary data = JSON::parse(String("{\"cell\": ") + json + "}", &error).as_dict();
        // The JSON itself must parse, so that any warning below comes from the conversion.
        ASSERT_TRUE(error.empty()) << error;
        // Fills the object directly, with no file or cache involved.
        ResourceLoader::apply_record(r.ptr(), data, "test");
        EXPECT_EQ(r->cell, want);
        EXPECT_EQ(warnings_.size(), ok ? 0u : 1u);
    }
}
