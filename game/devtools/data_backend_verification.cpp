/*
 * Fills one item and one recipe with known values, passes each through a conversion function given
 * by the caller, and compares chosen entries of the resulting dictionary with what was put in. A
 * check stops at its first mismatch through unmet(), which logs the message and yields the false
 * that the check returns. run() supplies the records' own to_dict and joins the two results, and
 * the VerifyDataBackend node turns that into the process exit code when its scene starts.
 */
#include "game/devtools/data_backend_verification.h"

#include "engine/core/print.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"

namespace {

const char* const ICON_PATH = "res://resource/pictureRes/item/64/test_icon.png";

// An unmet expectation: the error with its message, false.
bool unmet(const char* message) {
    // Starting with a String makes + join text; two plain char pointers cannot be added.
    print_error(String("Assertion failed (") + message + ")");
    return false;
}

}  // namespace

bool DataBackendVerification::check_item(const ItemForm& to_dict) {
    print_line("Testing Item Serialization...");
    Ref<Item> item = Ref<Item>::make();
    item->id = "test_item";
    item->set_display_name("Test Item");
    item->set_description("A test item");
    // A new properties object is attached first because the next two lines write through it; the
    // icon below follows the same order.
    item->properties = Ref<ItemProperties>::make();
    item->properties->max_stack = 10;
    item->properties->price = 100;
    item->tags = Array{"test", "debug"};
    item->icon = Ref<UiIcon>::make();
    item->icon->type = UiIcon::LOCAL;
    item->icon->path = ICON_PATH;
    const Dictionary d = to_dict(*item);
    if (d.get("id") != Variant("test_item")) return unmet("Item ID mismatch");
    if (d.get("display_name") != Variant("Test Item")) return unmet("Item Name mismatch");
    if (d.get("properties").as_dict().get("max_stack") != Variant(10)) return unmet("Item Max Stack mismatch");
    if (d.get("tags").as_array().size() != 2) return unmet("Item Tags size mismatch");
    if (d.get("icon").as_dict().get("path") != Variant(ICON_PATH)) return unmet("Item Icon Path mismatch");
    print_line("Item Serialization Passed.");
    return true;
}

bool DataBackendVerification::check_recipe(const RecipeForm& to_dict) {
    print_line("Testing Recipe Serialization...");
    Ref<CraftingRecipe> recipe = Ref<CraftingRecipe>::make();
    recipe->id = "test_recipe";
    recipe->craft_type = CraftingEnums::FOOD;
    recipe->set_display_name("Test Recipe");
    recipe->crafting_output = "test_item";
    recipe->crafting_requirements = Ref<CraftingRequirements>::make();
    recipe->crafting_requirements->ingredients = Array{Dictionary{{"item_id", "ingredient_1"}, {"quantity", 1}}};
    recipe->crafting_params = Ref<CraftingParams>::make();
    recipe->crafting_params->duration = 10.0;
    const Dictionary d = to_dict(*recipe);
    if (d.get("id") != Variant("test_recipe")) return unmet("Recipe ID mismatch");
    // The type goes in as the enum value FOOD and must come out as the text "food", so this pins
    // the enum's written form.
    if (d.get("craft_type") != Variant("food")) return unmet("Recipe Type mismatch");
    const Array ingredients = d.get("crafting_requirements").as_dict().get("ingredients").as_array();
    // The empty test comes first so that element 0 is not read from an empty list.
    if (ingredients.empty() || ingredients[0].as_dict().get("item_id") != Variant("ingredient_1"))
        return unmet("Recipe Ingredient mismatch");
    if (d.get("crafting_params").as_dict().get("duration") != Variant(10.0)) return unmet("Recipe Duration mismatch");
    print_line("Recipe Serialization Passed.");
    return true;
}

bool DataBackendVerification::run() {
    print_line("Starting Data Backend Verification...");
    // Both results are stored before they are joined with &&, so the recipe check still runs and
    // prints after a failed item check.
    const bool item = check_item([](const Item& i) { return i.to_dict(); });
    const bool recipe = check_recipe([](const CraftingRecipe& r) { return r.to_dict(); });
    print_line("Verification Complete.");
    return item && recipe;
}

class VerifyDataBackend : public Node {
    OBJ_CLASS(VerifyDataBackend, Node)

public:
    void _ready() override {
        const bool ok = DataBackendVerification::run();
        if (SceneTree* tree = get_tree()) tree->quit(ok ? 0 : 1);
    }
    static void bind_members(ClassBinder&) {}
};

REGISTER_CLASS(VerifyDataBackend);

REGISTER_SCENE("res://scene/tools/game_data_editor/verify_data_backend", false, [] {
    auto* node = new VerifyDataBackend();
    node->set_name("VerifyDataBackend");
    return node;
});
