/*
 * Runs one round from start to close. _ready starts two tasks that each wait a frame: one sets the
 * clock, the other connects the field, the controller and the fighters. From then on the
 * countdown, the player's hp_changed and the field's game_over all lead to end_game, where
 * is_game_over_ lets only the first through. Enemy hits take a separate path that raises the
 * emotion and the counter without ending the round.
 */
#include "game/activities/battle/battle_game.h"

#include "game/simulation/menu/world_roots.h"

#include <cmath>

#include "engine/core/translation.h"
#include "engine/input/input_router.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "game/activities/battle/battle_ai.h"
#include "game/activities/battle/battle_controller.h"
#include "game/activities/battle/battle_field.h"
#include "game/activities/battle/battle_player.h"
#include "game/characters/character_status.h"
#include "game/characters/player.h"
#include "game/interface/menu_manager.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/menu/world_roots.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/sound_manager.h"

REGISTER_CLASS(BattleGame);

namespace {

// Samples are optional: an unset one, or a missing sound manager, simply plays nothing.
void play_sfx(const Ref<AudioStream>& sample) {
    if (SoundManager* sound = SoundManager::get(); sound && sample.is_valid()) sound->play_sfx(sample);
}

}  // namespace

BattleField* BattleGame::get_field() const { return object_cast<BattleField>(get_node_or_null(NodePath("%BattleField"))); }

BattleController* BattleGame::get_controller() const {
    return object_cast<BattleController>(get_node_or_null(NodePath("%BattleController")));
}

double BattleGame::round_time_seconds() const {
    GameSystem* gs = GameSystem::get();
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    if (!logic) {
        Logger::info("未找到 GameSystem.game_logic, 使用默认时间60秒");
        return DEFAULT_ROUND_TIME;
    }
    return logic->get_current_event_time();
}

String BattleGame::format_time(double seconds_left, bool unlimited) {
    if (unlimited) return "--:--";
    // The tiny subtraction keeps rounding noise from adding a second: 60.0000000001 still gives
    // 60, while 59.2 rounds up to 60 and shows "01:00". Negative input shows "00:00".
    int64_t whole = int64_t(std::ceil(std::max(0.0, seconds_left) - 1e-9));
    return format("%02d:%02d", whole / 60, whole % 60);
}

void BattleGame::show_time() {
    if (auto* label = object_cast<Label>(get_node_or_null(NodePath("TopDisplay/TimeUI/TimeLabel"))))
        label->set_text(format_time(time_left_, unlimited_));
}

void BattleGame::_ready() {
    if (SoundManager* sound = SoundManager::get(); sound && background_music.is_valid()) sound->play_music(background_music);
    is_game_over_ = false;
    // Until this task sets the clock, time_left_ is 0 and _process does nothing, so the round
    // cannot time out during the first frame.
    start_task(this, reset_round());
    start_task(this, wire());
    set_focus_mode(FOCUS_ALL);
    grab_focus();
    if (BattleController* c = get_controller()) {
        c->set_focus_mode(FOCUS_ALL);
        c->grab_focus();
    }
}

Task BattleGame::reset_round() {
    co_await next_frame();
    time_left_ = round_time_seconds();
    // An unlimited round leaves time_left_ at 0 or below, which also keeps _process from counting
    // down.
    unlimited_ = time_left_ <= 0.0;
    show_time();
    if (auto* label = object_cast<Label>(get_node_or_null(NodePath("TopDisplay/EnemyUI/EnemyLabel"))))
        label->set_text("0");
    // Undoes the disabled mode that end_game sets. Either node may be absent; the casts give the
    // list one element type.
    for (Node* n : {static_cast<Node*>(get_field()), static_cast<Node*>(get_controller())})
        if (n) n->set_process_mode(PROCESS_MODE_INHERIT);
}

Task BattleGame::wire() {
    co_await next_frame();
    BattleField* field = get_field();
    BattleController* controller = get_controller();
    if (field && controller) {
        BattlePlayer* p = field->get_player();
        // Passed on even when null; the controller then ignores weapon presses and movement.
        controller->set_player(p);
        if (p) {
            bind_player(p);
            p->connect("weapon_cooldown_changed", Callable([this](const Array& a) {
                           on_weapon_cooldown_changed(int(a.get(0).to_int()), a.get(1).to_float(), a.get(2).to_float());
                       }, this));
        }
        if (BattleAI* e = field->get_enemy())
            e->connect("hp_changed", Callable([this](const Array&) { on_enemy_hit(); }, this));
    }
    // Reports a death. A deadly hit on the player may already have ended the round through
    // hp_changed, and then this second call changes nothing.
    if (field)
        field->connect("game_over", Callable([this](const Array& a) {
                           bool won = a.get(0).to_bool();
                           end_game(won, won ? "victory" : "hit");
                       }, this));
}

// Watches one fighter at a time. The callable is made from a method name rather than a lambda so
// that an equal one can be built to disconnect the old fighter; the name must stay registered in
// bind_members.
void BattleGame::bind_player(BattlePlayer* p) {
    if (BattlePlayer* old = player_ref_.get()) old->disconnect("hp_changed", Callable(this, "on_player_hp_changed"));
    player_ref_ = WeakRef<BattlePlayer>(p);
    // A fighter whose hp is not above 0 yet is taken to be at full health. With max_hp 100, a
    // first report of 85 then counts as a loss.
    player_last_hp_ = p->hp <= 0.0 ? p->max_hp : p->hp;
    p->connect("hp_changed", Callable(this, "on_player_hp_changed"));
}

void BattleGame::on_player_hp_changed(double new_hp) {
    if (is_game_over_) return;
    bool hurt = new_hp < player_last_hp_;
    // Updated on gains as well, so a later loss is measured from the raised value.
    player_last_hp_ = new_hp;
    if (!hurt) return;
    play_sfx(failure_sample);
    end_game(false, "hit");
}

// Each hit starts its own task, so two hits 0.2 s apart are both counted, each half a second after
// it landed.
void BattleGame::on_enemy_hit() { start_task(this, emotion_after_hit()); }

Task BattleGame::emotion_after_hit() {
    co_await seconds(0.5);
    play_sfx(add_emotion_sample);
    GameSystem* gs = GameSystem::get();
    Player* player = gs ? gs->player.get() : nullptr;
    if (CharacterStatus* status = player ? player->character_status() : nullptr)
        status->set_current_emotion(status->current_emotion() + emotion_change_interval);
    if (auto* label = object_cast<Label>(get_node_or_null(NodePath("TopDisplay/EnemyUI/EnemyLabel"))))
        label->set_text(std::to_string(std::atoll(label->get_text().c_str()) + 1));
}

void BattleGame::on_weapon_cooldown_changed(int attack_type, double time_left, double max_time) {
    const char* path = attack_type == BattlePlayer::SPEAR ? "TopDisplay/PlayerUI/AttackIcon/Arrow/CoolDownBar"
                                                          : "TopDisplay/PlayerUI/AttackIcon/Dart/CoolDownBar";
    auto* bar = object_cast<ProgressBar>(get_node_or_null(NodePath(path)));
    if (!bar) return;
    // The maximum goes in first so that the value is set against the range of this weapon's
    // cooldown.
    bar->set_max(max_time);
    bar->set_value(time_left);
    bar->set_visible(time_left > 0.0);
}

void BattleGame::_process(double delta) {
    if (is_game_over_ || time_left_ <= 0.0) return;
    time_left_ = std::max(0.0, time_left_ - delta);
    show_time();
    // Running out of time is a loss, however many hits were landed.
    if (time_left_ <= 0.0) end_game(false, "time_up");
}

void BattleGame::end_game(bool player_won, const String& reason) {
    if (is_game_over_) return;
    // Set before anything else, so an end triggered by the steps below returns at once.
    is_game_over_ = true;
    if (time_left_ < 0.0) time_left_ = 0.0;
    show_time();
    for (Node* n : {static_cast<Node*>(get_field()), static_cast<Node*>(get_controller())})
        if (n) n->set_process_mode(PROCESS_MODE_DISABLED);
    // A win is checked before the reason, so the reason only chooses between the two losing
    // messages.
    const String message = tr(player_won            ? "GAME_BATTLE_RESULT_VICTORY"
                              : reason == "time_up" ? "GAME_BATTLE_RESULT_TIME_UP"
                                                    : "GAME_BATTLE_RESULT_DEFEAT");
    if (MenuManager* menu = MenuManager::get()) menu->show_onetime_confirm_panel(message, nullptr, "", "");
    // Emitted before the free is queued, so listeners still find this node alive.
    emit_signal("game_closed");
    queue_free();
    WorldRoot::give_music_back();
}

void BattleGame::_input(const InputEvent& event) {
    // Marks wheel events as handled so that they do not go on to unhandled-input handlers while
    // the battle is open.
    if (event.is_mouse_button() &&
        (event.button_index == MOUSE_BUTTON_WHEEL_UP || event.button_index == MOUSE_BUTTON_WHEEL_DOWN))
        InputRouter::set_input_as_handled();
}

void BattleGame::bind_members(ClassBinder& b) {
    b.property("emotion_change_interval", &BattleGame::emotion_change_interval);
    b.method("end_game", &BattleGame::end_game);
    b.method("on_player_hp_changed", &BattleGame::on_player_hp_changed);
    b.signal("game_closed");
}
