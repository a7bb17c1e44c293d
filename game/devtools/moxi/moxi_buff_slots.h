// The rows of the developer panel's buffs tab: MoxiBuffSlot, one buff record of the available
// list (name, description, tag chips, duration, tick interval, configure and apply buttons);
// MoxiActiveBuffSlot, one active buff (stack, time left counting down, a blinking border in
// its last half minute, detail and remove buttons).
#pragma once

#include "engine/ui/panel_container.h"
#include "engine/ui/style_box_flat.h"
#include "game/items/buff_info.h"

class Button;
class HBoxContainer;
class Label;
class TextureRect;

namespace moxi_buff {
// The record's icon: a picture, or a picture path; null without one.
Ref<Texture> icon_of(const Ref<BuffData>& data);
// The background of a record's row by the first of its tags "schedule", "crafting", "fishing",
// "shop", "drink"; the default (transparent) without any. Stronger for the active list.
Color background_of(const Ref<BuffData>& data, bool strong);
}  // namespace moxi_buff

class MoxiBuffSlot : public PanelContainer {
    OBJ_CLASS(MoxiBuffSlot, PanelContainer)

public:
    static constexpr const char* SCENE = "scene/manager/MOXI/moxi_buff_slot";

    MoxiBuffSlot();

    String buff_id;

    // Shows the record; appends its id to its tags when they lack it (the shared record).
    void setup_buff(const Ref<BuffData>& buff);
    const Ref<BuffData>& current_buff() const { return current_buff_; }
    // The chip colour of a tag: its own for the known tags, grey for any other.
    static Color tag_colour(const String& tag);

    Label* duration_label() const { return duration_; }
    Label* tick_label() const { return tick_; }
    HBoxContainer* tag_row() const { return tags_; }
    Button* config_button() const { return config_; }
    Button* apply_button() const { return apply_; }

    static void bind_members(ClassBinder& b);

private:
    Ref<BuffData> current_buff_;
    Ref<StyleBoxFlat> style_;
    TextureRect* icon_ = nullptr;
    Label* name_ = nullptr;
    Label* description_ = nullptr;
    HBoxContainer* tags_ = nullptr;
    Label* duration_ = nullptr;
    Label* tick_ = nullptr;
    Button* config_ = nullptr;
    Button* apply_ = nullptr;
};

class MoxiActiveBuffSlot : public PanelContainer {
    OBJ_CLASS(MoxiActiveBuffSlot, PanelContainer)

public:
    static constexpr const char* SCENE = "scene/manager/MOXI/moxi_active_buff_slot";
    static constexpr double EXPIRING_THRESHOLD = 30.0;
    static constexpr double BLINK_INTERVAL = 0.5;
    static inline const Color BORDER_GREY{0.5, 0.5, 0.6, 0.7};
    static inline const Color BLINK_RED{1.0, 0.2, 0.2, 1.0};
    static inline const Color BLINK_ORANGE{1.0, 0.6, 0.0, 0.9};

    MoxiActiveBuffSlot();

    Ref<BuffInfo> buff_info;

    void setup_buff(const Ref<BuffInfo>& buff);
    // The per-frame step: the time label from the buff's timer and the blink of the border.
    void update_duration(double delta);

    bool is_expiring() const { return is_expiring_; }
    Color border_colour() const;
    Label* stack_label() const { return stack_; }
    Label* duration_label() const { return duration_; }
    Button* detail_button() const { return detail_; }
    Button* remove_button() const { return remove_; }

    void _process(double delta) override;

    static void bind_members(ClassBinder& b);

private:
    void set_border(const Color& colour);

    bool is_expiring_ = false;
    double blink_timer_ = 0.0;
    bool blink_red_next_ = true;
    Ref<StyleBoxFlat> style_;
    TextureRect* icon_ = nullptr;
    Label* name_ = nullptr;
    Label* stack_ = nullptr;
    Label* duration_ = nullptr;
    Button* detail_ = nullptr;
    Button* remove_ = nullptr;
};
