// One decision state of the enemy (move, attack, idle): entered, ticked every frame while
// current, and left when the state machine changes its mind.
#pragma once

#include "engine/core/weak_ref.h"
#include "engine/scene/node.h"

class BattleAI;
class BattleAIStateMachine;

class BattleAIStateNode : public Node {
    OBJ_CLASS(BattleAIStateNode, Node)

public:
    // Keeps the machine and its enemy.
    virtual void setup(BattleAIStateMachine* state_machine);
    virtual void enter() {}
    virtual void exit() {}
    virtual void tick(double delta) { (void)delta; }
    virtual String get_label() const { return "state"; }

    BattleAIStateMachine* machine() const;
    BattleAI* ai() const;

private:
    WeakRef<BattleAIStateMachine> machine_;
    WeakRef<BattleAI> ai_;
};

// Walks left or right at random.
class BattleAIMoveState : public BattleAIStateNode {
    OBJ_CLASS(BattleAIMoveState, BattleAIStateNode)

public:
    void enter() override;
    String get_label() const override { return "move"; }
};

// Stands and throws once on entering.
class BattleAIAttackState : public BattleAIStateNode {
    OBJ_CLASS(BattleAIAttackState, BattleAIStateNode)

public:
    void enter() override;
    void tick(double delta) override;
    String get_label() const override { return "attack"; }
};

// Stands still.
class BattleAIIdleState : public BattleAIStateNode {
    OBJ_CLASS(BattleAIIdleState, BattleAIStateNode)

public:
    void enter() override;
    void tick(double delta) override;
    String get_label() const override { return "idle"; }
};
