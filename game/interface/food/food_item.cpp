/*
 * Shows one food and turns a tap on it into a signal. set_data fills the picture, label and sweep,
 * and set_selected switches the look; they share selected_, so new data does not recolour a
 * selected label. A tap changes no selection here: it emits the key, and the listening panel calls
 * set_selected back. The accessors find the parts by the names the builder at the end gives them,
 * and callers check them for null.
 */
#include "game/interface/food/food_item.h"

#include "engine/audio/audio_stream.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/style_box_flat.h"
#include "engine/ui/texture_rect.h"
#include "game/interface/food/food_sweep.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"
#include "game/items/crafting/crafting_enums.h"
#include "game/items/crafting/food_quality_display_helper.h"
#include "game/simulation/services/sound_manager.h"
#include "game/simulation/services/touch_tooltip_manager.h"

REGISTER_CLASS(FoodItem);

using widget_layout::part;

namespace {

// Built at the first call and shared by all entries, so a change to this object would show on
// every selected one.
const Ref<StyleBoxFlat>& selected_style() {
    static const Ref<StyleBoxFlat> style =
        StyleBoxFlat::make_flat(Color::from_html("#f3d49b"), 24, 1, Color::from_html("#9e6b2c"), 8, 8);
    return style;
}

}  // namespace

FoodItem::FoodItem() { set_name("FoodItem"); }

TextureRect* FoodItem::picture() const { return get_node_as<TextureRect>("Column/Picture"); }
Label* FoodItem::label() const { return get_node_as<Label>("Column/Strip/Label"); }
FoodSweep* FoodItem::sweep() const { return get_node_as<FoodSweep>("Column/Picture/FoodSweep"); }

void FoodItem::_ready() {
    // The sound is looked up once, so a path changed after this has no effect. An empty or missing
    // path leaves the sound null and taps silent.
    if (!pressed_sfx_path.empty() && ResourceLoader::exists(pressed_sfx_path))
        pressed_sfx_ = ResourceLoader::load_as<AudioStream>(pressed_sfx_path);
}

Color FoodItem::quality_color() const {
    // Food that carries no quality value is coloured as normal quality.
    const int64_t quality = FoodQualityDisplayHelper::extract_quality(custom_properties);
    return CraftingEnums::get_quality_color(quality == FoodQualityDisplayHelper::QUALITY_UNSET ? CraftingEnums::NORMAL
                                                                                               : quality);
}

void FoodItem::set_data(const String& key, const Ref<Item>& p_item, const Ref<ItemSlot>& slot, int64_t p_quantity,
                        const Dictionary& p_custom_properties) {
    entry_key = key;
    item = p_item;
    item_slot = slot;
    quantity = p_quantity;
    // Later changes to the slot's properties do not reach this copy; the entry shows them when
    // set_data runs again.
    custom_properties = p_custom_properties.duplicate(true);
    TextureRect* pic = picture();
    Label* text = label();
    FoodSweep* s = sweep();
    // Without an item the entry turns into a placeholder: default picture, no name and no sweep.
    // The fields above keep what was passed.
    if (item.is_null()) {
        if (pic) pic->set_texture(TextureCache::load(DEFAULT_PICTURE));
        if (text) text->set_text("");
        if (s) s->clear_display();
        return;
    }
    if (pic) pic->set_texture(item->icon.is_valid() ? item->icon->load_texture() : TextureCache::load(DEFAULT_PICTURE));
    if (text) {
        // The label does not translate by itself, so the name is translated here before the count
        // is added: the name Soup with quantity 3 reads "Soup x3".
        text->set_text(atr(item->display_name_key()) + " x" + String(std::to_string(quantity)));
        // A selected label keeps its brown; deselecting picks the quality colour from the
        // properties stored above.
        if (!selected_) text->add_theme_color_override("font_color", quality_color());
    }
    if (s) s->bind_item_slot(item_slot, item);
}

void FoodItem::set_selected(bool is_selected, bool p_show_tooltip) {
    selected_ = is_selected;
    Label* text = label();
    // The dark strip goes under the selected look's brown name.
    if (auto* strip = get_node_as<CanvasItem>("Column/Strip")) strip->set_self_modulate(Color(1, 1, 1, is_selected ? 0 : 1));
    if (!is_selected) {
        if (text) text->add_theme_color_override("font_color", quality_color());
        remove_theme_stylebox_override("panel");
        return;
    }
    if (p_show_tooltip) show_tooltip();
    if (text) text->add_theme_color_override("font_color", Color::from_html(SELECTED_LABEL_COLOR));
    add_theme_stylebox_override("panel", selected_style());
    // A bounce still running would write the same scale as the new one.
    if (bounce_.is_valid()) bounce_->kill();
    // Scaling works around the pivot, so the centre makes the entry grow evenly to all sides. It
    // is taken anew because the size can have changed since the last bounce.
    set_pivot_offset(get_size() / 2);
    bounce_ = create_tween(this);
    // The two steps run one after the other: 0.06 seconds up to 1.08, then 0.09 back to 1, so 0.15
    // in all.
    bounce_->tween_property(this, "scale", Vector2(BOUNCE_SCALE, BOUNCE_SCALE), 0.06)
        .set_trans(Tween::TRANS_QUAD)
        .set_ease(Tween::EASE_OUT);
    bounce_->tween_property(this, "scale", Vector2(1, 1), 0.09).set_trans(Tween::TRANS_BACK).set_ease(Tween::EASE_OUT);
}

void FoodItem::show_tooltip() {
    if (item.is_null()) return;
    const int64_t quality = FoodQualityDisplayHelper::extract_quality(custom_properties);
    Ref<TouchTooltipData> data = Ref<TouchTooltipData>::make();
    data->title = FoodQualityDisplayHelper::build_food_display_name(this, item->display_name_key(), quality);
    data->body = FoodQualityDisplayHelper::build_quality_adjusted_effect_text(this, item, custom_properties);
    data->mode = TouchTooltipManager::TOP_DRAWER;
    // Held weakly, because a refresh of the food panel can free this entry while the tooltip data
    // still exists.
    data->target_node = WeakRef<Control>(this);
    TouchTooltipManager::show_tooltip(data);
}

void FoodItem::_gui_input(const InputEvent& event) {
    // The tracker has to see every event, the press as well as the release, to measure the
    // distance between them.
    if (!tap_.ends_tap(*this, event, PRESS_THRESHOLD)) return;
    if (pressed_sfx_.is_valid())
        if (SoundManager* sounds = SoundManager::get()) sounds->play_sfx(pressed_sfx_);
    emit("item_pressed", entry_key);
}

void FoodItem::bind_members(ClassBinder& b) {
    b.property("entry_key", &FoodItem::entry_key, PROPERTY_NONE);
    b.property("quantity", &FoodItem::quantity, PROPERTY_NONE);
    b.property("custom_properties", &FoodItem::custom_properties, PROPERTY_NONE);
    b.property("pressed_sfx_path", &FoodItem::pressed_sfx_path);
    b.method("set_data", &FoodItem::set_data);
    b.method("set_selected", &FoodItem::set_selected);
    b.signal("item_pressed");
}

namespace {

Node* make_food_item() {
    auto* entry = new FoodItem();
    entry->set_theme_type_variation(GameTheme::CARD);
    entry->set_custom_minimum_size({136, 124});
    // The entry itself takes the presses; the column, picture, strip and label below ignore the
    // mouse, so that a press over them still reaches _gui_input.
    entry->set_mouse_filter(Control::MOUSE_FILTER_STOP);
    auto* column = part(entry, new VBoxContainer(), "Column", entry);
    column->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    column->set_alignment(BoxContainer::ALIGNMENT_CENTER);
    auto* pic = part(column, new TextureRect(), "Picture", entry);
    pic->set_custom_minimum_size({72, 72});
    pic->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    pic->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    pic->set_h_size_flags(Control::SIZE_SHRINK_CENTER);
    pic->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* sweep = part(pic, new FoodSweep(), "FoodSweep", entry);
    sweep->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    // A dark strip under the name, so grey, white and gold names all read.
    auto* strip = part(column, new PanelContainer(), "Strip", entry);
    strip->set_theme_type_variation(GameTheme::PRICE_STRIP);
    strip->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* text = part(strip, new Label(), "Label", entry);
    // The text is a translated name plus a count, which is no translation key.
    text->set_auto_translate(false);
    text->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    text->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    return entry;
}

}  // namespace

REGISTER_SCENE(FoodItem::SCENE, false, make_food_item);
