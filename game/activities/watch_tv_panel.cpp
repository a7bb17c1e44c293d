#include "game/activities/watch_tv_panel.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "game/characters/character_state.h"
#include "game/characters/character_state_machine.h"
#include "game/characters/dialog_data.h"
#include "game/characters/player.h"
#include "game/interface/game_theme.h"
#include "game/interface/menu_manager.h"
#include "game/interface/widget_layout.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/cached_record.h"
#include "game/simulation/states/state_machine.h"
#include "game/simulation/timers/update_time_data.h"
#include "game/simulation/utils/time_format_utils.h"

using widget_layout::part;

REGISTER_CLASS(WatchTvPanel);

WatchTvPanel::WatchTvPanel() { set_theme_type_variation(GameTheme::DIALOG); }

void WatchTvPanel::_ready() {
    hide();
    if (auto* screen = dynamic_cast<ColorRect*>(get_node_or_null(NodePath("%Screen"))))
        screen->color = get_theme_color("text", GameTheme::PALETTE);
    if (MenuManager* menus = MenuManager::get()) menus->watch_tv_panel = WeakRef<Node>(this);
    if (auto* close = dynamic_cast<BaseButton*>(get_node_or_null(NodePath("%CloseButton"))))
        close->connect("pressed", Callable(this, "on_close_button"));
    call_deferred("connect_world");
}

// The player and the news timer have registered themselves by the next frame.
void WatchTvPanel::connect_world() {
    GameSystem* gs = GameSystem::get();
    if (Player* p = Player::current()) {
        Callable follow(this, "on_status_updated");
        if (!p->is_connected("update_status_ui", follow)) p->connect("update_status_ui", follow);
    }
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    if (UpdateTimeData* news = logic ? logic->get_timer("investment_update_time1") : nullptr) {
        Callable pick(this, "pick_finance_news");
        if (!news->is_connected("update_event", pick)) news->connect("update_event", pick);
    }
}

void WatchTvPanel::play_current_channel() {
    show();
    playing_animation = channel_animations.get(current_channel, "").to_string();
    animation_time = 0.0;
    if (current_channel == FINANCE_CHANNEL && current_news.empty()) pick_finance_news();
    show_news();
}

void WatchTvPanel::on_close_tv() {
    playing_animation = "";
    animation_time = 0.0;
    if (auto* screen = dynamic_cast<ColorRect*>(get_node_or_null(NodePath("%Screen"))))
        screen->set_modulate(Color(1, 1, 1, 1));
    hide();
}

void WatchTvPanel::on_close_button() {
    GameSystem* gs = GameSystem::get();
    Player* p = Player::current();
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    if (p && logic && p->is_player_in_given_state(Array{"watch_tv"})) {
        logic->clear_events();
        return;  // leaving the state closes the TV
    }
    on_close_tv();
}

void WatchTvPanel::on_status_updated(Object* state_machine, Object*) {
    auto* sm = dynamic_cast<CharacterStateMachine*>(state_machine);
    CharacterState* s = sm ? sm->current_character_state() : nullptr;
    auto* label = dynamic_cast<Label*>(get_node_or_null(NodePath("%Countdown")));
    if (!label || !s || !is_visible()) return;
    label->set_text(s->state_time_left < 0 ? String() : TimeFormatUtils::convert_to_countdown(s->state_time_left));
}

void WatchTvPanel::pick_finance_news() {
    if (finance_news_list.empty()) return;
    const Variant& path = finance_news_list[size_t(Random::randi_range(0, int64_t(finance_news_list.size()) - 1))];
    Ref<DialogData> line = cached_record<DialogData>(path.to_string());
    current_news = line.is_valid() ? line->content : String();
    show_news();
}

void WatchTvPanel::show_news() {
    auto* label = dynamic_cast<Label*>(get_node_or_null(NodePath("%News")));
    if (!label) return;
    const bool finance = current_channel == FINANCE_CHANNEL;
    label->set_text(finance ? current_news : String("TV_CHANNEL_ENTERTAINMENT"));
}

void WatchTvPanel::_process(double delta) {
    if (playing_animation.empty()) return;
    animation_time += delta;
    // The screen flickers softly while a channel plays.
    if (auto* screen = dynamic_cast<ColorRect*>(get_node_or_null(NodePath("%Screen")))) {
        double glow = 0.85 + 0.15 * std::sin(animation_time * 6.0);
        screen->set_modulate(Color(glow, glow, glow, 1));
    }
}

void WatchTvPanel::bind_members(ClassBinder& b) {
    b.property("current_channel", &WatchTvPanel::current_channel);
    b.property("finance_news_list", &WatchTvPanel::finance_news_list);
    b.property("playing_animation", &WatchTvPanel::playing_animation, PROPERTY_NONE);
    b.method("play_current_channel", &WatchTvPanel::play_current_channel);
    b.method("on_close_tv", &WatchTvPanel::on_close_tv);
    b.method("on_close_button", &WatchTvPanel::on_close_button);
    b.method("on_status_updated", &WatchTvPanel::on_status_updated);
    b.method("pick_finance_news", &WatchTvPanel::pick_finance_news);
    b.method("connect_world", &WatchTvPanel::connect_world);
}

namespace {

Node* build_tv_panel() {
    auto* panel = new WatchTvPanel();
    panel->set_name("WatchTvPanel");
    panel->set_custom_minimum_size({480, 0});
    panel->set_position({640 - 240, 150});  // centred, clear of the left menus and the HUD bar
    auto* column = part(panel, new VBoxContainer(), "Column", panel);
    column->add_theme_constant_override("separation", 10);
    auto* title = part(column, new Label("TV_TITLE"), "Title", panel);
    title->set_theme_type_variation(GameTheme::TITLE);
    title->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    auto* frame = part(column, new PanelContainer(), "ScreenFrame", panel);
    frame->set_theme_type_variation(GameTheme::CARD);
    auto* screen = part(frame, new ColorRect(), "Screen", panel, true);
    screen->set_custom_minimum_size({440, 240});
    auto* icon = part(screen, new TextureRect(), "Picture", panel);
    icon->set_texture(TextureCache::load("resource/world/glyph/tv"));
    icon->set_position({180, 80});
    icon->set_custom_minimum_size({80, 80});
    auto* news = part(column, new Label(""), "News", panel, true);
    news->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    auto* countdown = part(column, new Label(""), "Countdown", panel, true);
    countdown->set_theme_type_variation(GameTheme::CAPTION);
    countdown->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    auto* close = part(column, new Button("TV_CLOSE"), "CloseButton", panel, true);
    close->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    close->set_h_size_flags(Control::SIZE_SHRINK_CENTER);
    close->set_custom_minimum_size({140, 44});
    return panel;
}

}  // namespace

REGISTER_SCENE(WatchTvPanel::SCENE, false, [] { return build_tv_panel(); });
