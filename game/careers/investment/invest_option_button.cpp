/*
 * Builds a selectable investment tile and keeps its trend display up to date. The factory at the
 * end creates the child nodes, and the methods find them again by paths such as
 * Column/Trend/Value, so node names and paths have to change together. register_ui fills the icon
 * and name from a record, while update_ui and load_save_data both set the trend fields and finish
 * in draw_trend. Switching the tile on hands its record path to InvestmentSystem through
 * GameSystem.
 */
#include "game/careers/investment/invest_option_button.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/render/texture.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button_group.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "game/careers/investment_system.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"
#include "game/simulation/game_system.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(InvestOptionButton);

using widget_layout::part;

InvestOptionButton::InvestOptionButton() {
    set_toggle_mode(true);
    set_button_group(option_group());
}

// The static local is made on the first call and every constructor receives the same reference, so
// buttons in separate panels would exclude each other too.
Ref<ButtonGroup> InvestOptionButton::option_group() {
    static Ref<ButtonGroup> group = Ref<ButtonGroup>::make();  // lives for the whole run
    return group;
}

void InvestOptionButton::_ready() {}

// The path is stored before the load and stays even if the load fails. Icon and name are then
// emptied, so nothing of an earlier option remains on show.
void InvestOptionButton::register_ui(const String& path) {
    bind_investment = path;
    investment_data = ResourceLoader::load_as<InvestmentData>(path);
    if (investment_data.is_null()) Logger::warn("[invest_option_button] 无法加载投资选项: %s", path);
    if (auto* icon = get_node_as<TextureRect>("Column/Icon"))
        icon->set_texture(investment_data.is_valid() ? TextureCache::load(investment_data->icon) : Ref<Texture>());
    if (auto* name = get_node_as<Label>("Column/Name"))
        name->set_text(investment_data.is_valid() ? investment_data->investment_name : String());
}

void InvestOptionButton::update_ui() {
    const int64_t pictures = int64_t(trend_pic_list.size());
    // The empty-list test keeps the upper bound from becoming -1.
    trend_sign = pictures > 0 ? Random::randi_range(0, pictures - 1) : 0;
    trend_value = trend_max > 1.0 ? Random::randf_range(1.0, trend_max) : 1.0;
    draw_trend();
}

String InvestOptionButton::trend_text() const {
    // Held to a range a whole number holds; a load already keeps the value in 0..trend_max.
    const double shown = std::isfinite(trend_value) ? std::clamp(trend_value, -1e15, 1e15) : 0.0;
    // The fraction is dropped, not rounded: 12.9 shows as "12%".
    return format("%d%%", int64_t(std::trunc(shown)));
}

// Matches update_ui, which falls back to 1.0 when trend_max is not above 1. A result of at least 1
// also keeps the bounds of the clamp in load_save_data in order.
double InvestOptionButton::trend_ceiling() const { return std::max(1.0, trend_max); }

void InvestOptionButton::draw_trend() {
    if (auto* pic = get_node_as<TextureRect>("Column/Trend/Picture")) {
        // The index is tested on each draw because a save or a bound property can set trend_sign
        // without going through update_ui. An index outside the list hides the picture.
        const bool has = trend_sign >= 0 && trend_sign < int64_t(trend_pic_list.size());
        pic->set_texture(has ? TextureCache::load(trend_pic_list[size_t(trend_sign)].to_string()) : Ref<Texture>());
        pic->set_visible(has);
    }
    if (auto* label = get_node_as<Label>("Column/Trend/Value")) label->set_text(trend_text());
}

void InvestOptionButton::choose_button() { set_pressed(true); }

void InvestOptionButton::_toggled(bool pressed) {
    // Releases are ignored: the button that takes over writes its own path, and clearing the pick
    // here could wipe that new value, depending on which of the two is called first.
    if (!pressed) return;
    GameSystem* gs = GameSystem::get();
    if (InvestmentSystem* inv = gs ? gs->investment_system.get() : nullptr)
        inv->picked_invest_option = bind_investment.empty() ? Variant() : Variant(bind_investment);
}

Dictionary InvestOptionButton::get_save_data() const {
    return Dictionary{{"self", get_path().str()}, {"trend_sign", trend_sign}, {"trend_value", trend_value}};
}

void InvestOptionButton::load_save_data(const Dictionary& data) {
    static constexpr std::string_view OWN_KEYS[] = {"self"};
    // "self" is the node's path, not a bound property, so it is named as a key of the record
    // itself.
    SavingManager::apply_saved_record(this, data, get_save_data(), OWN_KEYS);
    const double saved = trend_value;
    // With trend_max 30, a saved 45 becomes 30 and a saved -3 becomes 0. The old value is kept
    // above so that only a real change is logged.
    trend_value = std::clamp(trend_value, 0.0, trend_ceiling());
    if (trend_value != saved)
        Logger::warn("[invest_option_button] saved trend_value %s is out of range, set to %s", saved, trend_value);
    draw_trend();
}

void InvestOptionButton::bind_members(ClassBinder& b) {
    b.property("bind_investment", &InvestOptionButton::bind_investment, PROPERTY_NONE);
    b.property("trend_pic_list", &InvestOptionButton::trend_pic_list);
    b.property("trend_max", &InvestOptionButton::trend_max);
    b.property("trend_sign", &InvestOptionButton::trend_sign);
    b.property("trend_value", &InvestOptionButton::trend_value);
    b.method("register_ui", &InvestOptionButton::register_ui);
    b.method("update_ui", &InvestOptionButton::update_ui);
    b.method("choose_button", &InvestOptionButton::choose_button);
    b.method("get_save_data", &InvestOptionButton::get_save_data);
    b.method("load_save_data", &InvestOptionButton::load_save_data);
}

namespace {

// Trend pictures: rising, falling, steady.
const Array TREND_PICTURES{"resource/investment/trend/up", "resource/investment/trend/down",
                           "resource/investment/trend/flat"};
constexpr double TREND_MAX = 30.0;

Node* make_invest_option_button() {
    auto* b = new InvestOptionButton();
    b->add_to_group(SavingManager::PERSIST_GROUP);
    // Each button gets its own copy, so editing one list leaves the shared constant alone.
    b->trend_pic_list = TREND_PICTURES.duplicate();
    b->trend_max = TREND_MAX;
    const double large = GameTheme::icon_size(GameTheme::IconSize::LARGE);
    const double small = GameTheme::icon_size(GameTheme::IconSize::SMALL);
    b->set_custom_minimum_size({large + 80, large + 96});
    auto* column = part(b, new VBoxContainer(), "Column", b);
    column->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    // The column covers the whole button, so it and its children ignore the mouse; otherwise they
    // could take the clicks meant for the button.
    column->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    column->set_alignment(BoxContainer::ALIGNMENT_CENTER);
    auto* icon = part(column, new TextureRect(), "Icon", b);
    icon->set_custom_minimum_size({large, large});
    // The picture's own size no longer counts towards the minimum, so large artwork cannot stretch
    // the tile.
    icon->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    icon->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    icon->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* name = part(column, new Label(), "Name", b);
    name->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    name->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* trend = part(column, new HBoxContainer(), "Trend", b);
    trend->set_alignment(BoxContainer::ALIGNMENT_CENTER);
    trend->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* pic = part(trend, new TextureRect(), "Picture", b);
    pic->set_custom_minimum_size({small, small});
    pic->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    pic->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    pic->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* value = part(trend, new Label(), "Value", b);
    // The text is a computed percentage, not a translation key.
    value->set_auto_translate(false);
    value->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    value->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    return b;
}

}  // namespace

REGISTER_SCENE(InvestOptionButton::SCENE, false, make_invest_option_button);
