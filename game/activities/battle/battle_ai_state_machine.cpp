/*
 * Chooses what the enemy does next and drives the state nodes that do it. BattleAI calls setup
 * once and then tick every frame; when the timer runs out, decide rolls a state and change_state
 * switches to it. Enemy and current state are held weakly, so each use checks them first.
 */
#include "game/activities/battle/battle_ai_state_machine.h"

#include <algorithm>

#include "engine/core/random.h"
#include "game/activities/battle/battle_ai.h"
#include "game/activities/battle/battle_ai_state_node.h"

REGISTER_CLASS(BattleAIStateMachine);

BattleAI* BattleAIStateMachine::get_ai() const { return ai_.get(); }

BattleAIStateNode* BattleAIStateMachine::move_state() const {
    return get_node_as<BattleAIStateNode>(NodePath("MoveState"));
}

BattleAIStateNode* BattleAIStateMachine::attack_state() const {
    return get_node_as<BattleAIStateNode>(NodePath("AttackState"));
}

BattleAIStateNode* BattleAIStateMachine::fallback() const {
    if (BattleAIStateNode* m = move_state()) return m;
    return attack_state();
}

// The lower bound keeps an interval of 0 from causing a new decision every frame.
double BattleAIStateMachine::get_decision_interval() const {
    BattleAI* ai = ai_.get();
    return ai ? std::max(MIN_INTERVAL, ai->decision_interval) : NO_ENEMY_INTERVAL;
}

void BattleAIStateMachine::setup(BattleAI* ai_ref) {
    // Must be stored before the states are set up, because each of them reads it through get_ai.
    ai_ = WeakRef<BattleAI>(ai_ref);
    for (BattleAIStateNode* state : {move_state(), attack_state()})
        if (state) state->setup(this);
    decision_timer_ = get_decision_interval();
    change_state(fallback());
}

BattleAIStateNode* BattleAIStateMachine::decide() const {
    BattleAI* ai = ai_.get();
    BattleAIStateNode* attack = attack_state();
    BattleAIStateNode* move = move_state();
    // With chances 0.6 and 0.4 a roll below 0.6 attacks. During the cooldown attack_w is 0, no
    // roll lies below it, and the enemy moves. Negative chances count as 0.
    double attack_w = attack && ai && ai->can_attack() ? std::max(0.0, ai->attack_chance) : 0.0;
    double move_w = move && ai ? std::max(0.0, ai->move_chance) : 0.0;
    double sum = attack_w + move_w;
    if (sum <= 0.0) return fallback();
    return Random::randf() * sum < attack_w ? attack : move;
}

void BattleAIStateMachine::tick(double delta) {
    BattleAI* ai = ai_.get();
    if (!ai || ai->is_dead) return;
    decision_timer_ -= delta;
    if (BattleAIStateNode* current = current_.get()) current->tick(delta);
    if (decision_timer_ <= 0.0) {
        change_state(decide());
        decision_timer_ = get_decision_interval();
    }
}

void BattleAIStateMachine::change_state(BattleAIStateNode* state) {
    if (!state) state = fallback();
    if (!state || state == current_.get()) return;
    if (BattleAIStateNode* old = current_.get()) old->exit();
    // The new state is recorded between exit and enter, so code run by enter already sees it as
    // current.
    current_ = WeakRef<BattleAIStateNode>(state);
    state->enter();
    if (BattleAI* ai = ai_.get()) ai->_debug_log(format("AI decision: %s", state->get_label()));
}

void BattleAIStateMachine::bind_members(ClassBinder&) {}
