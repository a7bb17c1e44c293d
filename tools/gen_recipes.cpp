/*
 * Turns JSON recipe tables into one record file per recipe. The command makes pairs of table and
 * output folder, either from the built-in kinds or from three given paths, and then works in two
 * passes. open reads a table into its own Run and checks the ids; only when every table has passed
 * does write turn the rows into files. build_recipe maps a single row to a record, with JsonFields
 * supplying defaults for missing fields. A Run has to be filled by open before write gets it.
 */
#include "tools/gen_recipes.h"

#include <algorithm>

#include "engine/core/file_access.h"
#include "engine/core/paths.h"
#include "engine/core/print.h"
#include "engine/core/string_case.h"
#include "game/simulation/services/logger.h"
#include "tools/json_fields.h"
#include "tools/subcommands.h"

namespace {

const char* const TOOL = "gen-recipes";

// The object entries of a list; others are dropped with a warning.
Array objects(const JsonFields& f, const char* key) {
    Array out;
    // A missing key is an ordinary empty list and gives no warning; only a value of the wrong kind
    // does.
    if (!f.has(key)) return out;
    if (!f.value(key).is_array()) {
        f.warn(key, "expects a list of objects, got " + JsonFields::kind_of(f.value(key)) + "; taken as none");
        return out;
    }
    for (const Variant& entry : f.value(key).as_array()) {
        // The recipe gets its own copy of the entry, apart from the parsed table.
        if (entry.is_dict())
            out.push_back(entry.as_dict().duplicate(true));
        else
            f.warn(key, "the entry " + entry.stringify() + " is not an object and is dropped");
    }
    return out;
}

// A missing key means FOOD without a warning. Case does not matter: "Item" is lowered to "item"
// and matches. A value that is not text becomes an empty string, matches neither name, and so is
// warned about and read as FOOD.
int64_t craft_type(const JsonFields& f) {
    if (!f.has("craft_type")) return CraftingEnums::FOOD;
    const Variant v = f.value("craft_type");
    const String type = v.is_string() ? ascii_lower(v.as_string()) : String();
    if (type == "item") return CraftingEnums::ITEM;
    if (type != "food") f.warn("craft_type", v.stringify() + " is no craft type; read as FOOD");
    return CraftingEnums::FOOD;
}

}  // namespace

const std::vector<RecipeGeneratorKind>& RecipeGenerator::KINDS() {
    // Built once on first use and kept until the program ends, so the pointers that find returns
    // stay valid.
    static const std::vector<RecipeGeneratorKind> kinds{
        {"create_food_recipe_tres", "food", "scene/utils/jsons/food_recipes.json", "resource/items_data/recipes/food"},
        {"create_item_recipe_tres", "item", "scene/utils/jsons/item_recipes.json", "resource/items_data/recipes/item"},
    };
    return kinds;
}

// Matches the short kind or the script name exactly, case included. Null means no match, which
// run_gen_recipes uses as a yes-or-no test.
const RecipeGeneratorKind* RecipeGenerator::find(const String& name) {
    for (const RecipeGeneratorKind& k : KINDS())
        if (name == k.kind || name == k.script) return &k;
    return nullptr;
}

// There is no failure result: any dictionary gives a recipe, with defaults where fields are
// missing. Deciding whether the row is fit to be written is left to open and write.
Ref<CraftingRecipe> RecipeGenerator::build_recipe(const String& id, const Dictionary& row) {
    const JsonFields f(row);
    Ref<CraftingRecipe> recipe = Ref<CraftingRecipe>::make();
    recipe->id = id;
    recipe->set_display_name(f.text("display_name"));
    recipe->set_description(f.text("description"));
    recipe->self_text_path = f.text("self_text_path");
    recipe->sort_order = f.whole("sort_order", 0);
    recipe->craft_type = craft_type(f);
    recipe->crafting_output = f.text("crafting_output");
    recipe->output_amount = f.whole("output_amount", 1);
    recipe->tags = f.texts("tags");

    // The second argument carries the parent's name, so that a nested field can be told apart in a
    // warning: gold inside cost is "crafting_requirements.cost.gold".
    const JsonFields r(f.object("crafting_requirements"), "crafting_requirements.");
    Ref<CraftingRequirements> requirements = Ref<CraftingRequirements>::make();
    requirements->ingredients = objects(r, "ingredients");
    requirements->facilities = r.texts("facilities");
    requirements->skills = r.texts("skills");
    const JsonFields cost(r.object("cost"), "crafting_requirements.cost.");
    requirements->gold = cost.whole("gold", 0);
    // Limited to a cost that is an object but lacks gold. A row with no cost at all also gets gold
    // 0, without a warning from this line.
    if (r.has("cost") && r.value("cost").is_dict() && !cost.has("gold"))
        r.warn("cost", "has no \"gold\"; gold 0");
    recipe->crafting_requirements = requirements;

    const JsonFields p(f.object("crafting_params"), "crafting_params.");
    Ref<CraftingParams> params = Ref<CraftingParams>::make();
    // A row without crafting_params gets duration 0, success rate 1.0, consumption on failure and
    // a proficiency gain of 1.
    params->duration = p.real("duration", 0.0);
    params->base_success_rate = p.real("base_success_rate", 1.0);
    params->consume_on_fail = p.flag("consume_on_fail", true);
    params->proficiency_gain = p.whole("proficiency_gain", 1);
    recipe->crafting_params = params;
    return recipe;
}

bool RecipeGenerator::open(const String& table_file, const String& out_dir, Run& run) {
    run.out_dir = out_dir;
    print_line("📖 开始读取食谱 JSON 文件: " + table_file);
    switch (generator_common::read_json_table(table_file, TOOL, "recipes", run.table)) {
        case generator_common::JsonTableRead::OK:
            break;
        case generator_common::JsonTableRead::UNREADABLE:
            Logger::error("❌ 无法打开 JSON 文件: %s", table_file);
            return false;
        case generator_common::JsonTableRead::MALFORMED:
            Logger::error("❌ JSON 数据格式错误，应为数组或包含 recipes 字段的对象。");
            return false;
    }
    // An id names a file: one that cannot refuses the table before anything is written.
    bool usable = true;
    // The loop goes on after a bad id, so one run reports all of them. Ids that are not text are
    // let through here; write skips those rows and counts them as failures.
    for (size_t i = 0; i < run.table.rows.size(); ++i) {
        const Variant id = run.table.rows[i].as_dict().get("id");
        if (!id.is_string() || generator_common::usable_id(id.as_string())) continue;
        generator_common::RowScope scope(run.table, i);
        generator_common::report_unusable_id(TOOL, "", id.as_string());
        usable = false;
    }
    return usable;
}

// Expects a Run that open has accepted, because text ids are joined into file names here without a
// second check. A bad row or a failed save does not stop the loop; it only makes the final result
// false.
bool RecipeGenerator::write(const Run& run) {
    if (!FileAccess::dir_exists(run.out_dir)) {
        FileAccess::make_dirs(run.out_dir);
        print_line("已创建目录: " + run.out_dir);
    }
    int64_t successes = 0, failures = 0;
    for (size_t i = 0; i < run.table.rows.size(); ++i) {
        generator_common::RowScope scope(run.table, i);
        const Variant row = run.table.rows[i];
        if (!row.is_dict()) {
            Logger::warn("跳过无效的配方数据");
            generator_common::warn_cell("id", JsonFields::kind_of(row) + " is no recipe row; skipped");
            ++failures;
            continue;
        }
        const Dictionary data = row.as_dict();
        // A missing id and an id of the wrong kind are told apart so that each gets its own
        // message.
        if (!data.has("id")) {
            Logger::warn("跳过缺少 id 的配方数据");
            ++failures;
            continue;
        }
        const Variant id = data.get("id");
        if (!id.is_string()) {
            generator_common::warn_cell("id", "expects a text, got " + JsonFields::kind_of(id) + "; row skipped");
            ++failures;
            continue;
        }
        Ref<CraftingRecipe> recipe = build_recipe(id.as_string(), data);
        // The path is the bare id, not the file path built on the next line.
        recipe->set_path(id.as_string());
        const String file = run.out_dir + "/" + id.as_string() + ".json";
        String error;
        if (generator_common::write_record(*recipe, file, &error)) {
            print_line("✅ 已生成配方资源: " + file);
            ++successes;
        } else {
            Logger::warn("保存失败: %s (错误码: %s)", file, error);
            ++failures;
        }
    }
    // Each row raises exactly one of the two counters, so they add up to the total: 10 rows with
    // one lacking an id give 9, 1 and 10, and the result is false.
    print_fmt("🎉 食谱资源生成完毕！成功: %d, 失败: %d, 共计: %d", successes, failures, int64_t(run.table.rows.size()));
    return failures == 0;
}

bool RecipeGenerator::run(const RecipeGeneratorKind& kind) {
    Run run;
    // && keeps write from running on a table that open refused.
    return open(Paths::content_path(kind.table), Paths::content_path(kind.out_dir), run) && write(run);
}

int run_gen_recipes(const SubcommandArgs& args) {
    const char* const USAGE =
        "usage: contenttool gen-recipes [--content DIR] [food|item] | gen-recipes FOOD_TABLE ITEM_TABLE RECIPE_DIR";
    // (table file, records folder) pairs
    std::vector<std::pair<String, String>> jobs;
    std::vector<String> words;
    for (size_t i = 0; i < args.size(); ++i) {
        // Taken out in a pass of its own, so the content root is set before any table path is
        // resolved below, wherever the flag stands.
        if (args[i] == "--content" && i + 1 < args.size())
            Paths::set_content_root(args[++i]);
        else
            words.push_back(args[i]);
    }
    // all_of is true for an empty list, so a call without words counts as naming kinds and selects
    // both.
    const bool kinds = std::all_of(words.begin(), words.end(), [](const String& w) { return RecipeGenerator::find(w); });
    if (kinds) {
        // Walking KINDS instead of the words gives a fixed order and one job per kind, even when
        // "food" and its script name are both given.
        for (const RecipeGeneratorKind& k : RecipeGenerator::KINDS())
            if (words.empty() || std::count(words.begin(), words.end(), k.kind) ||
                std::count(words.begin(), words.end(), k.script))
                jobs.push_back({Paths::content_path(k.table), Paths::content_path(k.out_dir)});
    } else if (words.size() == 3) {
        // Reached when at least one word is no kind. The third word is the parent folder: "out"
        // gives "out/food" and "out/item".
        jobs = {{words[0], words[2] + "/food"}, {words[1], words[2] + "/item"}};
    } else {
        Logger::error(USAGE);
        return 2;
    }
    // Both tables are read before anything is written.
    std::vector<RecipeGenerator::Run> runs(jobs.size());
    bool ok = true;
    // open stands left of && so that the second table is read and its problems reported even when
    // the first has failed.
    for (size_t i = 0; i < jobs.size(); ++i) ok = RecipeGenerator::open(jobs[i].first, jobs[i].second, runs[i]) && ok;
    if (!ok) {
        Logger::error("[%s] a table could not be read; nothing written", TOOL);
        return 1;
    }
    // The same order matters here: a failure in one table must not keep the other from being
    // written.
    for (const RecipeGenerator::Run& run : runs) ok = RecipeGenerator::write(run) && ok;
    return ok ? 0 : 1;
}
