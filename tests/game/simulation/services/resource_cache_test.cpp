#include "game/simulation/services/resource_cache.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

#include "engine/core/paths.h"
#include "engine/core/print.h"
#include "engine/scene/resource_loader.h"

namespace {
std::atomic<int> g_loads{0};

// A record whose loading takes delay_ms and is counted, to see background and blocking loads meet.
class CacheProbeRecord : public Resource {
    OBJ_CLASS(CacheProbeRecord, Resource)

public:
    String label;
    int64_t delay_ms = 0;

    int64_t get_delay_ms() const { return delay_ms; }
    void set_delay_ms(int64_t ms) {
        delay_ms = ms;
        g_loads.fetch_add(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
    }

    static void bind_members(ClassBinder& b) {
        b.property("label", &CacheProbeRecord::label);
        b.property("delay_ms", &CacheProbeRecord::get_delay_ms, &CacheProbeRecord::set_delay_ms);
    }
};
REGISTER_CLASS(CacheProbeRecord);

class ResourceCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_root_ = Paths::content_root();
        Paths::set_content_root(String(LIFESIM_FIXTURES_DIR) + "/simulation");
        sink_ = add_print_sink([this](PrintChannel c, const String& t) {
            if (c == PrintChannel::ERROR) errors_.push_back(t);
        });
    }
    void TearDown() override {
        remove_print_sink(sink_);
        Paths::set_content_root(previous_root_);
    }
    String previous_root_;
    int sink_ = 0;
    std::vector<String> errors_;
};
}  // namespace

// One test walks the cache through its life, since the cache never forgets a record.
TEST_F(ResourceCacheTest, PreloadRacesBlockingLookUpWithoutLoadingTwice) {
    g_loads = 0;
    ResourceCache::preload_dir("res://records/");
    EXPECT_TRUE(ResourceCache::is_pending("records/sub/slow"));
    EXPECT_TRUE(ResourceCache::is_pending("records/plain"));
    EXPECT_FALSE(ResourceCache::is_pending("records/readme"));  // not a record file

    // Asked for at once: waits for the running background load instead of loading again.
    Ref<Resource> slow = ResourceCache::get_res("records/sub/slow");
    ASSERT_TRUE(slow.is_valid());
    EXPECT_EQ(slow.cast<CacheProbeRecord>()->label, "slow");
    EXPECT_FALSE(ResourceCache::is_pending("records/sub/slow"));
    EXPECT_TRUE(ResourceCache::is_cached("records/sub/slow"));

    // A second preload requests nothing new; every spelling of a path gives the same record.
    ResourceCache::preload_dir("records");
    EXPECT_EQ(ResourceCache::get_res("res://records/sub/slow.json").ptr(), slow.ptr());
    Ref<Resource> plain = ResourceCache::get_res("records/plain");
    ASSERT_TRUE(plain.is_valid());
    EXPECT_EQ(ResourceCache::get_res("records/plain").ptr(), plain.ptr());

    // The broken record fails on each look-up, with one line each, and is never cached.
    errors_.clear();
    EXPECT_FALSE(ResourceCache::get_res("records/broken").is_valid());
    EXPECT_FALSE(ResourceCache::get_res("records/broken").is_valid());
    int cache_lines = 0;
    for (const String& e : errors_) cache_lines += e == "[ResourceCache] 资源加载失败: records/broken";
    EXPECT_EQ(cache_lines, 2);
    EXPECT_FALSE(ResourceCache::is_cached("records/broken"));
    EXPECT_FALSE(ResourceCache::is_pending("records/broken"));

    EXPECT_EQ(g_loads.load(), 2);  // plain and slow, each once
}

TEST_F(ResourceCacheTest, MissingAndUnusablePathsGiveNull) {
    errors_.clear();
    EXPECT_FALSE(ResourceCache::get_res("records/nothing_here").is_valid());
    EXPECT_FALSE(ResourceCache::get_res("../outside").is_valid());
    EXPECT_FALSE(ResourceCache::is_cached("records/nothing_here"));
    EXPECT_EQ(errors_.back(), "[ResourceCache] 资源加载失败: ../outside");
    ResourceCache::preload_dir("../outside");
    EXPECT_EQ(errors_.back().rfind("[ResourceCache] 预载请求失败 ../outside", 0), 0u);
}

TEST_F(ResourceCacheTest, PreloadPassesOverIndexFiles) {
    Paths::set_content_root(LIFESIM_CONTENT_DIR);
    errors_.clear();
    ResourceCache::preload_dir("resource/job");
    EXPECT_FALSE(ResourceCache::is_pending("resource/job/job_progress"));
    // Earlier tests may have cached some records already: the cache never forgets one.
    int records = 0;
    for (const String& path : ResourceLoader::list_dir("resource/job", true))
        if (ResourceCache::is_pending(path) || ResourceCache::is_cached(path))
            records += ResourceCache::get_res(path).is_valid();
    EXPECT_GT(records, 0);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}
