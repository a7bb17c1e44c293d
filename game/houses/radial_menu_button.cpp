/*
 * Builds, opens and closes the ring of action buttons for one placed piece. show_for_entity turns
 * the provider's actions into bindings and buttons without opening anything, so it has to run
 * before a press can show a ring. From then on the index bound to a button, its place in bindings_
 * and its action belong together. A press disables the button until on_animation_finished enables
 * it again, and `active` tells which way the next press goes. While the ring is open, two timers
 * re-check requirements and close it when the time is up.
 */
#include "game/houses/radial_menu_button.h"

#include <algorithm>

#include <cmath>

#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "game/houses/radial_menu_factory.h"
#include "game/interface/hud/hud.h"
#include "game/interface/screen_overlay.h"
#include "game/interface/widget_layout.h"
#include "game/items/item.h"
#include "game/items/item_manager.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(RadialMenuButton);

namespace {

constexpr double CLOSED_SCALE = 0.5;

// Prefers the piece's own get_item; a piece without that method is looked up by its item_id. A
// null entity or an absent item manager gives a null item, for which the factory returns the
// default provider.
Ref<Item> item_of(Node* entity) {
    if (!entity) return Ref<Item>();
    if (entity->has_method("get_item")) return Ref<Item>(variant_as<Item>(entity->call("get_item")));
    ItemManager* items = ItemManager::get();
    return items ? items->get_item_ref(entity->get("item_id").to_string()) : Ref<Item>();
}

}  // namespace

const Dictionary& RadialMenuButton::action_activity_map() {
    static const Dictionary map{{"cook", "cooking"},       {"tea", "tea"},
                                {"coffee", "coffee"},      {"change_clothes", "change_clothes"},
                                {"bookshelf", "bookshelf"}, {"game", "game_play"},
                                {"watch_tv", "watch_tv"},  {"bathtub", "bathe"}};
    return map;
}

RadialMenuButton::RadialMenuButton() {
    set_name("RadialMenuButton");
    set_flat(true);
    set_focus_mode(FOCUS_NONE);
    set_mouse_filter(MOUSE_FILTER_PASS);
    auto* box = create_child<Control>(BUTTONS_NAME);
    // The box lies over the piece, so it must let the mouse through when no action button is hit.
    box->set_mouse_filter(MOUSE_FILTER_IGNORE);
    box->set_size(ACTION_BUTTON_SIZE);
    box->hide();
    buttons_ = WeakRef<Control>(box);
}

void RadialMenuButton::_ready() {
    connect("pressed", Callable(this, "_on_pressed"));
    // Makes one child timer wired to a method of this button; only a weak reference is kept,
    // because the timer belongs to the tree as a child.
    auto timer = [this](const char* name, double wait, bool one_shot, const char* method) {
        auto* t = create_child<Timer>(name);
        t->set_wait_time(wait);
        t->set_one_shot(one_shot);
        // Counts real seconds, so a changed game speed neither shortens the 7 s nor slows the
        // re-check.
        t->set_ignore_time_scale(true);
        t->connect("timeout", Callable(this, method));
        return WeakRef<Timer>(t);
    };
    auto_hide_timer_ = timer("AutoHideTimer", AUTO_HIDE_DELAY, true, "_on_auto_hide");
    refresh_timer_ = timer("RefreshTimer", REQUIREMENT_REFRESH_INTERVAL, false, "refresh_requirements");
    if (Control* box = buttons()) {
        box->hide();
        // Scaling works around the middle of the box, (75, 32) for its 150 by 64, and not around
        // its corner.
        box->set_pivot_offset(box->get_size() / 2);
    }
    // Per-frame work is needed only while the ring is open; show_menu switches it on and hide_menu
    // off.
    set_process(false);
    // The current scene may still be starting its children: the overlay is found a moment later.
    call_deferred("_setup_overlay");
}

void RadialMenuButton::setup_overlay() {
    move_into_overlay({OVERLAY_LAYER_NAME, OVERLAY_LAYER_INDEX, OVERLAY_ROOT_NAME});
}

// Centres the button box on the piece, then pushes it down by the largest overlap with a HUD card.
// The ring's area is the box grown by the radius on each side. For example, with the ring's top at
// y 40 and a card ending at y 90, the shift is 90 + 8 - 40 = 58, which puts the top at 98, 8
// pixels below the card.
void RadialMenuButton::place_buttons() {
    Control* box = buttons();
    screen_overlay::centre_on(box, this);
    if (!box || !is_inside_tree()) return;
    // The HUD is drawn above the ring: a ring that would reach under its top cards moves down.
    const Rect2 ring = box->get_global_rect().grow(radius);
    double down = 0;
    for (const Rect2& card : Hud::top_card_rects(get_tree()))
        if (ring.intersects(card)) down = std::max(down, card.end().y + RING_CLEARANCE - ring.position.y);
    if (down > 0) box->set_global_position(box->get_global_position() + Vector2(0, down));
}

// --- Building -----------------------------------------------------------------------------------

bool RadialMenuButton::requirement_disables(const ActionButtonBinding& binding) const {
    // An action without an activity has no requirement and is never greyed. Otherwise the service
    // is told whether the action is enabled now, so its answer can depend on the present state and
    // a piece at the edge of the range does not flicker.
    if (binding.activity_id.empty() || binding.action.is_null()) return false;
    return !requirements_->can_perform_activity_with_hysteresis(binding.activity_id, !binding.action->disabled)
                ->is_allowed;
}

void RadialMenuButton::clear_buttons() {
    bindings_.clear();
    widget_layout::free_children(buttons());
}

void RadialMenuButton::show_for_entity(Node* entity) {
    // Held weakly, so an open or prepared menu does not keep a removed piece alive.
    cur_entity_ = WeakRef<Node>(entity);
    const Ref<Item> item = item_of(entity);
    const Array actions = RadialMenuFactory::get_provider(item)->get_actions(Variant(item));
    std::vector<ActionButtonBinding> fresh;
    for (const Variant& v : actions) {
        Ref<FurnitureAction> action(variant_as<FurnitureAction>(v));
        if (action.is_null()) continue;
        ActionButtonBinding binding{action, {}, action_activity_map().get(action->id, "").to_string()};
        // Uses the action's own initial state as the starting point of the hysteresis; the button
        // made further down copies the result.
        action->disabled = requirement_disables(binding);
        fresh.push_back(binding);
    }

    // The old bindings go only after the new actions have been collected, and before new buttons
    // join the same box.
    clear_buttons();
    Control* box = buttons();
    if (!box) return;
    for (ActionButtonBinding& binding : fresh) {
        auto* button = dynamic_cast<Button*>(SceneRegistry::instantiate(FurnitureAction::BUTTON_SCENE));
        if (!button) continue;
        button->set_size(box->get_size());
        button->set_pivot_offset(box->get_size() / 2);
        box->add_child(button);
        button->set_position({0, 0});
        button->set_scale({1, 1});
        button->set_text(binding.action->text);
        button->add_theme_font_size_override("font_size", FurnitureAction::BUTTON_FONT_SIZE);
        button->set_disabled(binding.action->disabled);
        // The bound index is the place this binding takes two lines further down. A button that
        // fails to instantiate is skipped before this, so no gap arises: if the second of three
        // fails, the third gets index 1 and is stored in bindings_[1].
        button->connect("pressed", Callable(this, "_on_action_pressed").bind(Array{int64_t(bindings_.size())}));
        binding.button = WeakRef<Button>(button);
        bindings_.push_back(binding);
    }
    num = int64_t(bindings_.size());
    if (num == 0) box->hide();
}

void RadialMenuButton::refresh_requirements() {
    for (ActionButtonBinding& binding : bindings_) {
        const bool disabled = requirement_disables(binding);
        Button* button = binding.button.get();
        // Skips the pair only when both action and button already show the answer, so a button
        // that has drifted from its action is corrected too.
        if (binding.action->disabled == disabled && (!button || button->is_disabled() == disabled)) continue;
        binding.action->disabled = disabled;
        if (button) button->set_disabled(disabled);
    }
}

// --- Opening and closing --------------------------------------------------------------------------

Vector2 RadialMenuButton::open_offset(size_t index, size_t count) const {
    return screen_overlay::ring_offset(index, count, radius);
}

void RadialMenuButton::_on_pressed() {
    GameSystem* gs = GameSystem::get();
    Node* decor = gs ? gs->decorate_manager.get() : nullptr;
    // Decoration mode is asked before the button is disabled; returning after that would leave it
    // disabled with no animation to enable it.
    if (decor && decor->get("is_decor_mode").to_bool()) {
        Logger::info("处于装饰模式，无法使用家具菜单");
        return;
    }
    // Blocks a second press during the animation; on_animation_finished lifts it.
    set_disabled(true);
    if (active)
        hide_menu();
    else
        show_menu();
}

void RadialMenuButton::show_menu() {
    Control* box = buttons();
    if (!box || bindings_.empty()) {
        // No animation will run, so the lock set by _on_pressed has to be lifted here.
        set_disabled(false);
        return;
    }
    place_buttons();
    box->show();
    active = true;
    emit("menu_toggled", true);
    if (Timer* t = auto_hide_timer()) t->start(AUTO_HIDE_DELAY);
    bool any_requirement = false;
    for (const ActionButtonBinding& b : bindings_) any_requirement = any_requirement || !b.activity_id.empty();
    // The repeating re-check runs only if at least one action has a requirement.
    if (Timer* t = refresh_timer(); t && any_requirement) t->start(REQUIREMENT_REFRESH_INTERVAL);
    // The timer's first tick comes 0.2 s later, so the buttons are brought up to date at once.
    refresh_requirements();
    set_process(true);
    animate(true);
}

void RadialMenuButton::hide_menu() {
    if (Timer* t = auto_hide_timer()) t->stop();
    if (Timer* t = refresh_timer()) t->stop();
    // Cleared before the animation starts, since on_animation_finished hides the box only when the
    // menu is inactive; the box stays visible while it closes.
    active = false;
    emit("menu_toggled", false);
    set_process(false);
    animate(false);
}

void RadialMenuButton::animate(bool opening) {
    Control* box = buttons();
    std::vector<Control*> list;
    if (box)
        for (Node* child : box->get_children())
            if (auto* button = dynamic_cast<Control*>(child)) list.push_back(button);
    animate_ring(list, {CLOSED_SCALE, CLOSED_SCALE}, opening);
}

// Goes by `active` and not by the direction passed in, so a menu that is open by now keeps its
// box.
void RadialMenuButton::on_animation_finished(bool) {
    set_disabled(false);
    if (!active)
        if (Control* box = buttons()) box->hide();
}

void RadialMenuButton::on_action_pressed(int64_t index) {
    if (index < 0 || index >= int64_t(bindings_.size())) return;
    // The action is held by its own reference, because running it may rebuild the bindings or free
    // this button.
    const Ref<FurnitureAction> action = bindings_[size_t(index)].action;
    const ObjectID self = get_instance_id();
    if (action.is_valid()) action->run();
    // The id lookup comes first: if the action has freed this button, `active` is not read. If the
    // action has already closed the menu, it is not closed twice.
    if (ObjectDB::get_instance(self) && active) hide_menu();
}

void RadialMenuButton::bind_members(ClassBinder& b) {
    b.property("num", &RadialMenuButton::num, PROPERTY_NONE);
    b.method("show_for_entity", &RadialMenuButton::show_for_entity);
    b.method("show_menu", &RadialMenuButton::show_menu);
    b.method("refresh_requirements", &RadialMenuButton::refresh_requirements);
    b.method("_setup_overlay", &RadialMenuButton::setup_overlay);
    b.method("_on_pressed", &RadialMenuButton::_on_pressed);
    b.method("_on_action_pressed", &RadialMenuButton::on_action_pressed);
    b.signal("menu_toggled");
}

REGISTER_SCENE(RadialMenuButton::SCENE, false, [] { return static_cast<Node*>(new RadialMenuButton()); });
