/*
 * Draws how far a food has spoiled and keeps that current with a repeating timer. Binding and each
 * timeout read the state through update_sweep, then follow_visibility decides whether the timer
 * runs. clear_display is the way out whenever the bound pair is not a food with a slot. The
 * constructor makes the timer and the label, so a sweep can be bound before it enters the tree.
 */
#include "game/interface/food/food_sweep.h"

#include "engine/scene/timer.h"
#include "engine/ui/label.h"
#include "game/items/item_manager.h"

REGISTER_CLASS(FoodSweep);

namespace {

// A square shade of the given colour: the sweep's progress picture.
Ref<Texture> shade(int size, Color c) {
    // Four bytes a pixel: size 8 gives 8 * 8 * 4 = 256 bytes.
    std::vector<uint8_t> px(size_t(size) * size * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        // The cast cuts the fraction off: 0.25 * 255 = 63.75 becomes 63.
        px[i] = uint8_t(c.r * 255);
        px[i + 1] = uint8_t(c.g * 255);
        px[i + 2] = uint8_t(c.b * 255);
        px[i + 3] = uint8_t(c.a * 255);
    }
    return Texture::create_from_rgba(size, size, px.data(), "food_sweep_shade");
}

}  // namespace

FoodSweep::FoodSweep() {
    set_name("FoodSweep");
    fill_mode = FILL_CLOCKWISE;
    nine_patch_stretch = true;
    // Made once and shared by all sweeps.
    static const Ref<Texture> progress = shade(8, Color(0.25, 0.18, 0.12, 0.55));
    texture_progress = progress;
    set_mouse_filter(MOUSE_FILTER_IGNORE);
    auto* timer = new Timer();
    timer->set_name("RefreshTimer");
    add_child(timer);
    auto* label = new Label("FOOD_SWEEP_ROTTEN");
    label->set_name(TOOLTIP_LABEL);
    label->set_anchors_and_offsets_preset(PRESET_CENTER);
    label->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    add_child(label);
}

Timer* FoodSweep::refresh_timer() const { return get_node_as<Timer>("RefreshTimer"); }
Label* FoodSweep::tooltip_label() const { return get_node_as<Label>(TOOLTIP_LABEL); }

void FoodSweep::_ready() {
    if (Timer* t = refresh_timer()) {
        t->set_wait_time(food_sweep_refresh_interval);
        t->set_one_shot(false);
        t->connect("timeout", Callable(this, "_on_refresh_timeout"));
    }
    // The state of a sweep bound before it entered the tree stands.
    if (!has_food_context()) {
        hide();
        if (Label* l = tooltip_label()) l->hide();
    }
    // Until here _visibility_changed does nothing, so the timer cannot start before its interval
    // is set.
    started_ = true;
    follow_visibility();
}

bool FoodSweep::has_food_context() const {
    return item.is_valid() && item_slot.is_valid() && item->category_id == FoodSpoilageService::FOOD_CATEGORY &&
           item->sub_category_id == FoodSpoilageService::FOOD_SUB_CATEGORY;
}

void FoodSweep::bind_item_slot(const Ref<ItemSlot>& slot, const Ref<Item>& p_item) {
    item_slot = slot;
    item = p_item;
    if (!has_food_context()) {
        clear_display();
        return;
    }
    // Must come before follow_visibility, which starts the timer only for a visible sweep; an
    // earlier clear_display may have hidden it.
    show();
    update_sweep();
    follow_visibility();
}

void FoodSweep::clear_display() {
    if (Timer* t = refresh_timer()) t->stop();
    item = Ref<Item>();
    item_slot = Ref<ItemSlot>();
    set_value(0.0);
    set_max(0.0);
    hide();
    if (Label* l = tooltip_label()) l->hide();
}

void FoodSweep::update_sweep() {
    ItemManager* items = ItemManager::get();
    if (!items || items->_food_spoilage_service.is_null()) return;
    // A negative result leaves the rotten label as it was.
    if (items->_food_spoilage_service->update_sweep_for_slot(this, item_slot, item) < 0.0) return;
    // An emptied bar has value 0 and maximum 0, which would pass the second test alone; the first
    // keeps it from counting as rotten.
    if (Label* l = tooltip_label()) l->set_visible(get_max() > 0.0 && get_value() >= get_max());
}

void FoodSweep::on_timeout() {
    // item and item_slot are public and can have changed since the last tick.
    if (!has_food_context()) {
        clear_display();
        return;
    }
    update_sweep();
    follow_visibility();
}

void FoodSweep::_visibility_changed() {
    if (started_) follow_visibility();
}

void FoodSweep::follow_visibility() {
    Timer* t = refresh_timer();
    if (!t || !t->is_inside_tree()) return;
    if (is_visible_in_tree() && has_food_context()) {
        // A running timer is left alone, since starting it again would begin its interval anew and
        // put off the next reading.
        if (t->is_stopped()) t->start();
    } else {
        t->stop();
    }
}

void FoodSweep::bind_members(ClassBinder& b) {
    b.property("food_sweep_refresh_interval", &FoodSweep::food_sweep_refresh_interval);
    b.method("bind_item_slot", &FoodSweep::bind_item_slot);
    b.method("clear_display", &FoodSweep::clear_display);
    b.method("_on_refresh_timeout", &FoodSweep::on_timeout);
}
