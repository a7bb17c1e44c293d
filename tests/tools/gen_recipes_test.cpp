#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "engine/core/file_access.h"
#include "engine/core/json.h"

#include "tests/tools/contenttool_run.h"

namespace {
const String OUT = String(LIFESIM_BINARY_DIR) + "/test-gen-recipes";
const String TABLES = String(LIFESIM_CONTENT_DIR) + "/scene/utils/jsons";

Variant read_json(const String& file) {
    String text, error;
    EXPECT_TRUE(FileAccess::read_text(file, text, &error)) << file << ": " << error;
    return JSON::parse(text, &error);
}
}  // namespace

// The committed recipe records are what the committed tables make.
TEST(GenRecipes, ContentRecipesMatchTheRecipeTables) {
    std::filesystem::remove_all(OUT);
    const int rc =
        run_contenttool("gen-recipes " + TABLES + "/food_recipes.json " + TABLES + "/item_recipes.json " + OUT);
    ASSERT_NE(rc, -1) << "contenttool not built";
    ASSERT_EQ(rc, 0);
    int files = 0;
    for (const char* kind : {"food", "item"})
        for (const String& name : FileAccess::list_dir(OUT + "/" + kind)) {
            SCOPED_TRACE(name);
            ++files;
            const String committed = String(LIFESIM_CONTENT_DIR) + "/resource/items_data/recipes/" + kind + "/" + name;
            EXPECT_EQ(read_json(OUT + "/" + kind + "/" + name), read_json(committed));
        }
    EXPECT_GT(files, 0);
}

TEST(GenRecipes, TablesAreAListOrAMapAndIdsStayInTheFolder) {
    std::filesystem::remove_all(OUT);
    std::filesystem::create_directories(OUT);
    const String list = OUT + "/list.json", map = OUT + "/map.json", bad = OUT + "/bad.json",
                 escape = OUT + "/escape.json";
    ASSERT_TRUE(FileAccess::write_text(list, R"([{"id": "SP90", "craft_type": "ITEM"}, {"display_name": "no id"}])"));
    ASSERT_TRUE(FileAccess::write_text(
        map, R"({"recipes": [{"id": "SP91", "crafting_requirements": {"cost": {"gold": 3}}}]})"));
    ASSERT_TRUE(FileAccess::write_text(bad, R"({"id": "SP92"})"));
    ASSERT_TRUE(FileAccess::write_text(escape, R"([{"id": "../SP93"}])"));
    ASSERT_EQ(run_contenttool("gen-recipes " + map + " " + list + " " + OUT + "/out"), 0);
    const Dictionary item = read_json(OUT + "/out/item/SP90.json").as_dict();
    EXPECT_EQ(item.get("craft_type"), Variant(1));
    // Parameters default to a certain success when the table gives none.
    EXPECT_EQ(item.get("crafting_params").as_dict().get("base_success_rate"), Variant(1.0));
    EXPECT_EQ(read_json(OUT + "/out/food/SP91.json").as_dict().get("crafting_requirements").as_dict().get("gold"),
              Variant(3));
    EXPECT_EQ(FileAccess::list_dir(OUT + "/out/item").size(), 1u);
    EXPECT_NE(run_contenttool("gen-recipes " + bad + " " + list + " " + OUT + "/out2"), 0);
    EXPECT_NE(run_contenttool("gen-recipes " + escape + " " + list + " " + OUT + "/out3"), 0);
    EXPECT_FALSE(FileAccess::exists(OUT + "/out3/SP93.json"));
    EXPECT_NE(run_contenttool("gen-recipes " + map), 0);
}
