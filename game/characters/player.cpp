/*
 * Builds the player figure with its parts, state machines and sounds, ties it into the world, and
 * runs what happens to it from then on. create() assembles the node tree and lays content values
 * over the built-in defaults; _ready() then sets new-game values, registers the player with
 * GameSystem and puts off the world signals to a deferred call. As game time passes,
 * character_consume_time() lets the current state act first and then works out emotion, health,
 * dying, inspiration and smell from the resulting status. Taps pass several gates before on_tap()
 * sets a target and changes state. Gold, reputation and inspiration go through setters that keep
 * the limits and update the display.
 */
#include "game/characters/player.h"

#include <algorithm>
#include <string_view>

#include "engine/audio/audio_stream_player.h"
#include "engine/audio/audio_stream_player_2d.h"
#include "engine/core/file_access.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/render/texture.h"
#include "engine/runtime/skeleton_sprite.h"
#include "engine/scene/animated_sprite_2d.h"
#include "engine/scene/collision_shape_2d.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/navigation_agent_2d.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/sprite_2d.h"
#include "engine/ui/gui_router.h"
#include "game/careers/job_data.h"
#include "game/characters/character_state.h"
#include "game/characters/character_status.h"
#include "game/characters/course_progress.h"
#include "game/characters/current_job.h"
#include "game/characters/emo_state_machine.h"
#include "game/characters/hurt_box.h"
#include "game/characters/job_progress.h"
#include "game/characters/npc_progress.h"
#include "game/characters/player_config.h"
#include "game/characters/player_skeleton.h"
#include "game/characters/player_state_machine.h"
#include "game/characters/sub_state_machine1.h"
#include "game/characters/travel_progress.h"
#include "game/houses/generic_entity.h"
#include "game/interface/menu_manager.h"
#include "game/interface/warning_text.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/saving/saved_number.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/sound_manager.h"
#include "game/simulation/services/zoom_manager.h"
#include "game/simulation/time_units.h"
#include "game/simulation/timers/update_time_data.h"

REGISTER_CLASS(Player);

namespace {
// The child of that name, tried first where it was last found (sibling names are unique, so a
// match there is the one a full search would find).
template <typename T>
T* part(const Player* p, std::string_view name, size_t& slot) {
    // The slot is a hint, not a promise: if a child was added or removed before this one, the name
    // check fails and the loop finds the new place. With the slot at 3 and the part now at 4, this
    // call searches and stores 4, and the next one hits at once.
    const std::vector<Node*>& children = p->get_children();
    if (slot < children.size() && children[slot]->get_name() == name) return object_cast<T>(children[slot]);
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i]->get_name() != name) continue;
        slot = i;
        return object_cast<T>(children[i]);
    }
    // The slot stays as it was for a part that does not exist, so each such call walks the whole
    // child list. A child of the right name but another type also gives null, through object_cast.
    return nullptr;
}

// A sound or music file under the content root; a missing one plays nothing.
Ref<AudioStream> load_sound(const String& path) {
    String rel = path.rfind("res://", 0) == 0 ? path.substr(6) : path;
    if (rel.empty() || !FileAccess::exists(Paths::content_path(rel))) return Ref<AudioStream>();
    return ResourceLoader::load_as<AudioStream>(rel);
}

// Null while there is no GameSystem or it holds no decorate manager; callers read that as not
// decorating.
Object* decorate_manager() {
    GameSystem* gs = GameSystem::get();
    return gs ? gs->decorate_manager.get() : nullptr;
}
}  // namespace

// ---- gold, investment, reputation, inspiration ------------------------------------------------

void Player::set_current_gold(int64_t v) {
    // Worked out before gold_ is overwritten, since the old balance is gone after the next line.
    // An equal amount counts as not increased.
    bool increased = v > gold_;
    gold_ = std::clamp<int64_t>(v, 0, MAX_GOLD);
    emit("update_current_gold_ui", gold_, increased);
}

// Held to 0 .. MAX_GOLD like gold, and announced even when the value has not changed.
void Player::set_current_investment(int64_t v) {
    investment_ = std::clamp<int64_t>(v, 0, MAX_GOLD);
    emit("update_current_investment_ui", investment_);
}

void Player::set_current_reputation(double v) {
    reputation_ = std::clamp(v, 0.0, 100.0);
    emit("update_current_reputation_ui", reputation_);
}

// The flag and the effect's visibility change together here; writing is_inspired_ directly would
// leave the effect out of step.
void Player::set_is_inspired(bool v) {
    is_inspired_ = v;
    if (Node2D* effect = inspired_effect()) effect->set_visible(v);
}

// This and the accessors below look a part up by its node name, so renaming a child breaks its
// accessor, which then returns null. Each has its own entry in part_slots_; a shared one would
// still find the right child but would search again whenever the two alternate.
CharacterStatus* Player::character_status() const {
    return part<CharacterStatus>(this, "character_status", part_slots_[0]);
}
PlayerStateMachine* Player::character_sm() const {
    return part<PlayerStateMachine>(this, "character_sm", part_slots_[1]);
}
Node* Player::sub_statemachine() const { return part<Node>(this, "sub_statemachine", part_slots_[2]); }
Node* Player::emo_statemachine() const { return part<Node>(this, "emo_statemachine", part_slots_[3]); }
CourseProgress* Player::course_progress() const {
    return part<CourseProgress>(this, "course_progress", part_slots_[4]);
}
JobProgress* Player::job_progress() const { return part<JobProgress>(this, "job_progress", part_slots_[5]); }
NPCProgress* Player::npc_progress() const { return part<NPCProgress>(this, "npc_progress", part_slots_[6]); }
TravelProgress* Player::travel_progress() const {
    return part<TravelProgress>(this, "travel_progress", part_slots_[7]);
}
CurrentJob* Player::current_job() const { return part<CurrentJob>(this, "current_job", part_slots_[8]); }
// Gives an empty Dictionary when there is no job node or no job data, so callers can read keys
// without a null check.
Dictionary Player::current_job_context() const {
    CurrentJob* job = current_job();
    return job && job->current_job_data.is_valid() ? job->current_job_data->job_context : Dictionary();
}
AudioStreamPlayer* Player::near_death_player() const {
    return part<AudioStreamPlayer>(this, "NearDeathPlayer", part_slots_[9]);
}
AnimatedSprite2D* Player::stink_effect() const { return part<AnimatedSprite2D>(this, "StinkEffect", part_slots_[10]); }
Node2D* Player::inspired_effect() const { return part<Node2D>(this, "InspiredEffect", part_slots_[11]); }

// A negative amount spends. The sum saturates instead of wrapping and the setter then clamps it:
// 50 gold with -80 added ends at 0, not at -30. An amount of zero plays the losing sound.
void Player::add_gold(int64_t amount) {
    set_current_gold(SavedNumber::saturating_add(gold_, amount));  // held to [0, MAX_GOLD] there
    play_sfx(amount > 0 ? "gain_gold_sfx" : "lose_gold_sfx", true);
    GameSystem* gs = GameSystem::get();
    // Tests the balance after the change, so a loss that still leaves 100000 or more asks for the
    // achievement too.
    if (gold_ >= 100000 && gs)
        if (Node* achievements = gs->achievement_system.get())
            achievements->call("checkdo_achievement", Array{"LOADED_IN_THEIR_NECK_OF_THE_WOODS"});
    // The flag is set before the timer starts, so spending again during the delay cannot start a
    // second payment. It is part of the saved record, which makes this a one-time help for each
    // game.
    if (gold_ <= LIVING_EXPENSES_THRESHOLD && !received_living_expenses) {
        received_living_expenses = true;
        // Game seconds: the delay follows the time scale.
        if (SceneTree* tree = get_tree()) {
            Ref<SceneTreeTimer> t = tree->create_timer(LIVING_EXPENSES_DELAY, false, false, false);
            t->connect("timeout", Callable(this, "pay_living_expenses"));
        }
    }
}

// Pays through add_gold(), which cannot start another timer here because received_living_expenses
// is already true.
void Player::pay_living_expenses() {
    add_gold(LIVING_EXPENSES);
    if (MenuManager* menu = MenuManager::get())
        menu->show_onetime_confirm_panel("INFO_LIVING_EXPENSES", nullptr, "", "");
}

void Player::add_reputation(int64_t amount) {
    set_current_reputation(reputation_ + double(amount));
    play_sfx(amount > 0 ? "mingyu" : "xu");
    // The plus in the format writes the sign for gains as well, so 5 shows as +5. The prompt shows
    // the amount asked for, while the stored value is clamped: at 98, adding 5 stores 100.
    show_hud_prompt(format("%+d[img=20x20]%s[/img]", amount, REPUTATION_ICON));
    if (amount >= 0) return;
    if (SceneTree* tree = get_tree()) {
        // A loss reaches the NPCs one second later, with the amount copied into the callback;
        // gains return above and leave relationships alone.
        Ref<SceneTreeTimer> t = tree->create_timer(1.0, false, false, false);
        t->connect("timeout", Callable([this, amount](const Array&) { reputation_loss_to_npcs(amount); }, this));
    }
}

// Lowers by the same negative amount each relationship that is above zero. With -5, an NPC at 20
// gets a change of -5, while one at 0 or below is left out.
void Player::reputation_loss_to_npcs(int64_t amount) {
    NPCProgress* npcs = npc_progress();
    if (!npcs) return;
    Dictionary changes;
    for (const auto& [key, entry] : npcs->npc_progress())
        if (entry.is_dict() && entry.as_dict().get("relationship", 0).to_float() > 0) changes[key] = amount;
    if (!changes.empty()) npcs->add_relationship_progress(changes, false);
}

// The roll is a percentage: with inspire_chance at 5, a roll of 3.2 inspires and 5.0 does not, and
// a chance of 0 cannot succeed. An inspired player returns first, so a running inspiration is not
// prolonged or rolled anew.
void Player::trigger_inspire() {
    if (is_inspired_) return;
    double r = Random::randf() * 100.0;
    if (r >= inspire_chance) return;
    // Set before the flag is raised; character_consume_time() counts it down in the same units as
    // its time argument.
    inspire_time_left = Random::randf_range(min_inspire_duration, max_inspire_duration);
    set_is_inspired(true);
    play_sfx("inspire_sfx");
}

void Player::show_hud_prompt(const String& text) {
    // Without the marker the prompt hangs on the player itself, at its origin between the feet.
    Node* anchor = get_node_or_null(NodePath("hud_prompt_pos"));
    if (!anchor) anchor = this;
    if (!SceneRegistry::exists(HUD_PROMPT_SCENE)) return;
    Node* prompt = SceneRegistry::instantiate(HUD_PROMPT_SCENE);
    if (!prompt) return;
    // Added to the tree before update_ui() is called, so the prompt is already in place when it
    // gets its text.
    anchor->add_child(prompt);
    prompt->call("update_ui", Array{text});
}

// ---- sounds and animations ----------------------------------------------------------------------

void Player::play_sfx(const String& sfx_name, bool global) {
    // A pointer into the library, not a copy, so that the loaded stream can take the place of its
    // path below. An unknown name is silently ignored.
    Variant* entry = player_sfx_lib.getptr(sfx_name);
    if (!entry) return;
    if (entry->is_string()) {
        // Loaded once, then kept in the library.
        Ref<AudioStream> loaded = load_sound(entry->as_string());
        // A failed load leaves the path string in the library, so the next call tries the file
        // again.
        if (!loaded.is_valid()) return;
        *entry = Variant(loaded);
    }
    Ref<AudioStream> stream(*entry);
    if (!stream.is_valid()) return;
    AudioStreamPlayer2D* player = audio_player();
    if (player) player->set_stream(stream);
    // A global sound goes to SoundManager and is not played on the figure's own player as well,
    // which would double it; any other sound comes from the figure's position.
    if (global) {
        if (SoundManager* sounds = SoundManager::get()) sounds->play_sfx(stream);
    } else if (player) {
        player->play();
    }
}

void Player::stop_sfx() {
    if (AudioStreamPlayer2D* player = audio_player()) player->stop();
}

// A name the skeleton lacks is ignored and the current animation goes on; a known one loops on
// track 0, the body's main track.
void Player::change_player_animation(const String& name) {
    if (name.empty()) return;
    if (SkeletonSprite* sprite = skin_2(); sprite && sprite->has_animation(name)) sprite->set_animation(name, true, 0);
}

void Player::play_eating_animation() {
    if (SkeletonSprite* sprite = skin_2()) {
        // Eating runs on track 1, over the looping body animation on track 0. Clearing the track
        // first drops what earlier meals queued there, so quick bites do not pile up. The empty
        // animation queued last then blends the overlay out, so the arms return to the body's
        // movement.
        sprite->clear_track(1);
        if (sprite->has_animation(eating_ani)) sprite->add_animation(eating_ani, false, 0.0, 1);
        sprite->add_empty_animation(1, 0.1);
    }
    play_sfx("eating_sfx");
}

void Player::play_drinking_animation() {
    if (SkeletonSprite* sprite = skin_2()) {
        sprite->clear_track(1);
        if (sprite->has_animation(drinking_ani)) sprite->add_animation(drinking_ani, false, 0.0, 1);
        sprite->add_empty_animation(1, 0.1);
    }
    play_sfx("drink_sfx");
}

// Negative x means facing the other way; zero keeps the same facing as a positive value.
void Player::flip_character(double x) { face(x < 0); }

// Hides the figure just when it is in a room and rooms are not shown; outside a room it stays
// visible whatever v is.
void Player::zoom_show(bool v) {
    if (SkeletonSprite* sprite = skin_2()) sprite->set_visible(!is_in_room || v);
}

// ---- the need step ------------------------------------------------------------------------------

void Player::character_consume_time(double time, bool skip_ani) {
    // Death ends ageing, so a later time step cannot call die() a second time and restart the
    // music and the panel.
    if (is_player_dead) return;
    CharacterStatus* status = character_status();
    PlayerStateMachine* sm = character_sm();
    if (sm) {
        // Written before consume_time(), so the state can read it while handling this same step.
        sm->state_context["skip_ani"] = skip_ani;
        if (CharacterState* s = sm->current_character_state()) s->consume_time(time);
    }
    emit("update_status_ui", Variant(static_cast<const Object*>(sm)), Variant(static_cast<const Object*>(status)));
    if (status) {
        // The rates below are per hour while time comes in time units, hence the division.
        const double h = time / TIME_UNITS_PER_HOUR;
        // Each need under its own threshold adds its drain, so several low needs wear emotion down
        // faster. If two of them cost 2 and 1 an hour, half an hour takes 1.5 from emotion.
        double rate = (status->current_health() < low_health_ee_thres ? low_health_ee : 0.0) +
                      (status->current_sleep() < low_sleep_ee_thres ? low_sleep_ee : 0.0) +
                      (status->current_hunger() < low_hunger_ee_thres ? low_hunger_ee : 0.0) +
                      (status->current_hygiene() < low_hygiene_ee_thres ? low_hygiene_ee : 0.0);
        status->set_current_emotion(status->current_emotion() - rate * h);
        // Reads emotion after the drain above, so emotion that runs out in this step already costs
        // health in it. A need counts as empty below 0.1, because a value that shrinks in
        // fractions may not land on exact zero.
        double loss = h * ((status->current_emotion() < 0.1 ? empty_emotion_effect : 0.0) +
                           (status->current_sleep() < 0.1 ? empty_sleep_effect : 0.0) +
                           (status->current_hunger() < 0.1 ? empty_hunger_effect : 0.0) +
                           (status->current_hygiene() < 0.1 ? empty_hygiene_effect : 0.0));
        status->set_current_health(status->current_health() - loss);
        AudioStreamPlayer* near_death = near_death_player();
        // Dying time adds up over all steps spent without health. Recovery stops the sound but
        // leaves the total standing; reset_dying_reminder() is what sets it back to zero.
        if (status->current_health() < 0.1) {
            current_dying_time += time;
            if (near_death && !near_death->is_playing()) near_death->play();
        } else if (near_death) {
            near_death->stop();
        }
        // The flag keeps the warning to one showing until reset_dying_reminder() clears it. One
        // long step can pass both limits, and then the warning is shown first and death follows at
        // once.
        if (current_dying_time > dying_remainder_thres && !is_dying_reminder_show) {
            is_dying_reminder_show = true;
            if (MenuManager* menu = MenuManager::get())
                menu->show_onetime_confirm_panel(WarningText::player_is_dying, nullptr, "", "");
        }
        if (current_dying_time > max_dying_time) {
            // Returns straight away, so a player who died in this step has no inspiration counted
            // down and no smell updated.
            die();
            return;
        }
    }
    if (is_inspired_) {
        // Ends inspiration once less than 0.1 is left, then turns the world's timer on again so
        // that trigger_inspire() can be rolled anew.
        inspire_time_left -= time;
        if (inspire_time_left < 0.1) {
            set_is_inspired(false);
            GameSystem* gs = GameSystem::get();
            GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
            if (UpdateTimeData* t = logic ? logic->get_timer("inspire_update_time") : nullptr) t->enabled = true;
        }
    }
    if (status) stink_by_hygiene(status->current_hygiene());
}

void Player::stink_by_hygiene(double hygiene) {
    AnimatedSprite2D* stink = stink_effect();
    if (!stink) return;
    // The limits belong to the worse level: 60 is already "stink_lvl1" and 30 is "stink_lvl2".
    const char* anim = hygiene > 60 ? "default" : hygiene > 30 ? "stink_lvl1" : "stink_lvl2";
    // Compared first because this runs on every time step, and play() on the same animation could
    // begin it again each time.
    if (stink->get_animation() != anim) stink->play(anim);
}

void Player::die() {
    if (PlayerStateMachine* sm = character_sm()) sm->change_state("die");
    // Entering "die" marks the player dead; without that state the step still ends here.
    is_player_dead = true;
    if (AudioStreamPlayer* near_death = near_death_player()) near_death->stop();
    if (SoundManager* sounds = SoundManager::get())
        if (Ref<AudioStream> music = load_sound(game_over_audio); music.is_valid()) sounds->play_music(music);
    // The panel reports its confirmation to GameSystem, not to the player, so what follows death
    // is decided there.
    if (MenuManager* menu = MenuManager::get())
        menu->show_onetime_confirm_panel(WarningText::player_is_dead, GameSystem::get(), "on_player_died_confirm", "",
                                         Dictionary{{"force_confirm", true}});
}

// Clears the total and the flag together: with the total alone, a second spell of dying would
// bring no warning; with the flag alone, the warning would come back at the next step.
void Player::reset_dying_reminder() {
    current_dying_time = 0.0;
    is_dying_reminder_show = false;
}

bool Player::is_player_in_busy_state() const { return is_player_in_given_state(busy_state); }

bool Player::is_player_in_given_state(const Array& names) const {
    PlayerStateMachine* sm = character_sm();
    State* s = sm ? sm->get_current_state() : nullptr;
    // Compares the state's node name with the list. With no machine or no current state the answer
    // is false, so callers treat the player as being in none of the states.
    return s && names.has(s->get_name());
}

void Player::wake_up_player() {
    if (PlayerStateMachine* sm = character_sm()) sm->change_state("idle");
}

void Player::cheat_status(double emotion, double health, double sleep, double hunger, double hygiene) {
    CharacterStatus* s = character_status();
    if (!s) return;
    s->set_current_emotion(emotion);
    s->set_current_health(health);
    s->set_current_sleep(sleep);
    s->set_current_hunger(hunger);
    s->set_current_hygiene(hygiene);
}

// ---- house party --------------------------------------------------------------------------------

void Player::come_and_kiss(Node* npc) {
    auto* body = dynamic_cast<Node2D*>(npc);
    if (!body) return;
    // Kept as a weak reference because the player still has to walk over, and the NPC may be freed
    // meanwhile; make_npc_kiss() then does nothing.
    cache_interact_npc = WeakRef<Node2D>(body);
    // The target is the NPC's own position, while end_pos adds kiss_offset, so that the two
    // figures do not end up on the same spot.
    set_target_pos(body->get_global_position());
    if (Node* sub = sub_statemachine())
        sub->call("change_state_with_context",
                  Array{"move", Dictionary{{"end_state", "party_kiss"},
                                           {"end_pos", body->get_global_position() + kiss_offset}}});
}

void Player::make_npc_kiss() {
    Node2D* npc = cache_interact_npc.get();
    Node* machine = npc ? npc->get_node_or_null(NodePath("npc_state_machine_1")) : nullptr;
    if (machine) machine->call("change_state", Array{"npc_kiss"});
}

void Player::come_and_hookup(Node* npc, Node* bed) {
    // Unlike come_and_kiss(), this goes on without a usable NPC: the cached one is cleared and the
    // walk starts anyway. Without a bed, the target set earlier stays.
    cache_interact_npc = WeakRef<Node2D>(dynamic_cast<Node2D*>(npc));
    if (auto* b = dynamic_cast<Node2D*>(bed)) set_target_pos(b->get_global_position());
    if (Node* sub = sub_statemachine())
        sub->call("change_state_with_context", Array{"move", Dictionary{{"end_state", "party_wf_hookup"}}});
}

// The player is hidden before any check, so it disappears even when the effect cannot be made;
// end_hookup() must follow to show it again.
void Player::do_hookup() {
    hide();
    GameSystem* gs = GameSystem::get();
    Node* parent = gs ? gs->effect_parent.get() : nullptr;
    if (!parent || !SceneRegistry::exists(HOOKUP_EFFECT_SCENE)) return;
    Node* effect = SceneRegistry::instantiate(HOOKUP_EFFECT_SCENE);
    if (!effect) return;
    // The effect goes under effect_parent and not under the player, whose children are hidden with
    // it. That is also why its position has to be copied over from the marker.
    parent->add_child(effect);
    if (auto* e = dynamic_cast<Node2D*>(effect))
        if (auto* pos = get_node_as<Node2D>("hookup_effect_pos")) e->set_global_position(pos->get_global_position());
    hookup_effect_ = WeakRef<Node>(effect);
}

void Player::end_hookup() {
    show();
    // The weak reference is empty if the effect was freed by itself, and then there is nothing
    // left to remove.
    if (Node* effect = hookup_effect_.get()) effect->queue_free();
}

// ---- tap-to-move --------------------------------------------------------------------------------

void Player::_unhandled_input(const InputEvent& event) { consume_input_event(event); }

void Player::consume_input_event(const InputEvent& event) {
    // A touch made from the mouse (or the reverse) repeats a real event: one tap, one step.
    if (event.emulated || !event.is_action("set_goal")) return;
    // From here on, the gates hold for press and release alike: no walking while decorating, in a
    // state not listed, or in a sub-state that forbids it.
    if (Object* decor = decorate_manager(); decor && decor->get("is_decor_mode").to_bool()) return;
    if (!is_player_in_given_state(Array{"idle", "move", "house_party", "run"})) return;
    if (Node* sub = sub_statemachine()) {
        auto* current = variant_as<Node>(sub->get("current_state"));
        if (current && not_moveable_substates.has(current->get_name())) return;
    }
    if (event.is_action_pressed("set_goal")) {
        // A press on a piece is the piece's (its ring); the cover lets it through for the camera.
        GuiRouter* gui = GuiRouter::get();
        Control* under = gui ? gui->find_control_at(event.position) : nullptr;
        // Recorded over empty ground and over other controls too; a control in COVER_GROUP is what
        // holds it back. Without a recorded press, the release does nothing.
        press_recorded_ = !(under && under->is_in_group(GenericEntity::COVER_GROUP));
        click_pos = event.position;
    } else if (event.is_action_released("set_goal") && press_recorded_) {
        press_recorded_ = false;
        // Both points are in screen coordinates, so the allowed distance does not depend on the
        // zoom. A longer drag is not a tap and moves nobody.
        if (click_pos.distance_to(event.position) < TAP_DISTANCE) on_tap(event.position);
    }
}

void Player::on_tap(Vector2 screen_pos) {
    // The canvas transform takes world points to the screen, so its inverse is needed. At zoom 2
    // with an offset of (100, 0), a tap at (300, 200) gives the world point (100, 100). Done
    // before the state changes, so the new state starts with the new target.
    set_target_pos(get_canvas_transform().affine_inverse().xform(screen_pos));
    PlayerStateMachine* sm = character_sm();
    if (!sm) return;
    // At a party the sub-machine does the walking and the main state stays "house_party"; changing
    // the main state here would take the player out of it.
    if (is_player_in_given_state(Array{"house_party"})) {
        if (Node* sub = sub_statemachine())
            sub->call("change_state_with_context", Array{"move", Dictionary{{"end_state", "party_idle"}}});
    } else if (is_player_in_given_state(Array{"move"})) {
        // A tap while walking turns the walk into a run. A tap while running lands in the branch
        // below and goes back to "move".
        sm->change_state("run");
    } else {
        sm->change_state("move");
    }
}

// ---- saving -------------------------------------------------------------------------------------

Dictionary Player::get_save_data() const {
    GameSystem* gs = GameSystem::get();
    Node* parent = get_parent();
    Vector2 pos = get_position();
    // Holds the player's own values; the status and the main state machine are in the persist
    // group themselves. The keys after pos_y must equal names bound in bind_members(), through
    // which they are written back. used_unique_effects is copied deeply, so later play does not
    // alter a record already taken.
    return Dictionary{{"proxy", gs ? gs->get_path().str() : String()},
                      {"proxy_prop", PROXY_PROP},
                      {"parent", parent ? parent->get_path().str() : String()},
                      {"pos_x", pos.x},
                      {"pos_y", pos.y},
                      {"can_start_business", can_start_business},
                      {"is_outside", is_outside},
                      {"current_gold", gold_},
                      {"current_investment", investment_},
                      {"current_reputation", reputation_},
                      {"is_inspired", is_inspired_},
                      {"inspire_time_left", inspire_time_left},
                      {"workout_time", workout_time},
                      {"is_dying_reminder_show", is_dying_reminder_show},
                      {"current_dying_time", current_dying_time},
                      {"has_confession", has_confession},
                      {"received_living_expenses", received_living_expenses},
                      {"used_unique_effects", used_unique_effects.duplicate(true)},
                      {"inspire_chance", inspire_chance}};
}

void Player::load_save_data(const Dictionary& data) {
    // These keys are no bound properties of the player: they say where the record belongs and
    // where the figure stood, so they are kept apart from the fields.
    static constexpr std::string_view OWN[] = {"proxy", "proxy_prop", "parent", "pos_x", "pos_y"};
    SavingManager::apply_saved_record(this, data, get_save_data(), OWN);
    // Starts from the present position, which stays in force when the record's position cannot be
    // read.
    double x = get_position().x, y = get_position().y;
    if (SavedNumber::read_position(data, x, y, "player")) set_position(Vector2(x, y));
}

// ---- the player scene ---------------------------------------------------------------------------

namespace {

// Scene values kept in content: state looks and rates, busy states, animations, music.
void apply_config(Player* p, PlayerStateMachine* sm) {
    // Content without a config is allowed: the values set in create() and in the states then
    // stand. A config that exists but does not load is logged as an error.
    if (!ResourceLoader::exists(PlayerConfig::PATH)) return;
    Ref<PlayerConfig> cfg = ResourceLoader::load_as<PlayerConfig>(PlayerConfig::PATH);
    if (!cfg.is_valid()) {
        Logger::error(String("[Player] cannot load ") + PlayerConfig::PATH);
        return;
    }
    SavingManager::apply_saved_fields(p, cfg->player, {});
    for (const auto& [name, fields] : cfg->states) {
        // Looks among the machine's direct children, so the states must have been added before
        // this runs. A wrong name or a malformed entry costs a warning and is skipped, while the
        // others still apply.
        CharacterState* s = dynamic_cast<CharacterState*>(sm->find_child(name.to_string(), false));
        if (!s || !fields.is_dict()) {
            Logger::warn("[Player] config names no state " + name.to_string());
            continue;
        }
        SavingManager::apply_saved_fields(s, fields.as_dict(), {});
    }
}

}  // namespace

// Null until _ready() has registered the player with GameSystem, so a figure fresh from create()
// is not found here.
Player* Player::current() {
    GameSystem* gs = GameSystem::get();
    return gs ? gs->player.get() : nullptr;
}

Player* Player::create() {
    auto* p = new Player();
    p->set_name("Player");
    p->set_scene_file_path(SCENE);
    // Has to come first: the lines below use the sprite and the hurt box without a null check.
    p->build_parts();
    p->get_node_as<SkeletonSprite>("skin2")->set_skeleton_data(PlayerSkeleton::shared());
    // The feet: the body's shape, and the hurt box the room and stair areas touch.
    p->add_child(new CollisionShape2D(Ref<Shape2D>(new RectangleShape2D(Vector2(24, 12)))));
    p->hurt_box()->add_child(new CollisionShape2D(Ref<Shape2D>(new RectangleShape2D(Vector2(24, 12)))));
    if (NavigationAgent2D* agent = p->navigation_agent()) agent->navigation_layers = 1;

    auto* status = p->create_child<CharacterStatus>("character_status");
    status->set_scene_file_path(SCENE);
    status->add_to_group(SavingManager::PERSIST_GROUP);
    auto* sm = p->create_child<PlayerStateMachine>("character_sm");
    sm->set_scene_file_path(SCENE);
    sm->add_to_group(SavingManager::PERSIST_GROUP);
    // Each state becomes a direct child under its own name, which both the lookup of "idle" and
    // apply_config() rely on. A state without a display name falls back to that name.
    for (const String& name : PlayerStateMachine::state_names()) {
        CharacterState* s = PlayerStateMachine::make_state(name);
        sm->add_child(s);
        if (s->display_name.empty()) s->display_name = name;
    }
    // Must follow the loop, as "idle" does not exist as a child before it.
    sm->initial_state = WeakRef<State>(dynamic_cast<State*>(sm->find_child("idle", false)));
    p->create_child<CourseProgress>("course_progress");
    p->create_child<JobProgress>("job_progress");
    p->create_child<NPCProgress>("npc_progress");
    p->create_child<TravelProgress>("travel_progress");
    p->create_child<CurrentJob>("current_job");
    p->add_child(SubStateMachine1::create_player_party());
    p->add_child(EmoStateMachine::create_player_emotes());

    // Markers over the figure (it stands about 110 px tall, origin between the feet).
    p->create_child<Node2D>("dialog_pos")->set_position({0, -120});
    p->create_child<Node2D>("hud_prompt_pos")->set_position({-10, -150});
    p->create_child<Node2D>("hookup_effect_pos")->set_position({0, -60});
    auto* inspired = p->create_child<Sprite2D>("InspiredEffect");
    inspired->set_texture_path("resource/pictureRes/inspired_effect");
    inspired->set_position({26, -128});
    inspired->set_scale({0.5, 0.5});
    // Hidden until set_is_inspired(true) shows it.
    inspired->hide();
    auto* stink = p->create_child<AnimatedSprite2D>("StinkEffect");
    Ref<SpriteFrames> frames = Ref<SpriteFrames>::make();
    // Left without frames on purpose of display: a player with good hygiene plays "default" and
    // shows nothing. The two level names serve both as animation names for stink_by_hygiene() and
    // as texture file names.
    frames->add_animation("default");
    for (const char* level : {"stink_lvl1", "stink_lvl2"}) {
        frames->add_animation(level);
        frames->add_frame(level, TextureCache::load(String("resource/pictureRes/") + level));
    }
    stink->set_sprite_frames(frames);
    stink->set_position({-30, -122});
    stink->set_scale({0.5, 0.5});
    stink->play("default");
    auto* near_death = p->create_child<AudioStreamPlayer>("NearDeathPlayer");
    near_death->set_bus("SFX");
    near_death->set_stream(load_sound(NEAR_DEATH_SOUND));
    p->add_to_group(SavingManager::PERSIST_GROUP);
    // Entries are compared with state node names by is_player_in_busy_state(), so a renamed state
    // must be renamed here too.
    p->busy_state = Array{"sleep",   "work",     "study",       "travel",          "date", "fishing", "invest",
                          "workout", "walk_pet", "take_shower", "handle_incident", "die"};
    // Just paths at first; play_sfx() replaces each with its loaded stream on first use, so
    // creating the player loads none of them.
    p->player_sfx_lib = Dictionary{{"gain_gold_sfx", "resource/sound/player/gain_gold.wav"},
                                   {"lose_gold_sfx", "resource/sound/player/lose_gold.wav"},
                                   {"inspire_sfx", "resource/sound/player/inspire.wav"},
                                   {"mingyu", "resource/sound/player/mingyu.wav"},
                                   {"xu", "resource/sound/player/xu.wav"},
                                   {"eating_sfx", "resource/sound/player/eating.wav"},
                                   {"drink_sfx", "resource/sound/player/drink.wav"},
                                   {"sleep_sfx", "resource/sound/player/sleep.wav"},
                                   {"shower_sfx", "resource/sound/player/shower.wav"},
                                   {"chat_sfx", "resource/sound/player/chat.wav"},
                                   {"emo_happy", "resource/sound/player/emo_happy.wav"},
                                   {"emo_unhappy", "resource/sound/player/emo_unhappy.wav"},
                                   {"emo_sick", "resource/sound/player/emo_sick.wav"},
                                   {"emo_sleepy", "resource/sound/player/emo_sleepy.wav"},
                                   {"emo_hungry", "resource/sound/player/emo_hungry.wav"},
                                   {"party_kiss", "resource/sound/player/party_kiss.wav"},
                                   {"party_hookup", "resource/sound/player/party_hookup.wav"}};
    p->game_over_audio = "resource/sound/music/game_over.wav";
    p->init_ani_name = "Idle";
    p->eating_ani = "Eating";
    p->drinking_ani = "Drinking";
    // Runs after all the defaults above, so that the config's values win; any default set below
    // this line would overwrite them.
    apply_config(p, sm);
    // Taken after the config, which may change init_gold. Written directly, so no signal goes out
    // while the node is still being built.
    p->gold_ = p->init_gold;
    return p;
}

void Player::_ready() {
    SkeletonSprite* sprite = skin_2();
    if (sprite && sprite->get_skeleton_data().is_valid()) {
        // A fresh skin is filled from the skeleton's "Man" and then from the chosen extra skin, so
        // the shared skeleton data is not changed. Resetting the slots afterwards brings up the
        // new skin's attachments, which setting a skin alone does not do.
        Ref<SkeletonSkin> skin = sprite->new_skin("Man");
        skin->add_skin(sprite->get_skeleton_data()->find_skin("Man"));
        if (!init_skin_name.empty()) skin->add_skin(sprite->get_skeleton_data()->find_skin(init_skin_name));
        sprite->set_skin(skin);
        sprite->set_slots_to_setup_pose();
    }
    for (Node* machine : {sub_statemachine(), emo_statemachine()})
        if (machine && machine->has_method("char_init"))
            machine->call("char_init", Array{Variant(this), Variant(static_cast<Object*>(sprite))});
    if (PlayerStateMachine* sm = character_sm()) sm->char_init(this, sprite);
    if (HurtBox* box = hurt_box()) {
        box->connect("hurt", Callable(this, "_on_hit_entered"));
        box->connect("hurt_exit", Callable(this, "_on_hit_exited"));
    }
    if (GameSystem* gs = GameSystem::get()) {
        // From here on Player::current() finds this figure, and dialogue can be placed at its
        // marker.
        gs->player = this;
        gs->talker = get_node_or_null(NodePath("dialog_pos"));
    }
    // New-game values, written through the setters. A saved record has to be loaded after
    // _ready(), or these lines would overwrite it.
    set_current_gold(init_gold);
    set_current_reputation(30.0);
    if (CharacterStatus* status = character_status()) status->restore(100, 100, 100, 100, 100);
    set_is_inspired(false);
    // The player is passed as a parameter and not captured: a parameter lives in the coroutine's
    // frame, while captures would vanish with the temporary lambda at the first wait.
    if (!init_ani_name.empty())
        start_task(this, [](Player* self) -> Task {
            co_await seconds(0.5);
            self->start_init_animation();
        }(this));
    // Deferred so that the other nodes of the world can finish starting; the timer and ZoomManager
    // may not exist yet at this point.
    call_deferred("connect_world_timers");
}

void Player::start_init_animation() {
    SkeletonSprite* sprite = skin_2();
    if (!sprite) return;
    // Blends whatever was playing out over 0.1 seconds; if the skeleton lacks the named animation,
    // the track stays empty.
    sprite->set_empty_animation(0, 0.1);
    if (sprite->has_animation(init_ani_name)) sprite->set_animation(init_ani_name, true, 0);
}

void Player::connect_world_timers() {
    GameSystem* gs = GameSystem::get();
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    UpdateTimeData* t = logic ? logic->get_timer("inspire_update_time") : nullptr;
    Callable roll(this, "trigger_inspire");
    // The check for an existing connection lets this run again without a second roll or a second
    // zoom reaction per signal. A missing timer or ZoomManager is skipped.
    if (t && !t->is_connected("trigger_inspire", roll)) t->connect("trigger_inspire", roll);
    Callable zoom(this, "zoom_show");
    if (ZoomManager* z = ZoomManager::get(); z && !z->is_connected("show_room", zoom)) z->connect("show_room", zoom);
}

void Player::bind_members(ClassBinder& b) {
    // Bound to the setter and not to the field, so a value written by name is clamped and
    // announced like any other change.
    b.property("current_gold", &Player::current_gold, &Player::set_current_gold, PROPERTY_SETTABLE)
        .range(0, double(MAX_GOLD));
    b.property("current_investment", &Player::current_investment, &Player::set_current_investment, PROPERTY_SETTABLE)
        .range(0, double(MAX_GOLD));
    b.property("current_reputation", &Player::current_reputation, &Player::set_current_reputation, PROPERTY_SETTABLE)
        .range(0, 100);
    b.property("is_inspired", &Player::get_is_inspired, &Player::set_is_inspired, PROPERTY_SETTABLE);
    b.property("init_gold", &Player::init_gold);
    b.property("can_start_business", &Player::can_start_business);
    b.property("is_outside", &Player::is_outside);
    b.property("inspire_chance", &Player::inspire_chance);
    b.property("min_inspire_duration", &Player::min_inspire_duration);
    b.property("max_inspire_duration", &Player::max_inspire_duration);
    b.property("inspire_time_left", &Player::inspire_time_left);
    b.property("workout_time", &Player::workout_time);
    b.property("used_unique_effects", &Player::used_unique_effects);
    b.property("busy_state", &Player::busy_state);
    b.property("max_dying_time", &Player::max_dying_time);
    b.property("dying_remainder_thres", &Player::dying_remainder_thres);
    b.property("is_dying_reminder_show", &Player::is_dying_reminder_show);
    b.property("current_dying_time", &Player::current_dying_time);
    b.property("is_player_dead", &Player::is_player_dead, PROPERTY_NONE);
    b.property("has_confession", &Player::has_confession);
    b.property("received_living_expenses", &Player::received_living_expenses);
    b.property("init_ani_name", &Player::init_ani_name);
    b.property("eating_ani", &Player::eating_ani);
    b.property("drinking_ani", &Player::drinking_ani);
    b.property("game_over_audio", &Player::game_over_audio);
    b.property("player_sfx_lib", &Player::player_sfx_lib, PROPERTY_NONE);
    b.property("not_moveable_substates", &Player::not_moveable_substates, PROPERTY_NONE);
    // Bound with a getter alone, here and for the parts below: they can be read by name but not
    // replaced.
    b.property("character_status", &Player::character_status);
    b.property("character_sm", &Player::character_sm);
    b.property("course_progress", &Player::course_progress);
    b.property("job_progress", &Player::job_progress);
    b.property("npc_progress", &Player::npc_progress);
    b.property("travel_progress", &Player::travel_progress);
    b.property("current_job", &Player::current_job);
    b.method("add_gold", &Player::add_gold);
    b.method("add_reputation", &Player::add_reputation);
    b.method("show_hud_prompt", &Player::show_hud_prompt);
    b.method("character_consume_time", &Player::character_consume_time);
    b.method("trigger_inspire", &Player::trigger_inspire);
    // Needed by name for the deferred call at the end of _ready().
    b.method("connect_world_timers", &Player::connect_world_timers);
    b.method("reset_dying_reminder", &Player::reset_dying_reminder);
    b.method("is_player_in_busy_state", &Player::is_player_in_busy_state);
    b.method("is_player_in_given_state", &Player::is_player_in_given_state);
    // Reached by name from the timer that add_gold() starts.
    b.method("pay_living_expenses", &Player::pay_living_expenses);
    b.method("stop_sfx", &Player::stop_sfx);
    b.method("change_player_animation", &Player::change_player_animation);
    b.method("play_eating_animation", &Player::play_eating_animation);
    b.method("play_drinking_animation", &Player::play_drinking_animation);
    b.method("wake_up_player", &Player::wake_up_player);
    b.method("cheat_status", &Player::cheat_status);
    b.method("come_and_kiss", &Player::come_and_kiss);
    b.method("make_npc_kiss", &Player::make_npc_kiss);
    b.method("come_and_hookup", &Player::come_and_hookup);
    b.method("do_hookup", &Player::do_hookup);
    b.method("end_hookup", &Player::end_hookup);
    b.method("get_save_data", &Player::get_save_data);
    b.method("load_save_data", &Player::load_save_data);
    b.signal("update_current_gold_ui");
    b.signal("update_current_investment_ui");
    b.signal("update_current_reputation_ui");
    b.signal("update_status_ui");
}

// Lets the scene name yield a player built in code, so instantiating it runs create() in full; the
// cast gives the factory the Node pointer it has to return.
REGISTER_SCENE(Player::SCENE, false, [] { return static_cast<Node*>(Player::create()); });
