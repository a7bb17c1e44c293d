// The shipped company content holds together: every company scene exists and is a company scene
// with seats and waypoints, every employee template can dress an avatar, the pool names only
// templates, and the tutorial clip plays pictures that exist.
#include <gtest/gtest.h>

#include "engine/core/paths.h"
#include "engine/render/texture.h"
#include "engine/runtime/video_clip.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_registry.h"
#include "game/careers/company/company_scene.h"
#include "game/careers/company/video_tutorial_panel.h"
#include "game/careers/company_data.h"
#include "game/careers/employee_data.h"
#include "game/careers/job_data.h"
#include "game/simulation/utils/file_utils.h"

#include "tests/game/content/content_check.h"
#include "tests/game/simulation/menu/menu_test_world.h"

namespace {

TEST(CompanyContent, EveryCompanySceneHasSeatsAndWaypoints) {
    ShippedContent root;
    for (const String& path : ResourceLoader::list_dir(CompanyData::FOLDER)) {
        Ref<CompanyData> data = ResourceLoader::load_as<CompanyData>(path);
        // The folder listing also returns files that are not company data; these load as null and
        // are passed over.
        if (data.is_null()) continue;  // the index file
        SCOPED_TRACE(path);
        // A missing scene ends the test here, because nothing below could be checked without it.
        ASSERT_TRUE(SceneRegistry::exists(data->scene_path)) << data->scene_path;
        // The scene is never added to a tree, so the unique_ptr owns it and frees it at the end of
        // each round.
        std::unique_ptr<Node> scene(SceneRegistry::instantiate(data->scene_path));
        auto* company = object_cast<CompanyScene>(scene.get());
        ASSERT_NE(company, nullptr);
        // These are expectations and not assertions, so one run names every part a scene lacks.
        for (const char* part : {"waypoint1", "waypoint2", "ysort_parent", "walker_parent"})
            EXPECT_NE(company->get_node_or_null(NodePath(part)), nullptr) << part;
        EXPECT_GE(company->get_node("employee_pos_parent")->get_child_count(), 4);
    }
}

TEST(CompanyContent, EveryTemplateIsPooledAndDressesAnAvatar) {
    ShippedContent root;
    const Dictionary pool = FileUtils::read_json(EmployeeData::POOL_FILE).as_dict();
    // Counts the entries really visited. A missing pool key falls back to an empty array and would
    // pass the loop unseen; the minimum of 6 at the end catches that.
    size_t pooled = 0;
    for (const char* key : {EmployeeData::NPC_POOL, EmployeeData::RANDOM_POOL})
        for (const Variant& entry : pool.get(key, Array()).as_array()) {
            const String path = entry.as_dict().get("path", "").to_string();
            SCOPED_TRACE(path);
            Ref<EmployeeData> data = ResourceLoader::load_as<EmployeeData>(path);
            ASSERT_TRUE(data.is_valid());
            for (const String& problem : data->validate()) ADD_FAILURE() << problem;
            // The npc_id is optional, but when given it must be a resource that exists.
            if (!data->npc_id.empty()) EXPECT_TRUE(ResourceLoader::exists(data->npc_id)) << data->npc_id;
            // A missing chance reads as 0 and fails here.
            EXPECT_GT(entry.as_dict().get("chance", 0).to_float(), 0);
            ++pooled;
        }
    EXPECT_GE(pooled, 6u);
}

TEST(CompanyContent, TheTutorialClipShowsPicturesThatExist) {
    ShippedContent root;
    Ref<VideoClip> clip = ResourceLoader::load_as<VideoClip>(VideoTutorialPanel::CLIP);
    ASSERT_TRUE(clip.is_valid());
    // Each problem the clip reports becomes a failure of its own, so one run lists them all.
    for (const String& problem : clip->validate()) ADD_FAILURE() << problem;
    const content_check::TranslationTables texts =
        content_check::read_translation_tables(String(LIFESIM_CONTENT_DIR) + "/translations");
    for (const Variant& frame : clip->frames) {
        EXPECT_TRUE(TextureCache::exists(frame.as_dict().get("picture", "").to_string()));
        // A caption is a translation key, so it has to be found among the entries of the shipped
        // translation tables.
        EXPECT_EQ(texts.entries.count(frame.as_dict().get("caption", "").to_string()), 1u);
    }
}

TEST(CompanyContent, EveryCompanysMaterialIsSoldAndEveryCompanyPerkIsHeldByAJob) {
    ShippedContent root;
    // The catalog maps each tag to the ids that carry it, so what the shop can offer is itself the
    // list of one tag.
    const Dictionary tags = FileUtils::read_json("resource/data/item_catalog.json").as_dict().get("ids_by_tag", Dictionary()).as_dict();
    const Array sold = tags.get("supermarket_item_random_draw", Array()).as_array();
    for (const char* tag : CompanyData::MATERIAL_TAGS) {
        SCOPED_TRACE(tag);
        bool in_shop = false;
        // One id found in both lists is enough for a tag; the rest of its materials need not be
        // sold.
        for (const Variant& id : tags.get(tag, Array()).as_array()) in_shop = in_shop || sold.has(id);
        EXPECT_TRUE(in_shop) << "the supermarket offers some material of every tag";
    }
    Dictionary held;
    for (const String& path : ResourceLoader::list_dir("resource/job/")) {
        Ref<JobData> job = ResourceLoader::load_as<JobData>(path);
        if (job.is_null()) continue;
        for (const auto& [key, value] : job->job_context) {
            // rfind with position 0 matches only at the start of the text, so this keeps the keys
            // that begin with com_ and skips the job's other context.
            if (key.to_string().rfind("com_", 0) != 0) continue;
            SCOPED_TRACE(path);
            EXPECT_NE(value.to_string().find('V'), String::npos) << "a perk is <mask>V<value>";
            // Keys are gathered over all jobs and checked after the loop, so a perk may come from
            // any one of them.
            held[key] = true;
        }
    }
    for (const char* perk :
         {"com_talent_offset", "com_attitude_offset", "com_production_offset", "com_management_offset", "com_reputation_base"})
        EXPECT_TRUE(held.has(perk)) << perk;
}

}  // namespace
