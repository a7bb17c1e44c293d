/*
 * Moves gold into the player's investment balance, starts the business event from that balance,
 * and builds the panel's scene. Typed text becomes amount_, which invest_refusal checks on the
 * press and again when the animation's key calls confirm_investment. The displayed total is drawn
 * by update_total, once after subscribing and then on the player's signal. The handlers find their
 * widgets by the unique names given in make_invest_panel, so both halves must use the same names.
 */
#include "game/interface/hud/invest_panel.h"

#include <cctype>

#include "engine/core/translation.h"
#include "engine/render/texture.h"
#include "engine/scene/animation_player.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/texture_rect.h"
#include "game/careers/investment_system.h"
#include "game/characters/current_job.h"
#include "game/characters/player.h"
#include "game/interface/game_theme.h"
#include "game/interface/hud/hud_activity_button.h"
#include "game/interface/hud/text_split_row.h"
#include "game/interface/increment_button.h"
#include "game/interface/menu_manager.h"
#include "game/interface/warning_panel.h"
#include "game/interface/warning_text.h"
#include "game/interface/widget_layout.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"

using widget_layout::unique;

InvestPanel::InvestPanel() { set_theme_type_variation(GameTheme::DIALOG); }

void InvestPanel::_ready() {
    // The text is set before the signal is connected, so this first "0" does not reach
    // on_text_changed; amount_ already starts at 0 to match it.
    if (auto* field = unique<LineEdit>(this, "InputField")) {
        field->set_text("0");
        field->connect("text_changed", Callable(this, "on_text_changed"));
    }
    if (auto* label = unique<Label>(this, "AmountLabel")) label->set_text("0");
    if (auto* b = unique<Button>(this, "InvestButton")) b->connect("pressed", Callable(this, "on_invest_pressed"));
    if (auto* b = unique<Button>(this, "StartBusinessButton"))
        b->connect("pressed", Callable(this, "on_start_business_pressed"));
    // The option panel is optional: when its scene is not registered the holder simply stays
    // empty.
    if (Node* holder = unique<Node>(this, "OptionHolder"); holder && SceneRegistry::exists(OPTION_PANEL_SCENE))
        if (Node* options = SceneRegistry::instantiate(OPTION_PANEL_SCENE)) holder->add_child(options);
    start_task(this, subscribe());
}

// The player is looked up one frame after _ready. If there is none by then, the coroutine ends and
// the total is not connected, as nothing here tries again.
Task InvestPanel::subscribe() {
    co_await next_frame();
    Player* p = Player::current();
    if (!p) co_return;
    p->connect("update_current_investment_ui", Callable(this, "update_total"));
    update_total(p->current_investment());
}

// Pads the balance with leading zeros to the input field's maximum length, one character for each
// digit label: with a length of 4, 57 becomes "0057". Without the field the width is 0 and nothing
// is padded.
void InvestPanel::update_total(int64_t investment) {
    auto* field = unique<LineEdit>(this, "InputField");
    const int width = field ? field->get_max_length() : 0;
    String digits = std::to_string(investment);
    // The comparison also guards the unsigned subtraction, which would wrap to a huge count for a
    // number longer than the field.
    if (int(digits.size()) < width) digits.insert(0, size_t(width) - digits.size(), '0');
    if (auto* row = unique<TextSplitRow>(this, "TotalRow")) row->set_ui(digits);
}

void InvestPanel::on_text_changed(const String& text) {
    String digits;
    // std::isdigit is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes, hence the cast.
    for (char c : text)
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    // The field is rewritten only when something was dropped: "1a2" becomes "12" with the caret
    // after the 2. If set_text reports the change again, that second pass finds the text equal to
    // its digits and does not write once more.
    if (digits != text)
        if (auto* field = unique<LineEdit>(this, "InputField")) {
            field->set_text(digits);
            field->set_caret_column(int(digits.size()));
        }
    if (auto* label = unique<Label>(this, "AmountLabel")) label->set_text(digits);
    // std::stoll throws on empty text, so that case is read as 0. Cutting to 18 digits keeps the
    // value inside int64_t, whose maximum has 19.
    amount_ = digits.empty() ? 0 : std::stoll(digits.substr(0, 18));
}

// The checks run in the order gold, limit, state, and the first that fails decides the text. A
// missing player is refused with the money text, so an empty result also means that a player
// exists.
String InvestPanel::invest_refusal() const {
    Player* p = Player::current();
    if (!p || p->current_gold() < amount_) return WarningText::not_enough_money_text;
    // The limit applies to the balance after the investment: with 9950 invested and a limit of
    // 9999, 49 passes and 50 is refused. This text is translated here because the number has to be
    // put into the translated form; the other texts are returned as they are.
    if (p->current_investment() + amount_ > max_invest_amoount)
        return format(tr(WarningText::invest_upper_limit), max_invest_amoount);
    if (p->is_player_in_given_state(Array{"work"})) return WarningText::work_state_cannot_invest;
    return String();
}

void InvestPanel::show_warning(const String& text) {
    if (auto* warning = unique<WarningPanel>(this, "WarningPanel")) warning->show_warning(text);
}

void InvestPanel::on_invest_pressed() {
    const String refusal = invest_refusal();
    if (!refusal.empty()) {
        show_warning(refusal);
        return;
    }
    // No gold moves on the press itself when the animation exists, since its method key calls
    // confirm_investment partway through. A layout without the player or the animation invests at
    // once instead.
    if (auto* anim = unique<AnimationPlayer>(this, "AnimationPlayer"); anim && anim->has_animation("do_invest"))
        anim->play("do_invest");
    else
        confirm_investment();
}

void InvestPanel::confirm_investment() {
    // Gold, the limit or the state may have changed while the animation played.
    const String refusal = invest_refusal();
    if (!refusal.empty()) {
        show_warning(refusal);
        return;
    }
    // Not null here, because invest_refusal returns a text when there is no player.
    Player* p = Player::current();
    // Both steps read amount_, so reset_input has to come last. Investing 50 with 200 gold and a
    // balance of 100 leaves 150 and 150.
    p->add_gold(-amount_);
    p->set_current_investment(p->current_investment() + amount_);
    reset_input();
}

// Sets amount_ itself instead of relying on set_text to trigger on_text_changed, so the next press
// cannot reuse the old amount.
void InvestPanel::reset_input() {
    if (auto* field = unique<LineEdit>(this, "InputField")) field->set_text("0");
    if (auto* label = unique<Label>(this, "AmountLabel")) label->set_text("0");
    amount_ = 0;
}

// Collects the facts for the business event from the player's job and the investment system. A
// missing player, job or system yields false for the entries that depend on it, so the dictionary
// has the same three keys in every case.
Dictionary InvestPanel::start_business_context() {
    Player* p = Player::current();
    CurrentJob* job = p ? p->current_job() : nullptr;
    // Only the presence of the key in the job's context counts; its value is not read.
    const bool reduce =
        job && job->current_job_data.is_valid() && job->current_job_data->job_context.has("reduce_lost_chance");
    GameSystem* gs = GameSystem::get();
    InvestmentSystem* investment = gs ? gs->investment_system.get() : nullptr;
    // Reads a field by name and returns an empty string when the system is missing or the value is
    // not a string.
    auto text = [investment](const char* field) {
        const Variant v = investment ? investment->get(field) : Variant();
        return v.is_string() ? v.as_string() : String();
    };
    const String mentioned = text("mentioned_invest_option"), picked = text("picked_invest_option");
    const bool watched = investment && investment->get("watched_finance_channel").to_bool();
    // Two empty options would compare equal, so the extra test keeps "nothing mentioned, nothing
    // picked" from counting as a correct choice.
    return Dictionary{{"reduce_lost_chance", reduce},
                      {"correct_invest", !mentioned.empty() && mentioned == picked},
                      {"watched_finance_channel", watched}};
}

void InvestPanel::on_start_business_pressed() {
    Player* p = Player::current();
    if (!p) return;
    // A balance equal to the minimum is enough: with the default of 30, 30 passes and 29 is
    // refused.
    if (p->current_investment() < min_start_business_amount) {
        show_warning(WarningText::not_enough_principal);
        return;
    }
    if (!p->can_start_business) {
        show_warning(WarningText::cannot_start_business);
        return;
    }
    // Only a failed prerequisite is reported as a message; any other result goes on to the menu
    // manager's unfocus handler.
    const int64_t result = HudActivityButton::add_event(start_business_event, start_business_context());
    if (result == GameLogic::EVENT_PREREQUISITE_FAILED)
        HudActivityButton::message(WarningText::general_req_not_statisfied);
    else if (MenuManager* menu = MenuManager::get())
        menu->_on_unfocus_button_pressed();
}

// Signals and the animation's method key refer to the handlers by these names, so renaming one
// means changing the name here and at each place that uses it.
void InvestPanel::bind_members(ClassBinder& b) {
    b.property("max_invest_amoount", &InvestPanel::max_invest_amoount);
    b.property("min_start_business_amount", &InvestPanel::min_start_business_amount);
    b.property("start_business_event", &InvestPanel::start_business_event);
    b.method("on_text_changed", &InvestPanel::on_text_changed);
    b.method("on_invest_pressed", &InvestPanel::on_invest_pressed);
    b.method("confirm_investment", &InvestPanel::confirm_investment);
    b.method("on_start_business_pressed", &InvestPanel::on_start_business_pressed);
    b.method("update_total", &InvestPanel::update_total);
}

REGISTER_CLASS(InvestPanel);

namespace {

using widget_layout::part;

// The default max_invest_amoount is also 9999; raising it alone would let the balance outgrow the
// four digit labels built below.
constexpr int INPUT_DIGITS = 4;  // up to 9999; also the total's padding and its labels

Label* caption(Node* parent, const String& name, const String& text, Node* owner) {
    auto* l = part(parent, new Label(text), name, owner);
    l->set_theme_type_variation(GameTheme::CAPTION);
    return l;
}

// Fades the coin from full alpha to 0.2 and back over 0.6 seconds and invests at 0.3, when the
// coin is faintest. The coin's path must match the node names in make_invest_panel.
Ref<Animation> do_invest_animation() {
    Ref<Animation> anim = Ref<Animation>::make();
    anim->set_length(0.6);
    int coin = anim->add_track(Animation::TYPE_VALUE, NodePath("Column/AmountBox/CoinIcon:modulate:a"));
    anim->track_insert_key(coin, 0.0, 1.0);
    anim->track_insert_key(coin, 0.3, 0.2);
    anim->track_insert_key(coin, 0.6, 1.0);
    // The path "." has to resolve to the panel, the node that has confirm_investment.
    int call = anim->add_track(Animation::TYPE_METHOD, NodePath("."));
    anim->track_insert_method_key(call, 0.3, "confirm_investment");
    return anim;
}

Node* make_invest_panel() {
    auto* panel = new InvestPanel();
    panel->set_name("InvestPanel");
    panel->set_custom_minimum_size({460, 0});
    auto* column = part(panel, new VBoxContainer(), "Column", panel);
    column->add_theme_constant_override("separation", 10);
    auto* title = part(column, new Label("INVEST_PANEL_TITLE"), "Title", panel);
    title->set_theme_type_variation(GameTheme::TITLE);

    auto* total_box = part(column, new HBoxContainer(), "TotalBox", panel);
    caption(total_box, "TotalCaption", "INVEST_TOTAL_CAPTION", panel);
    auto* total = part(total_box, new TextSplitRow(), "TotalRow", panel, true);
    total->add_theme_constant_override("separation", 4);
    for (int i = 0; i < INPUT_DIGITS; ++i) {
        auto* digit = part(total, new Label("0"), "Digit" + std::to_string(i + 1), panel);
        digit->set_theme_type_variation(GameTheme::ACCENT_TEXT);
        digit->set_custom_minimum_size({24, 0});
        digit->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    }

    auto* input_box = part(column, new HBoxContainer(), "InputBox", panel);
    input_box->add_theme_constant_override("separation", 6);
    // Created ahead of the buttons but attached between the two loops, which gives the row the
    // order -100, -10, field, +10, +100.
    auto* field = new LineEdit();
    field->set_max_length(INPUT_DIGITS);
    field->set_custom_minimum_size({120, 0});
    std::vector<IncrementButton*> steps;
    for (int amount : {-100, -10}) {
        auto* b = part(input_box, new IncrementButton(), format("Step%d", amount), panel);
        b->set_text(format("%d", amount));
        b->increment_amount = amount;
        steps.push_back(b);
    }
    part(input_box, field, "InputField", panel, true);
    for (int amount : {10, 100}) {
        auto* b = part(input_box, new IncrementButton(), format("Step+%d", amount), panel);
        b->set_text(format("+%d", amount));
        b->increment_amount = amount;
        steps.push_back(b);
    }
    // The reference is weak, so the buttons point at the field without owning it.
    for (IncrementButton* b : steps) b->increment_target = WeakRef<LineEdit>(field);

    auto* amount_box = part(column, new HBoxContainer(), "AmountBox", panel);
    caption(amount_box, "AmountCaption", "INVEST_AMOUNT_CAPTION", panel);
    auto* amount = part(amount_box, new Label("0"), "AmountLabel", panel, true);
    amount->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    auto* coin = part(amount_box, new TextureRect(), "CoinIcon", panel);
    const double icon = GameTheme::icon_size(GameTheme::IconSize::SMALL);
    coin->set_custom_minimum_size({icon, icon});
    coin->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    coin->set_texture(TextureCache::load(Player::GOLD_ICON));

    auto* actions = part(column, new HBoxContainer(), "Actions", panel);
    actions->add_theme_constant_override("separation", 10);
    auto* invest = part(actions, new Button("INVEST_BUTTON_TEXT"), "InvestButton", panel, true);
    invest->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    part(actions, new Button("START_BUSINESS_BUTTON_TEXT"), "StartBusinessButton", panel, true);

    // Left empty here; _ready fills it with the option panel.
    part(column, new VBoxContainer(), "OptionHolder", panel, true);

    // This node comes from its own scene, so its name, owner and unique flag are set by hand.
    // show_warning looks it up by that unique name and does nothing when the scene could not be
    // made.
    if (Node* warning = SceneRegistry::instantiate(WarningPanel::SCENE)) {
        warning->set_name("WarningPanel");
        column->add_child(warning);
        warning->set_owner(panel);
        warning->set_unique_name_in_owner(true);
    }
    auto* player = part(panel, new AnimationPlayer(), "AnimationPlayer", panel, true);
    player->add_animation("do_invest", do_invest_animation());
    return panel;
}

}  // namespace

REGISTER_SCENE(InvestPanel::SCENE, false, [] { return make_invest_panel(); });
