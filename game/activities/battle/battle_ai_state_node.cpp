/*
 * Implements the states as short actions on the enemy's velocity and animation. Each reaches the
 * enemy through a weak reference taken in setup and does nothing when it is gone.
 */
#include "game/activities/battle/battle_ai_state_node.h"

#include "engine/core/random.h"
#include "game/activities/battle/battle_ai.h"
#include "game/activities/battle/battle_ai_state_machine.h"

REGISTER_CLASS(BattleAIStateNode);
REGISTER_CLASS(BattleAIMoveState);
REGISTER_CLASS(BattleAIAttackState);
REGISTER_CLASS(BattleAIIdleState);

BattleAIStateMachine* BattleAIStateNode::machine() const { return machine_.get(); }
BattleAI* BattleAIStateNode::ai() const { return ai_.get(); }

void BattleAIStateNode::setup(BattleAIStateMachine* state_machine) {
    machine_ = WeakRef<BattleAIStateMachine>(state_machine);
    // Copies the enemy now, so the machine must already know it.
    ai_ = WeakRef<BattleAI>(state_machine ? state_machine->get_ai() : nullptr);
}

void BattleAIMoveState::enter() {
    BattleAI* enemy = ai();
    if (!enemy) return;
    // The side is drawn once per entry and kept, since this state has no tick of its own.
    enemy->velocity.x = Random::randf() < 0.5 ? -enemy->speed : enemy->speed;
    enemy->play_animation(BattleAI::Animations::WALK, 0, true);
}

void BattleAIAttackState::enter() {
    BattleAI* enemy = ai();
    if (!enemy) return;
    enemy->velocity.x = 0.0;
    // The enemy has already stopped at this point, so it stands still even when it cannot throw.
    if (!enemy->can_attack()) return;
    enemy->_perform_attack();
    enemy->play_animation(BattleAI::Animations::GATHER, 0, false);
}

void BattleAIAttackState::tick(double) {
    // Repeated each frame so that a speed set elsewhere does not carry the enemy off.
    if (BattleAI* enemy = ai()) enemy->velocity.x = 0.0;
}

void BattleAIIdleState::enter() {
    BattleAI* enemy = ai();
    if (!enemy) return;
    enemy->velocity.x = 0.0;
    enemy->play_animation(BattleAI::Animations::IDLE, 0, true);
}

void BattleAIIdleState::tick(double) {
    if (BattleAI* enemy = ai()) enemy->velocity.x = 0.0;
}
