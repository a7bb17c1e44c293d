// The enemy's decisions: every decision interval it weighs attacking (only when it can) against
// moving and changes to the state it rolls; staying in the same state changes nothing.
#pragma once

#include "engine/core/weak_ref.h"
#include "engine/scene/node.h"
#include "game/activities/battle/battle_ai_state_node.h"

class BattleAI;
class BattleAIStateNode;

class BattleAIStateMachine : public Node {
    OBJ_CLASS(BattleAIStateMachine, Node)

public:
    // The interval while there is no enemy and the least one allowed.
    static constexpr double NO_ENEMY_INTERVAL = 0.5;
    static constexpr double MIN_INTERVAL = 0.05;

    void setup(BattleAI* ai_ref);
    void tick(double delta);

    BattleAI* get_ai() const;
    BattleAIStateNode* get_current_state() const { return current_.get(); }
    BattleAIStateNode* move_state() const;
    BattleAIStateNode* attack_state() const;
    // The state the weights choose now (the fallback when they sum to nothing).
    BattleAIStateNode* decide() const;
    void change_state(BattleAIStateNode* state);
    double get_decision_interval() const;
    double get_decision_timer() const { return decision_timer_; }

    static void bind_members(ClassBinder& b);

private:
    BattleAIStateNode* fallback() const;

    WeakRef<BattleAI> ai_;
    WeakRef<BattleAIStateNode> current_;
    double decision_timer_ = 0.0;
};
