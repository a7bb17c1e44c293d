/*
 * Scans a folder tree once, in the constructor, and keeps each recipe it can load in a map from id
 * to recipe. The lookups and lists read that map, so a file added later isn't seen. Ids come from
 * the records themselves and not from the file names.
 */
#include "game/items/crafting/crafting_recipe_db.h"

#include "engine/core/file_access.h"
#include "engine/core/paths.h"
#include "engine/core/print.h"

REGISTER_CLASS(CraftingRecipeDB);

namespace {
constexpr const char* RECORD_EXTENSION = ".json";

// The size test comes first because the subtraction is unsigned and would wrap for a name shorter
// than the tail.
bool ends_with(const String& s, const String& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

CraftingRecipeDB::CraftingRecipeDB(const String& root) { load_folder(root); }

void CraftingRecipeDB::load_folder(const String& folder) {
    for (const String& name : FileAccess::list_dir(Paths::content_path(folder), true)) {
        if (name.empty() || name[0] == '.') continue;
        const String path = folder + "/" + name;
        // A name without a dot is taken for a folder, so a sub-folder called "v1.2" would not be
        // scanned.
        if (name.find('.') == String::npos) {
            load_folder(path);
            continue;
        }
        if (!ends_with(name, RECORD_EXTENSION)) continue;
        // The loader gets the path without its extension: "root/soup.json" has 14 characters, and
        // dropping 5 leaves "root/soup".
        const String record = path.substr(0, path.size() - std::char_traits<char>::length(RECORD_EXTENSION));
        Ref<CraftingRecipe> recipe;
        if (Ref<Resource> loaded = ResourceLoader::load(record)) recipe = loaded.cast<CraftingRecipe>();
        // Null covers both a failed load and a resource of another type. Skipping it keeps one bad
        // record from ending the scan.
        if (!recipe) {
            print_error(format("[CraftingRecipeDB] 配方资源加载失败或类型不符: %s", record));
            continue;
        }
        // A later record of the same id replaces the earlier one in its place.
        by_id[recipe->id] = recipe;
    }
}

std::vector<Ref<CraftingRecipe>> CraftingRecipeDB::get_all_recipes() const {
    std::vector<Ref<CraftingRecipe>> out;
    for (const auto& [id, recipe] : by_id) out.push_back(Ref<CraftingRecipe>(recipe));
    return out;
}

std::vector<Ref<CraftingRecipe>> CraftingRecipeDB::get_recipes_by_type(int64_t type) const {
    std::vector<Ref<CraftingRecipe>> out;
    for (const Ref<CraftingRecipe>& recipe : get_all_recipes())
        if (recipe->craft_type == type) out.push_back(recipe);
    return out;
}

Ref<CraftingRecipe> CraftingRecipeDB::get_recipe(const String& recipe_id) const {
    return Ref<CraftingRecipe>(by_id.get(recipe_id));
}

String CraftingRecipeDB::to_string() const { return format("CraftingRecipeDB with %d recipes", size()); }

void CraftingRecipeDB::bind_members(ClassBinder& b) {
    b.property("by_id", &CraftingRecipeDB::by_id, PROPERTY_READ_ONLY);
    b.method("get_recipe", &CraftingRecipeDB::get_recipe);
    b.method("has_recipe", &CraftingRecipeDB::has_recipe);
    b.method("to_string", &CraftingRecipeDB::to_string);
}
