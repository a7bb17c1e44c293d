/*
 * Builds two kinds of list row for buffs and fills them from data. Each constructor lays out the
 * child controls once and keeps pointers to them; setup_buff then overwrites their contents, so a
 * row can be given another buff later. Both rows take their icon and background from the helpers
 * icon_of and background_of. The available row stays still after setup, while the active row
 * rereads its buff's timer on every processed frame. Button presses leave as signals, and the
 * listener does the work.
 */
#include "game/devtools/moxi/moxi_buff_slots.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/style_box_flat.h"
#include "engine/ui/texture_rect.h"
#include "game/devtools/moxi/moxi_ui.h"

REGISTER_CLASS(MoxiBuffSlot);
REGISTER_CLASS(MoxiActiveBuffSlot);
REGISTER_SCENE(MoxiBuffSlot::SCENE, false, [] { return static_cast<Node*>(new MoxiBuffSlot()); });
REGISTER_SCENE(MoxiActiveBuffSlot::SCENE, false, [] { return static_cast<Node*>(new MoxiActiveBuffSlot()); });

namespace {

struct TagColour {
    const char* tag;
    Color colour;
};
// Matched on the exact tag text. "utility", "boost" and "study" colour a chip but have no entry
// among the row backgrounds.
const TagColour TAG_COLORS[] = {
    {"schedule", {0.4, 0.7, 1.0, 1.0}}, {"utility", {0.7, 0.7, 0.9, 1.0}}, {"crafting", {1.0, 0.7, 0.3, 1.0}},
    {"fishing", {0.3, 0.8, 0.9, 1.0}},  {"shop", {1.0, 0.85, 0.3, 1.0}},   {"drink", {0.9, 0.4, 0.7, 1.0}},
    {"boost", {0.5, 0.9, 0.4, 1.0}},    {"study", {0.6, 0.6, 1.0, 1.0}},
};
// Row backgrounds, in the order the tags are tried.
const TagColour BACKGROUNDS[] = {
    {"schedule", {0.86, 0.91, 1.0, 1.0}}, {"crafting", {1.0, 0.92, 0.82, 1.0}}, {"fishing", {0.84, 0.95, 0.97, 1.0}},
    {"shop", {1.0, 0.96, 0.8, 1.0}},      {"drink", {0.98, 0.88, 0.95, 1.0}},
};
const Color DEFAULT_BACKGROUND{0.95, 0.93, 0.89, 1.0};

TextureRect* make_icon(Node* parent) {
    auto* icon = parent->create_child<TextureRect>("Icon");
    icon->set_custom_minimum_size(Vector2(36, 36));
    icon->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    icon->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    icon->set_v_size_flags(Control::SIZE_SHRINK_CENTER);
    return icon;
}

}  // namespace

namespace moxi_buff {

Ref<Texture> icon_of(const Ref<BuffData>& data) {
    if (data.is_null()) return Ref<Texture>();
    // The picture form is tried first; a field that holds no texture gives an invalid reference
    // here and falls through to the path form.
    if (Ref<Texture> texture(data->icon); texture.is_valid()) return texture;
    if (data->icon.is_string() && !data->icon.to_string().empty()) return TextureCache::load(data->icon.to_string());
    return Ref<Texture>();
}

// The table's order decides, not the record's: a record tagged "drink" and then "shop" gets the
// "shop" colour.
Color background_of(const Ref<BuffData>& data, bool strong) {
    for (const TagColour& bg : BACKGROUNDS)
        if (data.is_valid() && data->tags.has(String(bg.tag))) {
            Color c = bg.colour;
            // Darkens each channel by a tenth and keeps the row opaque: "schedule" goes from
            // (0.86, 0.91, 1.0) to (0.774, 0.819, 0.9).
            if (strong) c = Color(c.r * 0.9, c.g * 0.9, c.b * 0.9, 1.0);
            return c;
        }
    // Reached for a null record or one without a listed tag; the default comes back undarkened
    // even when strong is set.
    return DEFAULT_BACKGROUND;
}

}  // namespace moxi_buff

// ---- available-list row -------------------------------------------------------------------

MoxiBuffSlot::MoxiBuffSlot() {
    set_name("MoxiBuffSlot");
    set_h_size_flags(SIZE_EXPAND_FILL);
    // The row keeps its style box so that setup_buff can recolour the background without replacing
    // the override.
    style_ = StyleBoxFlat::make_flat(DEFAULT_BACKGROUND, 6, 0, Color(0, 0, 0, 0), 8, 6);
    add_theme_stylebox_override("panel", style_);
    auto* row = create_child<HBoxContainer>("Row");
    icon_ = make_icon(row);
    auto* texts = row->create_child<VBoxContainer>("Texts");
    texts->set_h_size_flags(SIZE_EXPAND_FILL);
    // The record's own texts are translation keys.
    name_ = moxi_ui::label(texts, "Name");
    name_->set_auto_translate(true);
    description_ = moxi_ui::label(texts, "Description");
    description_->set_auto_translate(true);
    description_->add_theme_font_size_override("font_size", 12);
    description_->set_autowrap_mode(Label::AUTOWRAP_WORD);
    tags_ = texts->create_child<HBoxContainer>("Tags");
    auto* timing = texts->create_child<HBoxContainer>("Timing");
    duration_ = moxi_ui::label(timing, "Duration");
    tick_ = moxi_ui::label(timing, "Tick");
    auto* buttons = row->create_child<VBoxContainer>("Buttons");
    config_ = moxi_ui::button(buttons, "Config", "配置");
    apply_ = moxi_ui::button(buttons, "Apply", "应用");
    // The record is read at the moment of the press, so a row that has been set up again sends the
    // one it shows now.
    config_->connect("pressed", Callable([this](const Array&) { emit("config_pressed", current_buff_); }, this));
    apply_->connect("pressed", Callable([this](const Array&) { emit("apply_pressed", current_buff_); }, this));
}

Color MoxiBuffSlot::tag_colour(const String& tag) {
    for (const TagColour& t : TAG_COLORS)
        if (tag == t.tag) return t.colour;
    return moxi_ui::GREY;
}

// The record must not be null. Everything an earlier record left in the row is overwritten or
// hidden, which is what lets rows be reused.
void MoxiBuffSlot::setup_buff(const Ref<BuffData>& buff) {
    current_buff_ = buff;
    buff_id = buff->id;
    name_->set_text(buff->buff_name);
    description_->set_text(buff->description);
    // The record is the one the whole game shares: from now on its id is one of its tags.
    if (!buff->tags.has(buff->id)) buff->tags.push_back(buff->id);
    // Without this, a reused row would gather the chips of each record it has shown.
    for (Node* chip : tags_->get_children()) chip->queue_free();
    // The id is among the tags by now, so it gets a chip too, grey unless it equals a known tag.
    for (const Variant& tag : buff->tags) {
        Label* chip = moxi_ui::label(tags_, "", format("[%s]", tag.to_string()));
        chip->add_theme_font_size_override("font_size", 11);
        moxi_ui::tint(chip, tag_colour(tag.to_string()));
    }
    // Both branches set text and colour, since the row may have shown the other kind before.
    if (buff->is_forever) {
        duration_->set_text("⏱ 永久");
        moxi_ui::tint(duration_, moxi_ui::GREEN);
    } else {
        duration_->set_text(format("⏱ %.1fs", buff->duration));
        moxi_ui::tint(duration_, moxi_ui::GREY);
    }
    // A record without a tick interval hides the label; its old text may stay, as it is set again
    // before the label is next shown.
    tick_->set_visible(buff->tick_time > 0);
    if (buff->tick_time > 0) {
        tick_->set_text(format("🔄 每%.1fs触发", buff->tick_time));
        moxi_ui::tint(tick_, moxi_ui::LIGHT_BLUE);
    }
    style_->bg_color = moxi_buff::background_of(buff, false);
    icon_->set_texture(moxi_buff::icon_of(buff));
    queue_redraw();
}

void MoxiBuffSlot::bind_members(ClassBinder& b) {
    b.property("buff_id", &MoxiBuffSlot::buff_id);
    b.signal("config_pressed");
    b.signal("apply_pressed");
}

// ---- active-list row ----------------------------------------------------------------------

MoxiActiveBuffSlot::MoxiActiveBuffSlot() {
    set_name("MoxiActiveBuffSlot");
    set_h_size_flags(SIZE_EXPAND_FILL);
    style_ = StyleBoxFlat::make_flat(DEFAULT_BACKGROUND, 6, 2, BORDER_GREY, 8, 6);
    add_theme_stylebox_override("panel", style_);
    auto* row = create_child<HBoxContainer>("Row");
    icon_ = make_icon(row);
    name_ = moxi_ui::label(row, "Name");
    name_->set_auto_translate(true);
    name_->set_h_size_flags(SIZE_EXPAND_FILL);
    stack_ = moxi_ui::label(row, "Stack");
    duration_ = moxi_ui::label(row, "Duration");
    detail_ = moxi_ui::button(row, "Detail", "详情");
    remove_ = moxi_ui::button(row, "Remove", "移除");
    // Unlike the available row's signals, these carry no argument; the listener reads buff_info
    // from the row.
    detail_->connect("pressed", Callable([this](const Array&) { emit("detail_pressed"); }, this));
    remove_->connect("pressed", Callable([this](const Array&) { emit("remove_pressed"); }, this));
}

// The buff itself must not be null, but its record may be: the row then has an empty name, no icon
// and the default background.
void MoxiActiveBuffSlot::setup_buff(const Ref<BuffInfo>& buff) {
    buff_info = buff;
    const Ref<BuffData>& data = buff->buff_data;
    name_->set_text(data.is_valid() ? data->buff_name : String());
    stack_->set_text(format("x%d", buff->cur_stack));
    // A single stack shows no counter; "x2" is the first one visible.
    stack_->set_visible(buff->cur_stack > 1);
    icon_->set_texture(moxi_buff::icon_of(data));
    style_->bg_color = moxi_buff::background_of(data, true);
    // A permanent buff has no countdown, so it needs no frame steps; the single update below
    // writes its label.
    set_process(data.is_valid() && !data->is_forever);
    // A zero step refreshes the label at once without advancing the blink.
    update_duration(0.0);
}

void MoxiActiveBuffSlot::_process(double delta) { update_duration(delta); }

void MoxiActiveBuffSlot::update_duration(double delta) {
    if (buff_info.is_null() || buff_info->buff_data.is_null()) return;
    if (buff_info->buff_data->is_forever) {
        duration_->set_text("∞ 永久");
        moxi_ui::tint(duration_, moxi_ui::GREEN);
        // Also ends a blink in progress, in case the row showed an expiring buff before.
        is_expiring_ = false;
        set_border(BORDER_GREY);
        return;
    }
    // The row only reads the timer and never counts it down; a value below zero, such as -0.02, is
    // shown as 0.
    const double left = std::max(0.0, buff_info->duration_timer);
    // 90 seconds reads "1.5分", while exactly 60 still reads "60秒".
    if (left > 60.0)
        duration_->set_text(format("⏱ %.1f分", left / 60.0));
    else
        duration_->set_text(format("⏱ %.0f秒", left));
    moxi_ui::tint(duration_, left <= EXPIRING_THRESHOLD ? moxi_ui::RED : moxi_ui::GREY);
    // Zero is left out: at 0 the label stays red but the blinking stops.
    const bool expiring = left > 0.0 && left <= EXPIRING_THRESHOLD;
    if (!expiring) {
        // The border is restored only on leaving the expiring state, for example when the timer is
        // raised from 10 to 100.
        if (is_expiring_) set_border(BORDER_GREY);
        is_expiring_ = false;
        return;
    }
    // On entering the state the blink starts afresh, so the first change comes a full interval
    // later and is red.
    if (!is_expiring_) {
        is_expiring_ = true;
        blink_timer_ = 0.0;
        blink_red_next_ = true;
    }
    blink_timer_ += delta;
    if (blink_timer_ >= BLINK_INTERVAL) {
        // The surplus is dropped: with steps of 0.2 the sum reaches 0.6 on the third step, and the
        // colour then changes every 0.6 seconds.
        blink_timer_ = 0.0;
        set_border(blink_red_next_ ? BLINK_RED : BLINK_ORANGE);
        blink_red_next_ = !blink_red_next_;
    }
}

Color MoxiActiveBuffSlot::border_colour() const { return style_->border_color; }

// Border changes after construction go through here, so that each is followed by a redraw request.
void MoxiActiveBuffSlot::set_border(const Color& colour) {
    style_->border_color = colour;
    queue_redraw();
}

void MoxiActiveBuffSlot::bind_members(ClassBinder& b) {
    b.signal("detail_pressed");
    b.signal("remove_pressed");
}
