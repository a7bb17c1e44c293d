/*
 * Checks the buff index and its tag catalogue against a folder of fixture files, some of which do
 * not load as buffs. BuffContentScope also collects the log lines, so each test makes its scope
 * first and its BuffDB or catalogue second, then judges a lookup by what it returns and, where it
 * matters, by what was logged. Tag lookups follow the recorded catalogue, while BuffCatalog::build
 * makes a new one from the files.
 */
#include <gtest/gtest.h>

#include "game/items/buff_modules/state_gain_module.h"

#include "buff_test_support.h"

namespace {

TEST(BuffDB, IndexesTheFolderAndReportsAStaleCatalogue) {
    BuffContentScope scope(buff_fixtures());
    Ref<BuffDB> db = Ref<BuffDB>::make();
    // BROKEN, BUFF1, BUFF3, NOTABUFF, WRONGID and sub/BUFF2; hidden files and folders are skipped
    EXPECT_EQ(db->path_by_id().size(), 6u);
    EXPECT_TRUE(db->has_buff("BUFF2"));
    EXPECT_FALSE(db->has_buff("BUFF8"));
    EXPECT_FALSE(db->has_buff("BUFF9"));
    EXPECT_EQ(scope.count("[BuffDB] Catalog 已过期：磁盘 6 个 Buff，catalog 记录 3 个。"), 1);
}

TEST(BuffDB, LoadsOnFirstUseAndNeverRetriesAFailure) {
    BuffContentScope scope(buff_fixtures());
    Ref<BuffDB> db = Ref<BuffDB>::make();
    Ref<BuffData> one = db->get_buff("BUFF1");
    ASSERT_TRUE(one.is_valid());
    // Compares the references, not the contents: a second lookup must hand back the cached object.
    EXPECT_EQ(db->get_buff("BUFF1"), one);
    EXPECT_TRUE(one->on_create.cast<StateGainModule>().is_valid());

    struct Bad {
        const char* id;
        const char* message;
    };
    for (const Bad& bad :
         {Bad{"WRONGID", "[BuffDB] 文件名与 Buff ID 不一致: scene/scripts/data/buff/buff_datas/WRONGID (id=OTHER)"},
          Bad{"BROKEN", "[BuffDB] Buff 资源加载失败或类型不符: scene/scripts/data/buff/buff_datas/BROKEN"},
          Bad{"NOTABUFF", "[BuffDB] Buff 资源加载失败或类型不符: scene/scripts/data/buff/buff_datas/NOTABUFF"},
          Bad{"UNKNOWN", nullptr}}) {
        SCOPED_TRACE(bad.id);
        const size_t before = scope.lines.size();
        EXPECT_TRUE(db->get_buff(bad.id).is_null());
        if (bad.message)
            EXPECT_EQ(scope.count(bad.message), 1);
        else
            EXPECT_EQ(scope.lines.size(), before);
        // A failed id is remembered, so the second lookup is still null and adds no line to the
        // log.
        const size_t after = scope.lines.size();
        EXPECT_TRUE(db->get_buff(bad.id).is_null());
        EXPECT_EQ(scope.lines.size(), after);
    }
}

TEST(BuffDB, BuffInfoHoldsTheCachedDefinitionWithFullTimers) {
    BuffContentScope scope(buff_fixtures());
    Ref<BuffDB> db = Ref<BuffDB>::make();
    Ref<BuffInfo> info = db->get_buff_info("BUFF1");
    ASSERT_TRUE(info.is_valid());
    EXPECT_EQ(info->buff_data, db->get_buff("BUFF1"));
    EXPECT_DOUBLE_EQ(info->duration_timer, 300.0);
    EXPECT_EQ(info->cur_stack, 1);
    EXPECT_TRUE(db->get_buff_info("UNKNOWN").is_null());
    EXPECT_GE(scope.count("BuffDB: 无法找到 Buff ID: UNKNOWN"), 1);
}

TEST(BuffDB, AllBuffsAndTagLookUps) {
    BuffContentScope scope(buff_fixtures());
    Ref<BuffDB> db = Ref<BuffDB>::make();
    std::vector<String> all;
    // Six ids are indexed, but BROKEN, NOTABUFF and WRONGID do not load, which leaves three.
    for (const auto& d : db->get_all_buffs()) all.push_back(d->id);
    EXPECT_EQ(all, (std::vector<String>{"BUFF1", "BUFF2", "BUFF3"}));

    // catalogue order; ids that do not load are left out
    std::vector<Ref<BuffData>> calm = db->get_buffs_by_tag("calm");
    ASSERT_EQ(calm.size(), 2u);
    EXPECT_EQ(calm[0]->id, "BUFF2");
    EXPECT_EQ(calm[1]->id, "BUFF1");
    // Emptying the returned vector must not touch what the database keeps, so the next call still
    // finds two.
    calm.clear();
    EXPECT_EQ(db->get_buffs_by_tag("calm").size(), 2u);
    EXPECT_TRUE(db->get_buffs_by_tag("absent").empty());
}

TEST(BuffCatalog, BuildListsTagsAndCountsEveryFile) {
    BuffContentScope scope(buff_fixtures());
    Ref<BuffCatalog> built = BuffCatalog::build();
    // Files that get_buff refuses are counted as well, so the number matches the six paths BuffDB
    // indexes.
    EXPECT_EQ(built->source_count, 6);
    EXPECT_EQ(built->ids_by_tag.get("calm"), Variant(Array{"BUFF1", "BUFF2"}));
    EXPECT_EQ(built->ids_by_tag.get("IncidentBag"), Variant(Array{"BUFF1"}));
}

}  // namespace
