// One entry of the food panel: a food's picture under its spoilage sweep, its name and count
// in the colour of its cooking quality, and a selected look. A tap (press and release less than
// 16 pixels apart) announces the entry's key; a longer move is scrolling.
#pragma once

#include "engine/scene/tween.h"
#include "engine/ui/panel_container.h"
#include "game/interface/tap_tracker.h"
#include "game/items/item.h"
#include "game/items/item_slot.h"

class AudioStream;
class FoodSweep;
class Label;
class TextureRect;

class FoodItem : public PanelContainer {
    OBJ_CLASS(FoodItem, PanelContainer)

public:
    static constexpr const char* SCENE = "scene/ui_food/food_item";
    static constexpr const char* DEFAULT_PICTURE = "resource/pictureRes/default.png";
    static constexpr double PRESS_THRESHOLD = 16.0;
    static constexpr double BOUNCE_SCALE = 1.08;
    static constexpr const char* SELECTED_LABEL_COLOR = "#6e4831";

    FoodItem();

    String entry_key;
    Ref<Item> item;
    Ref<ItemSlot> item_slot;
    int64_t quantity = 0;
    // A deep copy of what set_data was given.
    Dictionary custom_properties;
    String pressed_sfx_path = "res://resource/sound/ui/click.wav";

    void set_data(const String& key, const Ref<Item>& p_item, const Ref<ItemSlot>& slot, int64_t p_quantity,
                  const Dictionary& p_custom_properties);
    // Selected: the selected look, a bounce and (with show_tooltip) the food's top drawer.
    void set_selected(bool is_selected, bool show_tooltip = false);
    bool is_selected() const { return selected_; }
    // The colour the label has when not selected: grey, white or gold by quality.
    Color quality_color() const;

    TextureRect* picture() const;
    Label* label() const;
    FoodSweep* sweep() const;

    void _ready() override;
    void _gui_input(const InputEvent& event) override;
    static void bind_members(ClassBinder& b);

private:
    void show_tooltip();
    Ref<Tween> bounce_;
    Ref<AudioStream> pressed_sfx_;
    bool selected_ = false;
    TapTracker tap_;
};
