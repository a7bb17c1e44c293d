/*
 * Builds the task strip's widgets and moves it through a fixed list of texts as signals arrive.
 * _ready restores the index from the settings, shows the matching text and starts a one-frame wait
 * that records the strip's resting x. From then on two handlers drive it: the bus signal moves the
 * index forward and stores it, and the button slides the row between two x positions computed from
 * that resting x. The factory at the end creates the nodes, and the methods find them again by
 * name, so names there and in the lookups must change together.
 */
#include "game/onboarding/instructions.h"

#include <algorithm>

#include "engine/render/texture.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/tween.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel_container.h"
#include "game/characters/player.h"
#include "game/interface/game_theme.h"
#include "game/interface/menu_manager.h"
#include "game/interface/widget_layout.h"
#include "game/items/item_manager.h"
#include "game/simulation/game_system.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/config_utils.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/signal_manager.h"

using widget_layout::part;
using widget_layout::unique;

REGISTER_CLASS(Instructions);

Instructions::Instructions() {
    set_name("instructions");
    set_mouse_filter(MOUSE_FILTER_IGNORE);
}

const std::vector<String>& Instructions::task_keys() {
    // Built on the first call and then shared, so the returned reference stays valid. The six
    // entries sit at indexes 0 to 5, and LAST_INDEX must stay equal to the last one because
    // callers index the list without a bounds check.
    static const std::vector<String> keys = {"TASK_TEXT_DESC_1", "TASK_TEXT_DESC_2", "TASK_TEXT_DESC_3",
                                             "TASK_TEXT_DESC_4", "TASK_TEXT_DESC_5", "TASK_TEXT_DESC_6"};
    return keys;
}

String Instructions::config_section() {
    // Without a saving manager the slot falls back to "1", giving the section "Task_1". Reading
    // and writing both go through here, so they agree on the section as long as the target slot
    // does not change between them.
    const SavingManager* saving = SavingManager::get();
    return CONFIG_SECTION_PREFIX + (saving ? saving->target_slot() : String("1"));
}

// A lookup by plain child name: the row has to stay a direct child of this control under exactly
// this name.
Control* Instructions::strip() const { return get_node_as<Control>("InstructionsH"); }

void Instructions::_ready() {
    if (SignalManager* bus = SignalManager::get())
        bus->connect(SignalManager::TASK_TEXT_UPDATED, Callable(this, "_on_task_text_updated"));
    const Variant stored = ConfigUtils::get_setting(config_section(), CONFIG_KEY, int64_t(0));
    // The type is tested before to_int is used, so a text or fractional value never becomes an
    // index.
    if (stored.get_type() != Variant::INT) {
        Logger::warn("[Instructions] %s/%s is not a whole number (%s); the tasks start from the first",
                     config_section(), CONFIG_KEY, stored);
        current_index_ = 0;
    } else {
        // The warning changes nothing by itself; the clamp below does. A stored 9 is reported and
        // becomes 5, so the strip hides, while a stored -3 becomes 0.
        if (stored.to_int() < 0 || stored.to_int() > LAST_INDEX)
            Logger::warn("[Instructions] %s/%s is %d, outside 0..%d; it is held to that range", config_section(),
                         CONFIG_KEY, stored.to_int(), LAST_INDEX);
        current_index_ = std::clamp<int64_t>(stored.to_int(), 0, LAST_INDEX);
    }
    // A finished list is just hidden here. The reward belongs to the step from 4 to 5 in
    // _on_task_text_updated, so loading index 5 does not pay again.
    if (current_index_ == LAST_INDEX) hide();
    show_task();
    if (auto* button = unique<Button>(this, "TaskButton"))
        button->connect("pressed", Callable(this, "_on_task_button_pressed"));
    show_slide_direction();
    start_task(this, take_home_position());
}

Task Instructions::take_home_position() {
    // Both ends of the slide are computed from home_x_, so it is read one frame after _ready
    // rather than during it. Until then it holds 0.0.
    co_await next_frame();
    if (Control* s = strip()) home_x_ = s->get_position().x;
}

void Instructions::show_task() {
    // Relies on current_index_ being within 0..5, which the clamp in _ready and the early return
    // in _on_task_text_updated keep true.
    if (auto* text = unique<Label>(this, "Text")) text->set_text(task_keys()[size_t(current_index_)]);
}

void Instructions::_on_task_text_updated(const String& text) {
    // Must come before the comparison below: at index 5 the next entry would be 6, past the end of
    // the list. It also keeps the reward from being paid twice.
    if (current_index_ == LAST_INDEX) return;
    // Only the next task counts: earlier, later and the current one are passed over.
    if (text != task_keys()[size_t(current_index_ + 1)]) return;
    // At index 2 only "TASK_TEXT_DESC_4", the entry at index 3, gets this far; "TASK_TEXT_DESC_5"
    // is dropped, not remembered for later.
    ++current_index_;
    show_task();
    ConfigUtils::set_setting(config_section(), CONFIG_KEY, current_index_);
    if (current_index_ == LAST_INDEX) {
        pay_final_reward();
        hide();
    }
}

void Instructions::pay_final_reward() {
    // Gold, item and panel each depend on a different manager, and each is skipped separately when
    // its manager is absent.
    GameSystem* gs = GameSystem::get();
    if (Player* player = gs ? gs->player.get() : nullptr)
        player->add_gold(REWARD_GOLD);
    else
        Logger::info("[Instructions] no player; the final task's %d gold is not given", REWARD_GOLD);
    ItemManager* items = ItemManager::get();
    if (items) (void)items->add_item(REWARD_ITEM, 1);
    Array rows;
    rows.push_back(Dictionary{{"icon", GOLD_ICON}, {"name", "GOLD_TEXT"}, {"amount", REWARD_GOLD}});
    // A null reference leaves out the item's row, and the panel then lists just the gold.
    Ref<Item> item = items ? items->get_item_ref(REWARD_ITEM) : Ref<Item>();
    if (item.is_valid())
        rows.push_back(Dictionary{{"icon", item->image}, {"name", item->display_name()}, {"amount", int64_t(1)}});
    if (MenuManager* menus = MenuManager::get())
        menus->show_onetime_reward_confirm_panel(
            "", nullptr, "", "",
            Dictionary{{"title", "RECEIVE_GIFT_TITLE"}, {"show_text", "TASK_0_BUY_COMMERCIAL_HOUSING_TEXT"},
                       {"show_item", rows}});
    // The index is in the settings file already; the reward lives in the slot.
    if (SavingManager* saving = SavingManager::get()) saving->save_game();
}

void Instructions::_on_task_button_pressed() {
    Control* s = strip();
    if (!s) return;
    double to = home_x_;
    if (expanded_) {
        const Control* margin = unique<Control>(this, "TextMargin");
        // The shift is the text card's current width plus 10: with home at 0 and a card 340 wide
        // the strip slides to 350.
        to = home_x_ + (margin ? margin->get_size().x : 0.0) + 10.0;
    }
    Ref<Tween> tween = create_tween(this);
    // The target is an absolute x based on home_x_, not on where the strip is now, so presses
    // during a slide do not add up to a drift.
    tween->tween_property(s, "position:x", to, SLIDE_SECONDS);
    // Flipped as the slide starts, not when it ends, so a press within the 0.3 seconds already
    // asks for the opposite direction.
    expanded_ = !expanded_;
    show_slide_direction();
}

// The button's badge points the way the next press slides the strip.
void Instructions::show_slide_direction() {
    if (auto* aside = unique<Control>(this, "SlideAside")) aside->set_visible(expanded_);
    if (auto* back = unique<Control>(this, "SlideBack")) back->set_visible(!expanded_);
}

void Instructions::bind_members(ClassBinder& b) {
    // The names must equal the strings given to Callable in _ready.
    b.method("_on_task_text_updated", &Instructions::_on_task_text_updated);
    b.method("_on_task_button_pressed", &Instructions::_on_task_button_pressed);
}

namespace {

// The strip lies along the right edge under the HUD's need card; the slide pushes its text off
// the screen and leaves the button.
constexpr double STRIP_TOP = 262, STRIP_WIDTH = 340, BUTTON_SIZE = 48;

Node* make_instructions() {
    auto* ui = new Instructions();
    ui->set_anchors_and_offsets_preset(Control::PRESET_TOP_RIGHT);
    // Offsets count from the top right corner: left is -(340 + 48 + 16) = -404 and right is 0, so
    // the control is 404 wide. Its height runs from 262 to 342.
    ui->set_offset(SIDE_LEFT, -(STRIP_WIDTH + BUTTON_SIZE + 16));
    ui->set_offset(SIDE_TOP, STRIP_TOP);
    ui->set_offset(SIDE_RIGHT, 0);
    ui->set_offset(SIDE_BOTTOM, STRIP_TOP + 80);
    auto* row = part(ui, new HBoxContainer(), "InstructionsH", ui);
    row->add_theme_constant_override("separation", 6);
    row->set_position({0, 0});
    row->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    // The trailing true goes to the parts that the methods later fetch with unique; the row and
    // the column are added without it.
    auto* button = part(row, new Button(), "TaskButton", ui, true);
    button->set_theme_type_variation(GameTheme::ROUND_BUTTON);
    button->set_custom_minimum_size({BUTTON_SIZE, BUTTON_SIZE});
    button->set_v_size_flags(Control::SIZE_SHRINK_CENTER);
    button->set_tooltip_text("TASK_STRIP_TOGGLE");
    if (TextureCache::exists("resource/menu/icon_task"))
        button->set_icon(TextureCache::load("resource/menu/icon_task"));
    else
        button->set_text("TASK_STRIP_BUTTON");
    button->set_default_cursor_shape(CURSOR_POINTING_HAND);
    // Both badges share one position, and show_slide_direction leaves exactly one of them visible.
    for (const auto& [name, arrow] : {std::pair{"SlideAside", "›"}, std::pair{"SlideBack", "‹"}}) {
        auto* badge = part(button, new Label(arrow), name, ui, true);
        badge->set_theme_type_variation(GameTheme::ACCENT_TEXT);
        badge->set_position({-2, 10});
        badge->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    }
    // Only the button takes the pointer: taps on the card reach the room behind it.
    auto* margin = part(row, new PanelContainer(), "TextMargin", ui, true);
    margin->set_theme_type_variation(GameTheme::CARD);
    margin->set_custom_minimum_size({STRIP_WIDTH, 0});
    margin->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* column = part(margin, new VBoxContainer(), "Column", ui);
    column->add_theme_constant_override("separation", 2);
    column->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* caption = part(column, new Label("TASK_STRIP_TITLE"), "Caption", ui);
    caption->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    caption->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* text = part(column, new Label(), "Text", ui, true);
    text->set_autowrap_mode(Label::AUTOWRAP_WORD);
    text->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    return ui;
}

}  // namespace

REGISTER_SCENE(Instructions::SCENE, false, make_instructions);
