#include "tools/gen_recipes.h"

#include "engine/core/file_access.h"
#include "engine/core/json.h"
#include "engine/core/print.h"
#include "game/items/crafting/crafting_recipe.h"
#include "game/simulation/services/logger.h"
#include "tools/subcommands.h"

Dictionary RecipeGenerator::build_record(const Dictionary& entry) {
    Ref<CraftingRecipe> recipe = CraftingRecipe::from_dict(entry);
    const Variant params = entry.get("crafting_params");
    Ref<CraftingParams> p = CraftingParams::from_dict(params.is_dict() ? params.as_dict() : Dictionary());
    const Variant requirements = entry.get("crafting_requirements");
    Ref<CraftingRequirements> r =
        CraftingRequirements::from_dict(requirements.is_dict() ? requirements.as_dict() : Dictionary());
    return Dictionary{{"record_type", "CraftingRecipe"},
                      {"id", recipe->id},
                      {"craft_type", recipe->craft_type},
                      {"display_name", recipe->display_name_key()},
                      {"description", entry.get("description", "").to_string()},
                      {"self_text_path", recipe->self_text_path},
                      {"sort_order", recipe->sort_order},
                      {"crafting_requirements", Dictionary{{"record_type", "CraftingRequirements"},
                                                           {"ingredients", r->ingredients},
                                                           {"facilities", r->facilities},
                                                           {"skills", r->skills},
                                                           {"gold", r->gold}}},
                      {"crafting_output", recipe->crafting_output},
                      {"output_amount", recipe->output_amount},
                      {"crafting_params", Dictionary{{"record_type", "CraftingParams"},
                                                     {"duration", p->duration},
                                                     {"base_success_rate", p->base_success_rate},
                                                     {"consume_on_fail", p->consume_on_fail},
                                                     {"proficiency_gain", p->proficiency_gain}}},
                      {"tags", recipe->tags}};
}

bool RecipeGenerator::read_table(const String& table_file, Array& entries, String& error) {
    String text;
    if (!FileAccess::read_text(table_file, text, &error)) return false;
    const Variant table = JSON::parse(text, &error);
    if (table.is_array()) {
        entries = table.as_array();
        return true;
    }
    if (table.is_dict() && table.as_dict().get("recipes").is_array()) {
        entries = table.as_dict().get("recipes").as_array();
        return true;
    }
    if (error.empty()) error = "not a list of recipes nor a map with \"recipes\"";
    return false;
}

int64_t RecipeGenerator::generate(const String& table_file, const String& out_dir) {
    Array entries;
    String error;
    if (!read_table(table_file, entries, error)) {
        Logger::error("[gen-recipes] %s: %s", table_file, error);
        return -1;
    }
    if (!FileAccess::make_dirs(out_dir)) {
        Logger::error("[gen-recipes] cannot create %s", out_dir);
        return -1;
    }
    int64_t written = 0;
    for (const Variant& value : entries) {
        const Dictionary entry = value.as_dict();
        const String id = entry.get("id", "").to_string();
        if (id.empty()) continue;
        // The id names the file: it must stay inside the folder.
        if (id.find('/') != String::npos || id.find('\\') != String::npos || id[0] == '.') {
            Logger::error("[gen-recipes] refusing recipe id '%s'", id);
            return -1;
        }
        const String file = out_dir + "/" + id + ".json";
        if (!FileAccess::replace_atomically(file, JSON::stringify(build_record(entry), "\t") + "\n", &error)) {
            Logger::error("[gen-recipes] cannot write %s: %s", file, error);
            return -1;
        }
        ++written;
    }
    print_fmt("[gen-recipes] %d recipes written to %s", written, out_dir);
    return written;
}

int run_gen_recipes(const SubcommandArgs& args) {
    if (args.size() != 3) {
        Logger::error("usage: contenttool gen-recipes FOOD_TABLE ITEM_TABLE RECIPE_DIR");
        return 2;
    }
    const bool food = RecipeGenerator::generate(args[0], args[2] + "/food") >= 0;
    const bool item = RecipeGenerator::generate(args[1], args[2] + "/item") >= 0;
    return food && item ? 0 : 1;
}
