// The recipe generators: rows to recipe records with a warning for every value a rule drops or
// changes, both tables checked before anything is written, and the committed tables rewriting
// the committed recipe records byte for byte.
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

#include "engine/core/file_access.h"
#include "engine/core/json.h"

#include "tests/tools/contenttool_run.h"

namespace {

namespace fs = std::filesystem;

// Each case works in its own subfolder of this build folder, so cases do not see each other's
// tables or records.
const String ROOT = String(LIFESIM_BINARY_DIR) + "/test-gen-recipes";

// ASSERT_TRUE returns from the enclosing function, which therefore has to be void. A failed write
// is recorded here, but the calling test goes on.
void write(const String& file, const String& text) {
    fs::create_directories(fs::path(file).parent_path());
    ASSERT_TRUE(FileAccess::write_text(file, text)) << file;
}

// A content root holding only these recipe tables (nullptr: no table).
String recipe_root(const String& name, const char* food, const char* item) {
    const String root = ROOT + "/" + name;
    // Records left by an earlier run would otherwise satisfy the file counts and the lookups in
    // recipe().
    fs::remove_all(root);
    fs::create_directories(root);
    if (food) write(root + "/scene/utils/jsons/food_recipes.json", food);
    if (item) write(root + "/scene/utils/jsons/item_recipes.json", item);
    return root;
}

Dictionary recipe(const String& root, const char* kind, const String& id) {
    return read_json_file(root + "/resource/items_data/recipes/" + kind + "/" + id + ".json").as_dict();
}

// A missing folder counts as 0, because directory_iterator would throw on it. Callers therefore
// accept both "never created" and "created but empty".
size_t files_in(const String& dir) {
    return fs::exists(dir) ? size_t(std::distance(fs::directory_iterator(dir), fs::directory_iterator())) : 0;
}

// The keys warned about a row, in order (only the logged line, not its copy on the warning channel).
std::vector<String> warned_keys(const String& output, const String& table, const String& row) {
    std::vector<String> out;
    // The words around the row keep ids apart that share a beginning: "row SP1 column " does not
    // match a line about SP11.
    const String place = table + " row " + row + " column ";
    for (size_t at = 0; (at = output.find(place, at)) != String::npos;) {
        // The line start is one past the previous newline, or 0 when the match is on the first
        // line of the output.
        const size_t start = output.rfind('\n', at) == String::npos ? 0 : output.rfind('\n', at) + 1;
        // On a last line without a newline this is npos. substr then takes the rest, and the next
        // find from npos ends the loop.
        const size_t end = output.find('\n', at);
        if (output.compare(start, 5, "[WARN") == 0) {
            const String line = output.substr(at + place.size(), end - at - place.size());
            // The key is the text up to the colon, so a line going on with "craft_type: ..." gives
            // "craft_type".
            out.push_back(line.substr(0, line.find(':')));
        }
        // Going on from the line end takes at most one key from a line.
        at = end;
    }
    return out;
}

}  // namespace

TEST(GenRecipes, RowsBecomeRecipesWithAWarningForEachDroppedOrChangedValue) {
    const String root = recipe_root("rows", R"([
        {"id": "SP1"},
        {"id": "UP", "craft_type": "ITEM"},
        {"id": "ODD", "craft_type": "dish"},
        {"id": "DUP", "display_name": "first"},
        {"id": "DUP", "display_name": "second"},
        {"id": "MIXED", "tags": ["a", 2], "crafting_requirements": {"ingredients": [{"item_id": "WP1", "quantity": 2}, "WP2"],
         "facilities": ["stove", 1], "cost": {"silver": 3}}},
        {"id": "COST_NUMBER", "sort_order": 1.5, "crafting_requirements": {"cost": 12},
         "crafting_params": {"duration": 4, "proficiency_gain": "2"}},
        3,
        {"display_name": "no id"},
        {"id": 9}
    ])", R"({"recipes": [{"id": "SP11", "crafting_output": "WP40"}, {"id": "SP12", "craft_type": "item"}]})");
    String out;
    // 256 is 1 << 8, the form in which a POSIX wait status holds exit code 1. Rows that fail do
    // not stop the others: the good rows are still written and checked below.
    ASSERT_EQ(run_contenttool("gen-recipes --content " + root, &out), 256) << out;  // three rows failed
    // The ten rows are counted by row, not by file: both DUP rows succeed, so 7 successes leave
    // six records. The failures are the bare 3, the row without an id and the row whose id is a
    // number.
    EXPECT_NE(out.find("🎉 食谱资源生成完毕！成功: 7, 失败: 3, 共计: 10"), String::npos) << out;
    // The item table has the other accepted form, an object with the rows under "recipes".
    EXPECT_NE(out.find("🎉 食谱资源生成完毕！成功: 2, 失败: 0, 共计: 2"), String::npos);
    EXPECT_NE(out.find("跳过无效的配方数据"), String::npos);
    EXPECT_NE(out.find("跳过缺少 id 的配方数据"), String::npos);

    struct Case {
        const char* kind;
        const char* id;
        // Compared as a whole list, so a missing, additional or reordered warning fails the case.
        std::vector<String> warned;
        std::function<void(const Dictionary&)> check;
    };
    const auto requirements = [](const Dictionary& r) { return r.get("crafting_requirements").as_dict(); };
    const auto params = [](const Dictionary& r) { return r.get("crafting_params").as_dict(); };
    const Case cases[] = {
        {"food", "SP1", {}, [&](const Dictionary& r) {
             // A row with nothing but an id gets these defaults without a warning: an absent key
             // is not a dropped value.
             EXPECT_EQ(r.get("craft_type"), Variant(0));
             EXPECT_EQ(r.get("display_name"), Variant(""));
             EXPECT_EQ(r.get("crafting_output"), Variant(""));
             EXPECT_EQ(r.get("output_amount"), Variant(1));
             EXPECT_EQ(r.get("tags"), Variant(Array{}));
             EXPECT_EQ(requirements(r).get("ingredients"), Variant(Array{}));
             EXPECT_EQ(requirements(r).get("gold"), Variant(0));
             EXPECT_EQ(params(r).get("duration"), Variant(0.0));
             EXPECT_EQ(params(r).get("base_success_rate"), Variant(1.0));
             EXPECT_EQ(params(r).get("consume_on_fail"), Variant(true));
             EXPECT_EQ(params(r).get("proficiency_gain"), Variant(1));
         }},
        {"food", "UP", {}, [](const Dictionary& r) { EXPECT_EQ(r.get("craft_type"), Variant(1)); }},
        {"food", "ODD", {"craft_type"}, [](const Dictionary& r) { EXPECT_EQ(r.get("craft_type"), Variant(0)); }},
        {"food", "DUP", {}, [](const Dictionary& r) { EXPECT_EQ(r.get("display_name"), Variant("second")); }},
        {"food", "MIXED",
         {"tags", "crafting_requirements.ingredients", "crafting_requirements.facilities", "crafting_requirements.cost"},
         [&](const Dictionary& r) {
             // A list loses just the entries of the wrong type: the number 2 goes from the tags,
             // the bare string "WP2" from the ingredients and the number 1 from the facilities.
             // Each list is warned about once, under its own key.
             EXPECT_EQ(r.get("tags"), Variant(Array{"a"}));
             EXPECT_EQ(requirements(r).get("ingredients"), Variant(Array{Dictionary{{"item_id", "WP1"}, {"quantity", 2}}}));
             EXPECT_EQ(requirements(r).get("facilities"), Variant(Array{"stove"}));
             // The cost object names silver but no gold, so gold stays at its default and the cost
             // key is warned about.
             EXPECT_EQ(requirements(r).get("gold"), Variant(0));
         }},
        {"food", "COST_NUMBER", {"sort_order", "crafting_requirements.cost", "crafting_params.proficiency_gain"},
         [&](const Dictionary& r) {
             // Values that can be converted are kept in changed form with a warning: 1.5 becomes 1
             // and the string "2" becomes 2. A cost of 12 is not an object, so gold falls back to
             // 0. The whole number 4 for duration is accepted silently.
             EXPECT_EQ(r.get("sort_order"), Variant(1));
             EXPECT_EQ(requirements(r).get("gold"), Variant(0));
             EXPECT_EQ(params(r).get("duration"), Variant(4.0));
             EXPECT_EQ(params(r).get("proficiency_gain"), Variant(2));
         }},
        {"item", "SP11", {}, [](const Dictionary& r) { EXPECT_EQ(r.get("craft_type"), Variant(0)); }},
        {"item", "SP12", {}, [](const Dictionary& r) { EXPECT_EQ(r.get("craft_type"), Variant(1)); }},
    };
    // The cases also fix how craft_type is read: "ITEM" and "item" both give 1, an unknown word
    // gives 0 with a warning, and an absent one gives 0 in the item table too. Of two rows with
    // the same id the later one wins, without a warning.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const Dictionary r = recipe(root, c.kind, c.id);
        // Stops at a record that was not written, before the check turns it into a list of wrong
        // values.
        ASSERT_FALSE(r.empty());
        c.check(r);
        EXPECT_EQ(warned_keys(out, String(c.kind) + "_recipes.json", c.id), c.warned) << out;
    }
    // The row with "id": 9 has no usable id to be named by, so the warning gives its position,
    // counted from 1.
    EXPECT_EQ(warned_keys(out, "food_recipes.json", "#10"), std::vector<String>{"id"});

    // A table without rows is valid in both forms: the run succeeds with zero counts, unlike the
    // unreadable tables in the next test.
    for (const char* empty : {"[]", R"({"recipes": []})"}) {
        const String r = recipe_root("empty", empty, empty);
        ASSERT_EQ(run_contenttool("gen-recipes food --content " + r, &out), 0) << out;
        EXPECT_NE(out.find("成功: 0, 失败: 0, 共计: 0"), String::npos) << out;
        EXPECT_EQ(files_in(r + "/resource/items_data/recipes/food"), 0u);
    }
}

// Both tables are read and every id checked before a record is written.
TEST(GenRecipes, AnUnreadableTableOrAnUnusableIdWritesNothing) {
    // The item table is good in each case, so the absence of item records shows that a fault in
    // the food table holds back the other table as well.
    const char* const GOOD = R"([{"id": "SP11"}])";
    struct Case {
        const char* name;
        const char* food;
        const char* message;
    };
    const Case cases[] = {
        {"missing", nullptr, "No CSV found: "},
        {"not_json", "[oops", "❌ JSON 数据格式错误，应为数组或包含 recipes 字段的对象。"},
        {"no_recipes", R"({"items": []})", "❌ JSON 数据格式错误，应为数组或包含 recipes 字段的对象。"},
        {"escape", R"([{"id": "SP1"}, {"id": "../SP2"}, {"id": "SP3"}])", "unusable id \"../SP2\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const String root = recipe_root(c.name, c.food, GOOD);
        String out;
        EXPECT_EQ(run_contenttool("gen-recipes --content " + root, &out), 256) << out;
        EXPECT_NE(out.find(c.message), String::npos) << out;
        // In the "escape" case this also covers SP1 and SP3, the usable rows on either side of the
        // bad id.
        EXPECT_EQ(files_in(root + "/resource/items_data/recipes/item"), 0u);
        EXPECT_EQ(files_in(root + "/resource/items_data/recipes/food"), 0u);
        // This is where "../SP2" would lead from the recipes/food folder.
        EXPECT_FALSE(fs::exists(root + "/resource/items_data/recipes/SP2.json"));
    }
    // An unknown table name gives 512, or 2 << 8, so it can be told apart from a run that failed
    // on its data.
    EXPECT_EQ(run_contenttool("gen-recipes soup"), 512);
}

// The committed tables make exactly the committed recipe records, in both forms of the command.
TEST(GenRecipes, CommittedTablesRewriteTheCommittedRecipesByteForByte) {
    const String content = LIFESIM_CONTENT_DIR;
    const String root = recipe_root("content", nullptr, nullptr);
    // fs::copy creates the target folder itself but not its parents.
    fs::create_directories(root + "/scene/utils");
    fs::copy(content + "/scene/utils/jsons", root + "/scene/utils/jsons", fs::copy_options::recursive);
    String out;
    ASSERT_EQ(run_contenttool("gen-recipes --content " + root, &out), 0) << out;
    // A warning here would mean that a committed table holds a value the rules drop or change.
    EXPECT_EQ(out.find("WARN"), String::npos) << out;
    const String tables = content + "/scene/utils/jsons/";
    // The form with three paths names both tables and the output folder, and puts the food and
    // item folders directly under it.
    ASSERT_EQ(run_contenttool("gen-recipes " + tables + "food_recipes.json " + tables + "item_recipes.json " + ROOT +
                              "/three"),
              0);
    for (const char* kind : {"food", "item"}) {
        const String committed = content + "/resource/items_data/recipes/" + kind;
        // The loop below walks the committed files, so a surplus generated record would show up
        // only in this count.
        EXPECT_EQ(files_in(root + "/resource/items_data/recipes/" + kind), files_in(committed));
        // Without this, an empty or missing committed folder would pass with nothing compared.
        EXPECT_GT(files_in(committed), 0u);
        for (const auto& e : fs::directory_iterator(committed)) {
            SCOPED_TRACE(e.path().string());
            String want, got, three;
            ASSERT_TRUE(FileAccess::read_text(e.path().string(), want));
            FileAccess::read_text(root + "/resource/items_data/recipes/" + kind + "/" + e.path().filename().string(), got);
            FileAccess::read_text(ROOT + "/three/" + kind + "/" + e.path().filename().string(), three);
            // The texts are compared unparsed, so key order, spacing and number format count as
            // well as the values.
            EXPECT_EQ(got, want) << "regenerate with contenttool gen-recipes";
            EXPECT_EQ(three, want);
        }
    }
}
