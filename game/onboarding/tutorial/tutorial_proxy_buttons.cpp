/*
 * Turns a press on a tutorial button into the matching action of the real interface. The _pressed
 * overrides look up the real nodes at the moment of the press; a failed lookup logs an error and
 * ends the press. Two proxies drop their step's signal wiring in _ready and call complete_step()
 * only after their action went through, while the others leave completion to the wired signal.
 * MoveHereButton stands apart: it presses nothing and forwards input events to the player.
 */
#include "game/onboarding/tutorial/tutorial_proxy_buttons.h"

#include "engine/runtime/dialogue_runtime.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/texture_button.h"
#include "game/characters/player.h"
#include "game/items/item.h"
#include "game/items/item_manager.h"
#include "game/onboarding/tutorial/tutorial_generic_steps.h"
#include "game/onboarding/tutorial/tutorial_step.h"
#include "game/simulation/menu/main_menu.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/transition_manager.h"

REGISTER_CLASS(TutorialProxyButton);
REGISTER_CLASS(TutorialCook02);
REGISTER_CLASS(TutorialCook03);
REGISTER_CLASS(TutorialCook08);
REGISTER_CLASS(TutorialCook09);
REGISTER_CLASS(TutorialCook11);
REGISTER_CLASS(TutorialCraft02);
REGISTER_CLASS(TutoralShop22);
REGISTER_CLASS(TutorialSmallshop09);
REGISTER_CLASS(MoveHereButton);

namespace {

// The step root the proxy sits in: its nearest step ancestor.
TutorialStep* step_root_of(const Node* n) {
    // The walk is needed because the step scenes put the button several containers below the root,
    // inside the card's button row. It starts at the parent, so a node never counts as its own
    // step.
    for (Node* p = n ? n->get_parent() : nullptr; p; p = p->get_parent())
        if (auto* step = dynamic_cast<TutorialStep*>(p)) return step;
    return nullptr;
}

bool carries_coffee(const Variant& item) {
    auto* record = dynamic_cast<Item*>(item.as_object());
    return record && record->tags.has("coffee");
}

// One frame after the press: the recipe card of the cooking panel pressed. Runs on the panel,
// which outlives the step panel that asked for it.
Task select_recipe_next_frame(ObjectID panel_id, String recipe_id) {
    co_await next_frame();
    // The panel is resolved again from its ID after the wait, since it may be freed during that
    // frame and a raw pointer kept across the suspension would then dangle.
    auto* panel = dynamic_cast<Node*>(ObjectDB::get_instance(panel_id));
    if (!panel) co_return;
    Node* grid = panel->find_child("GFoodRecipe", true);
    if (!grid) {
        Logger::error("tutorial_cook_03: 未找到 %s，无法选中配方 %s", "GFoodRecipe", recipe_id);
        co_return;
    }
    for (Node* c : grid->get_children()) {
        auto* card = dynamic_cast<BaseButton*>(c);
        // Only direct children of the grid are examined. A child that is no button, or whose
        // recipe is no object, is passed over; the first card whose record has the wanted id is
        // pressed and ends the search.
        const Variant recipe = card ? card->get("recipe") : Variant();
        Object* record = recipe.as_object();
        if (card && record && record->get("id").to_string() == recipe_id) {
            card->set_pressed(true);
            co_return;
        }
    }
    Logger::error("tutorial_cook_03: 未找到配方 %s", recipe_id);
}

}  // namespace

// ---- base --------------------------------------------------------------------------------------

Node* TutorialProxyButton::find_in_world(const String& name) const {
    SceneTree* tree = get_tree();
    Node* root = tree ? tree->get_current_scene() : nullptr;
    if (!root) return nullptr;
    // The root's own name is compared first, so a name borne by the scene root yields the root
    // even when a descendant shares it.
    return root->get_name() == name ? root : root->find_child(name, true);
}

bool TutorialProxyButton::press_real_button(const String& step, const String& name) const {
    auto* button = dynamic_cast<BaseButton*>(find_in_world(name));
    if (!button) {
        Logger::error("%s: 未找到 %s", step, name);
        return false;
    }
    button->press();
    return true;
}

void TutorialProxyButton::unwire_from_step_root() {
    if (TutorialStep* root = step_root_of(this)) {
        // A connection is identified by object and method name, so this must name the same root
        // and method that the step scene connected. The is_connected test lets a button that was
        // not wired pass through unchanged.
        const Callable wired(root, "_on_step_button_pressed");
        if (is_connected("pressed", wired)) disconnect("pressed", wired);
    }
}

bool TutorialProxyButton::complete_step(const String& step) {
    TutorialStep* root = step_root_of(this);
    if (!root) {
        Logger::error("%s: 未找到教程步骤根节点，无法进入下一步", step);
        return false;
    }
    if (!root->has_method("_on_step_button_pressed")) {
        Logger::error("%s: 教程步骤根节点缺少方法 %s", step, "_on_step_button_pressed");
        return false;
    }
    // The bound method is virtual, so the call reaches the override of the actual root: in
    // TutorialStepButtonPress that is complete(), in the base class it does nothing.
    root->call("_on_step_button_pressed");
    return true;
}

// ---- the proxies -------------------------------------------------------------------------------

void TutorialCook02::_pressed() { press_real_button("tutorial_cook_02", "cook_button"); }

void TutorialCook03::_pressed() {
    auto* cook = dynamic_cast<BaseButton*>(find_in_world("cook_button"));
    if (!cook) {
        Logger::error("tutorial_cook_03: 未找到 cook_button，无法打开烹饪界面");
        return;
    }
    // The press comes before the panel lookup, so a panel that the press itself brings into the
    // tree is found too.
    cook->press();
    Node* panel = find_in_world("FoodCrafting");
    if (!panel) {
        Logger::error("tutorial_cook_03: 未找到 %s", "FoodCrafting");
        return;
    }
    // Both arguments are held by value in the coroutine's frame, so nothing there refers back to
    // this button, which may be gone by the next frame.
    start_task(panel, select_recipe_next_frame(panel->get_instance_id(), RECIPE_ID));
}

// The scene connects the press while it builds the step, before the step enters the tree, so the
// connection already exists here. Left in place, it would end the step even when the press below
// fails.
void TutorialCook08::_ready() { unwire_from_step_root(); }

void TutorialCook08::_pressed() {
    Node* panel = find_in_world("FoodCrafting");
    if (!panel) {
        Logger::error("tutorial_cook_08: 未找到 FoodCrafting，无法关闭烹饪界面");
        return;
    }
    if (!panel->has_method(CLOSE_METHOD)) {
        Logger::error("tutorial_cook_08: FoodCrafting 缺少关闭方法 %s", CLOSE_METHOD);
        return;
    }
    panel->call(CLOSE_METHOD);
    // Reached only after the close method was called; the early returns above leave the step open,
    // so the player can press again.
    complete_step("tutorial_cook_08");
}

void TutorialCook09::_pressed() { press_real_button("tutorial_cook_09", "eat_food_button"); }

void TutorialCook11::_ready() { unwire_from_step_root(); }

void TutorialCook11::_pressed() {
    auto* food = dynamic_cast<Control*>(find_in_world("UiFood"));
    if (!food || !food->is_visible()) {
        if (food) Logger::error("tutorial_cook_11: UiFood 未打开");
        Logger::error("tutorial_cook_11: 未找到 UiFood，无法食用咖啡");
        return;
    }
    const Variant selected = food->get("_selected_entry");
    if (!selected.is_dict()) {
        Logger::error("tutorial_cook_11: UiFood._selected_entry 不是 Dictionary");
        Logger::error("tutorial_cook_11: 当前未选中食物，无法食用咖啡");
        return;
    }
    const Dictionary entry = selected.as_dict();
    if (entry.empty()) {
        Logger::error("tutorial_cook_11: 当前未选中食物，无法食用咖啡");
        return;
    }
    if (!carries_coffee(entry.get("item", Variant()))) {
        Logger::error("tutorial_cook_11: 当前选中食物不是咖啡");
        return;
    }
    ItemManager* items = ItemManager::get();
    // The item's id and properties are read before eating, because both counts must ask for the
    // same item while eating may change the selection.
    const String id = entry.get("item_id", "").to_string();
    const Dictionary props = entry.get("custom_properties", Dictionary()).as_dict();
    const int64_t before = items ? items->get_item_count(id, props) : 0;
    if (!food->has_method(EAT_METHOD)) {
        Logger::error("tutorial_cook_11: UiFood 缺少方法 %s", EAT_METHOD);
        return;
    }
    food->call(EAT_METHOD);
    const int64_t after = items ? items->get_item_count(id, props) : 0;
    // Success is judged by the stock, not by a result of the call: 3 before and 2 after completes
    // the step, 3 and 3 leaves it open. Without an ItemManager both counts are 0, and the step
    // stays open as well.
    if (after >= before) {
        Logger::info("tutorial_cook_11: 咖啡未成功食用");
        return;
    }
    complete_step("tutorial_cook_11");
}

void TutorialCraft02::_pressed() { press_real_button("tutorial_craft_02", "craft_button"); }

void TutoralShop22::_pressed() {
    SceneTree* tree = get_tree();
    Node* ui = tree ? tree->get_first_node_in_group(MAIN_UI_GROUP) : nullptr;
    if (!ui) {
        Logger::error("MainUI not found in group: %s", MAIN_UI_GROUP);
        return;
    }
    if (!ui->has_method(METHOD)) {
        Logger::error("MainUI missing method: %s", METHOD);
        return;
    }
    // BUTTON_PATH is resolved from the menu node, not from the main interface, so moving the menu
    // affects only MENU_PATH.
    Node* menu = ui->get_node_or_null(NodePath(MENU_PATH));
    auto* button = menu ? dynamic_cast<TextureButton*>(menu->get_node_or_null(NodePath(BUTTON_PATH))) : nullptr;
    if (!button) {
        Logger::error("Replacement button not found at: %s/%s", MENU_PATH, BUTTON_PATH);
        return;
    }
    // The handler is called directly with the placement button as its argument; the button itself
    // is not pressed. Two steps use this proxy, one to turn placement on and one to turn it off,
    // and it keeps no record of the mode.
    ui->call(METHOD, Array{Variant(static_cast<Object*>(button))});
}

void TutorialSmallshop09::reset_tutorial_state(SceneTree* tree) {
    MainMenu::reset_game_state(tree);
    if (DialogueRuntime* dialogue = DialogueRuntime::get()) dialogue->end();
}

void TutorialSmallshop09::_pressed() {
    // The tree is fetched first, so the reset still gets it if starting the transition takes this
    // button out of the tree. The reset also runs when there is no TransitionManager.
    SceneTree* tree = get_tree();
    if (TransitionManager* tm = TransitionManager::get()) tm->start_transition(MENU_SCENE);
    reset_tutorial_state(tree);
}

// What the interface leaves reaches the player by itself: a tap is never taken twice.
void MoveHereButton::_input(const InputEvent& event) {
    Player* player = Player::current();
    if (player && gui_takes_pointer(event)) player->consume_input_event(event);
}
