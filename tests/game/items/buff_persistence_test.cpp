/*
 * Checks that running buffs can be turned into plain dictionaries and brought back, one at a time
 * through BuffPersistence and as a list through BuffHandler. Most tests open a content scope over
 * the fixture definitions, which also counts log messages, and pin the wall clock, because loading
 * takes the real time since the save off the remaining duration. A restored buff combines three
 * sources: its definition, the module values saved with it, and a creator and target looked up
 * again in the content, the item manager and the scene. A record that can't be restored gives null
 * or is left out, with a message in the log.
 */
#include "game/items/buff_persistence.h"

#include <gtest/gtest.h>
#include <optional>

#include "engine/core/clock.h"
#include "engine/scene/scene_tree.h"
#include "game/items/buff_modules/state_gain_module.h"
#include "game/items/item.h"
#include "game/items/item_manager.h"

#include "buff_test_support.h"

namespace {

// Pins the wall clock for the life of the object.
struct WallClock {
    explicit WallClock(double t) { set(t); }
    // The override is global, so it is cleared even when a failed ASSERT leaves the test early;
    // otherwise later tests would run at a frozen time.
    ~WallClock() { Clock::clear_override(); }
    void set(double t) { Clock::set_override(t); }
};

// One saved record and what loading it should give. The record always has 300 seconds left, so a
// save at 1000 loaded at 1100 leaves 200.
struct LoadCase {
    const char* name;
    const char* id;                 // BUFF1 is timed, BUFF2 forever
    std::optional<String> version;  // absent key when empty
    // The wall clock at the save, in seconds; the key is left out when this is empty.
    std::optional<double> saved_at;
    double now;
    std::optional<double> left;  // none: not restored
    // How many times a migration is expected to be logged, 0 or 1.
    int migrations;
};

class BuffWallClockTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(BuffWallClockTest, RestoredBuffLosesTheRealTimeSinceItsSave) {
    const LoadCase& c = GetParam();
    BuffContentScope scope(buff_fixtures());
    WallClock clock(c.now);
    Ref<BuffDB> db = Ref<BuffDB>::make();
    // Of these values only duration_timer depends on the clock. The tick timer and the stack count
    // have to come back as they were saved.
    Dictionary record{{"buff_id", c.id}, {"duration_timer", 300.0}, {"tick_timer", 1.5}, {"cur_stack", 2}};
    // The key is left out altogether rather than stored empty, because a missing version is a case
    // of its own.
    if (c.version) record["version"] = *c.version;
    if (c.saved_at) record["timestamp"] = *c.saved_at;
    Ref<BuffInfo> info = BuffPersistence::deserialize_buff_info(record, db);
    EXPECT_EQ(scope.count("尝试迁移"), c.migrations);
    EXPECT_EQ(scope.count("BuffPersistence: 迁移数据从版本"), c.migrations);
    // An expired buff is reported once and gives null, so the test ends here, before the fields
    // are read.
    if (!c.left) {
        EXPECT_TRUE(info.is_null());
        EXPECT_EQ(scope.count(String("BuffPersistence: Buff ") + c.id + " 已过期，跳过加载"), 1);
        return;
    }
    ASSERT_TRUE(info.is_valid());
    EXPECT_DOUBLE_EQ(info->duration_timer, *c.left);
    EXPECT_DOUBLE_EQ(info->tick_timer, 1.5);
    EXPECT_EQ(info->cur_stack, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuffWallClockTest,
    ::testing::Values(LoadCase{"Shortened", "BUFF1", "1.0.0", 1000.0, 1100.0, 200.0, 0},
                      LoadCase{"ExpiredExactly", "BUFF1", "1.0.0", 1000.0, 1300.0, std::nullopt, 0},
                      LoadCase{"ExpiredLongAgo", "BUFF1", "1.0.0", 1000.0, 9000.0, std::nullopt, 0},
                      LoadCase{"ForeverKeepsItsTime", "BUFF2", "1.0.0", 1000.0, 1e9, 300.0, 0},
                      LoadCase{"ClockSetBackLosesNothing", "BUFF1", "1.0.0", 2000.0, 1000.0, 300.0, 0},
                      LoadCase{"OldVersionWithoutStampMigrates", "BUFF1", "0.9.1", std::nullopt, 5000.0, 300.0, 1},
                      LoadCase{"OldVersionKeepsItsStamp", "BUFF1", "0.2", 1000.0, 1100.0, 200.0, 1},
                      LoadCase{"NoVersionCountsAsZero", "BUFF1", std::nullopt, std::nullopt, 5000.0, 300.0, 1},
                      LoadCase{"SameMajorNeedsNoMigration", "BUFF1", "1.7.2", 1000.0, 1100.0, 200.0, 0},
                      LoadCase{"OtherMajorLoadsUnchanged", "BUFF1", "2.0.0", 1000.0, 1100.0, 200.0, 1},
                      LoadCase{"CurrentVersionWithoutStampEnds", "BUFF1", "1.0.0", std::nullopt, 5000.0, std::nullopt,
                               0}),
    [](const auto& info) { return String(info.param.name); });

TEST(BuffPersistence, SavedModuleValuesComeBackOnAFreshCopy) {
    BuffContentScope scope(buff_fixtures());
    WallClock clock(1000.0);
    Ref<BuffDB> db = Ref<BuffDB>::make();
    Ref<BuffData> shared = db->get_buff("BUFF1");
    // A raised value on this buff's own copy (as a delicious dish gives), and one on a slot
    // that is not saved.
    Ref<BuffData> own = shared->duplicate(true).cast<BuffData>();
    // The deep copy has modules of its own, so these changes don't reach the definition held by
    // the database.
    own->on_create.cast<StateGainModule>()->health_increase_rate = 0.9;
    own->before_event.cast<StateGainModule>()->emotion_increase_rate = 0.75;
    Ref<BuffInfo> info = BuffInfo::make(own);
    info->duration_timer = 120.0;
    Dictionary record = BuffPersistence::serialize_buff_info(info);
    EXPECT_EQ(record.get("buff_resource_path"), Variant(String()));
    Dictionary custom = record.get("buff_data_custom").as_dict();
    // Only the on_create values are written; the before_event change made above is left out.
    EXPECT_EQ(custom.size(), 1u);
    EXPECT_EQ(custom.get("on_create").as_dict().get("health_increase_rate"), Variant(0.9));
    EXPECT_FALSE(custom.get("on_create").as_dict().has("resource_path"));

    // A property the module no longer declares warns once; the others are restored.
    Dictionary values = custom.get("on_create").as_dict();
    // Dictionary copies share their contents, so this entry also appears inside record, which is
    // what gets loaded next.
    values["retired_field"] = 3;
    Ref<BuffInfo> back = BuffPersistence::deserialize_buff_info(record, db);
    ASSERT_TRUE(back.is_valid());
    // Saved values are laid over a copy. Writing them into the shared definition would change
    // every other buff made from it.
    EXPECT_NE(back->buff_data, shared);
    EXPECT_EQ(scope.count("BuffPersistence: 模块属性 retired_field 不存在，可能已被删除"), 1);
    EXPECT_DOUBLE_EQ(back->buff_data->on_create.cast<StateGainModule>()->health_increase_rate, 0.9);
    // This slot wasn't saved, so the definition's 0.25 comes back instead of 0.75.
    EXPECT_DOUBLE_EQ(back->buff_data->before_event.cast<StateGainModule>()->emotion_increase_rate, 0.25);
    // The shared definition is untouched and the definition's own fields come from it.
    EXPECT_DOUBLE_EQ(shared->on_create.cast<StateGainModule>()->health_increase_rate, 0.5);
    EXPECT_DOUBLE_EQ(back->buff_data->duration, 300.0);
    // The clock hasn't moved since the save, so the 120 seconds are whole, while the duration
    // above is the definition's full 300.
    EXPECT_DOUBLE_EQ(back->duration_timer, 120.0);
}

TEST(BuffPersistence, BadRecordsDropOnlyThemselves) {
    BuffContentScope scope(buff_fixtures());
    WallClock clock(1000.0);
    Ref<BuffDB> db = Ref<BuffDB>::make();
    // In order: no id, an id without a definition, something that isn't a dictionary, and a usable
    // record. The first three must not stop the fourth from loading.
    Array list{Dictionary{{"version", "1.0.0"}}, Dictionary{{"buff_id", "GONE"}, {"timestamp", 1000.0}},
               String("not a record"), Dictionary{{"buff_id", "BUFF1"}, {"timestamp", 1000.0}}};
    std::vector<Ref<BuffInfo>> back = BuffPersistence::deserialize_buff_list(list, db);
    // An ASSERT, since the lines below index into the vector.
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]->get_id(), "BUFF1");
    EXPECT_DOUBLE_EQ(back[0]->duration_timer, 300.0);  // the definition's duration
    // With no tick_timer in the record, the timer starts at -1.
    EXPECT_DOUBLE_EQ(back[0]->tick_timer, -1.0);
    EXPECT_GE(scope.count("BuffPersistence: 数据缺少buff_id字段"), 1);
    EXPECT_GE(scope.count("BuffPersistence: 无法找到Buff ID: GONE，可能已被删除"), 1);
    EXPECT_TRUE(BuffPersistence::validate_serialized_data(
        Dictionary{{"version", "1"}, {"buff_id", "B"}, {"duration_timer", 1}, {"tick_timer", 1}, {"cur_stack", 1}}));
    // A record with an id alone would still load, as above, but the validator is stricter and
    // wants the timers and the stack count too.
    EXPECT_FALSE(BuffPersistence::validate_serialized_data(Dictionary{{"version", "1"}, {"buff_id", "B"}}));
    EXPECT_GE(scope.count("BuffPersistence: 缺少必需字段: duration_timer"), 1);
    // A null buff gives an empty dictionary instead of failing.
    EXPECT_TRUE(BuffPersistence::serialize_buff_info(Ref<BuffInfo>()).empty());
}

TEST(BuffPersistence, CreatorAndTargetResolveOnlyInsideTheContentAndTheWorld) {
    BuffContentScope scope(buff_fixtures());
    SceneTree tree;
    auto* world = new Node();
    world->set_name("World");
    tree.get_root()->add_child(world);
    // The current scene marks the world: a target has to be this node or lie beneath it.
    tree.set_current_scene(world);
    auto* player = new Node();
    player->set_name("Player");
    world->add_child(player);
    // A sibling of the world. It is in the tree and has a valid path, but it isn't part of the
    // world.
    auto* outside = new Node();
    outside->set_name("Outside");
    tree.get_root()->add_child(outside);

    // What a save writes for them.
    Ref<Resource> record = ResourceLoader::load("scene/scripts/data/buff/buff_datas/sub/BUFF2");
    EXPECT_EQ(BuffPersistence::serialize_creator(Variant(record)),
              (Dictionary{{"type", "resource"}, {"resource_path", "scene/scripts/data/buff/buff_datas/sub/BUFF2"}}));
    // A resource that wasn't loaded from a path can't be found again, so nothing is written for
    // it.
    EXPECT_TRUE(BuffPersistence::serialize_creator(Variant(Ref<Resource>::make())).empty());
    EXPECT_EQ(BuffPersistence::serialize_target(player),
              (Dictionary{{"type", "node_path"}, {"node_path", "/root/World/Player"}}));
    // A node that was never added to the tree has no path to save.
    Node loose;
    EXPECT_TRUE(BuffPersistence::serialize_target(&loose).empty());
    EXPECT_GE(scope.count("BuffPersistence: target 不在场景树中，无法序列化路径"), 1);

    // The message is part of the expected log text, or null where the creator is restored and no
    // text is checked.
    struct CreatorCase {
        Dictionary record;
        bool restored;
        const char* message;
    };
    // Paths that lead out of the content directory are refused, whether relative or absolute. The
    // item with an id fails because this tree has no ItemManager; the last test adds one and gets
    // its item back.
    for (const CreatorCase& c :
         {CreatorCase{
              {{"type", "resource"}, {"resource_path", "scene/scripts/data/buff/buff_datas/sub/BUFF2"}}, true, nullptr},
          CreatorCase{{{"type", "resource"}, {"resource_path", "../../../../etc/passwd"}}, false, "不在内容目录中"},
          CreatorCase{{{"type", "resource"}, {"resource_path", "/etc/passwd"}}, false, "不在内容目录中"},
          CreatorCase{
              {{"type", "resource"}, {"resource_path", "resource/none"}}, false, "creator 资源不存在: resource/none"},
          CreatorCase{{{"type", "resource"}}, false, "creator.resource_path 为空"},
          CreatorCase{{{"type", "item"}, {"item_id", "WP1"}}, false, "ItemManager 不可用"},
          CreatorCase{{{"type", "item"}}, false, "creator.item_id 为空"},
          CreatorCase{{{"type", "spell"}}, false, "未知 creator.type: spell"}}) {
        // Adds the record to the output of a failed check, since all rows run inside one test.
        SCOPED_TRACE(Variant(c.record).to_string());
        Variant creator = BuffPersistence::deserialize_creator(c.record);
        EXPECT_EQ(creator.as_object() != nullptr, c.restored);
        if (c.message) EXPECT_GE(scope.count(c.message), 1);
    }

    struct TargetCase {
        Dictionary record;
        // The node expected back, null where the path is refused or leads nowhere.
        Node* node;
        const char* message;
    };
    // The world itself is a valid target. The path with ".." starts like one inside the world but
    // climbs from Player past World to Outside, so comparing the start of the text wouldn't be
    // enough.
    for (const TargetCase& c :
         {TargetCase{{{"type", "node_path"}, {"node_path", "/root/World/Player"}}, player, nullptr},
          TargetCase{{{"type", "node_path"}, {"node_path", "/root/World"}}, world, nullptr},
          TargetCase{{{"type", "node_path"}, {"node_path", "/root/Outside"}}, nullptr, "不在当前世界中"},
          TargetCase{
              {{"type", "node_path"}, {"node_path", "/root/World/Player/../../Outside"}}, nullptr, "不在当前世界中"},
          TargetCase{{{"type", "node_path"}, {"node_path", "/root/World/Nobody"}}, nullptr, "target 节点不存在"},
          TargetCase{{{"type", "node_path"}}, nullptr, "target.node_path 为空"},
          TargetCase{{{"type", "id"}}, nullptr, "未知 target.type: id"}}) {
        SCOPED_TRACE(Variant(c.record).to_string());
        EXPECT_EQ(BuffPersistence::deserialize_target(c.record), c.node);
        if (c.message) EXPECT_GE(scope.count(c.message), 1);
    }

    // A buff whose creator or target cannot be restored still comes back.
    WallClock clock(1000.0);
    Ref<BuffInfo> info = BuffPersistence::deserialize_buff_info(
        Dictionary{{"buff_id", "BUFF1"},
                   {"timestamp", 1000.0},
                   {"creator", Dictionary{{"type", "resource"}, {"resource_path", "../x"}}},
                   {"target", Dictionary{{"type", "node_path"}, {"node_path", "/root/Outside"}}}},
        Ref<BuffDB>::make());
    ASSERT_TRUE(info.is_valid());
    // Both references were refused, and each is left empty without costing the player the buff.
    EXPECT_TRUE(info->creator.is_nil());
    EXPECT_EQ(info->target.get(), nullptr);
}

TEST(BuffHandlerSaving, TheListComesBackInItsOrderWithASignalPerBuff) {
    BuffContentScope scope(buff_fixtures());
    WallClock clock(1000.0);
    BuffHandler saver;
    Ref<BuffDB> db = Ref<BuffDB>::make();
    // BUFF3 and BUFF1 share priority 2, BUFF2 has 0.
    for (const char* id : {"BUFF2", "BUFF3", "BUFF1"}) saver.add_buff(BuffInfo::make(db->get_buff(id)));
    // Higher priority comes first, and equal priorities keep the order of adding, so BUFF3 stays
    // ahead of BUFF1.
    ASSERT_EQ(buff_ids(saver), (std::vector<String>{"BUFF3", "BUFF1", "BUFF2"}));
    Dictionary saved = saver.get_save_data();
    EXPECT_EQ(saved.get("version"), Variant("1.0.0"));
    EXPECT_EQ(saved.get("buff_count"), Variant(3));
    EXPECT_DOUBLE_EQ(saved.get("timestamp").to_float(), 1000.0);

    clock.set(1050.0);
    BuffHandler loader;
    // The saved records name their definitions by id, so the handler needs its database before it
    // loads.
    loader.buff_db = db;
    loader.add_buff(BuffInfo::make(make_buff("stale")));
    // Attached after the stale buff is added, so it counts only the signals that loading sends.
    BuffSignalCounter signals(&loader);
    loader.load_save_data(saved);
    EXPECT_EQ(buff_ids(loader), buff_ids(saver));
    EXPECT_EQ(signals.added, 3);
    // The stale buff is replaced without a removal signal; listeners hear only of the three that
    // were added.
    EXPECT_EQ(signals.removed, 0);
    // 300 seconds less the 50 between save and load.
    EXPECT_DOUBLE_EQ(loader.find_buff("BUFF1")->duration_timer, 250.0);
    EXPECT_GE(scope.count("BuffHandler: 通过SavingManager加载了 3 个Buff状态"), 1);

    // A record without a list of buffs still empties the handler, so nothing from before the load
    // stays active.
    loader.load_save_data(Dictionary{{"self", "/root/BuffHandler"}});
    EXPECT_TRUE(loader.buff_list.empty());
    EXPECT_GE(scope.count("BuffHandler: 存档数据中没有buffs字段"), 1);
}

TEST(BuffPersistence, ABuffDefinedByItsCreatorItemComesBackFromThatItem) {
    BuffContentScope scope(buff_fixtures());
    WallClock clock(1000.0);
    SceneTree tree;
    auto* items = new ItemManager();
    // Restoring a creator of type "item" needs the manager in the tree under this name.
    tree.add_autoload("ItemManager", items);
    Ref<Item> item = items->get_item_ref("WPT1");
    ASSERT_TRUE(item.is_valid());
    BuffHandler h;
    h.buff_db = Ref<BuffDB>::make();
    EXPECT_EQ(h.add_item_buffs(item), 1);
    Ref<BuffInfo> active = h.find_buff("ITEMONLY");
    ASSERT_TRUE(active.is_valid());
    // Raised on the running buff after it started, to show that a changed value also survives when
    // the definition comes from an item.
    active->buff_data->on_create.cast<StateGainModule>()->health_increase_rate = 0.8;  // its own value
    Dictionary saved = BuffPersistence::serialize_buff_info(active);
    EXPECT_EQ(saved.get("creator"), Variant(Dictionary{{"type", "item"}, {"item_id", "WPT1"}}));

    clock.set(1020.0);
    Ref<BuffInfo> back = BuffPersistence::deserialize_buff_info(saved, h.buff_db);
    ASSERT_TRUE(back.is_valid());  // no definition file of that id exists
    // The creator is the manager's own item object, not a second one with the same id.
    EXPECT_EQ(back->creator.as_object(), item.ptr());
    // The buff had 50 seconds at the save, and the clock has moved on by 20.
    EXPECT_DOUBLE_EQ(back->duration_timer, 30.0);
    EXPECT_NE(back->buff_data, active->buff_data);
    EXPECT_DOUBLE_EQ(back->buff_data->on_create.cast<StateGainModule>()->health_increase_rate, 0.8);

    // Without its creator item such a buff has nothing to come back from.
    saved["creator"] = Dictionary();
    // The database has no ITEMONLY, so with the creator emptied both ways to a definition are
    // closed and the result is null.
    EXPECT_TRUE(BuffPersistence::deserialize_buff_info(saved, h.buff_db).is_null());
    EXPECT_GE(scope.count("BuffPersistence: 无法找到Buff ID: ITEMONLY，可能已被删除"), 1);
}

}  // namespace
