// The investment options of the world: what the finance channel and chats have told the player.
#pragma once

#include "engine/scene/node.h"

class InvestmentSystem : public Node {
    OBJ_CLASS(InvestmentSystem, Node)

public:
    bool watched_finance_channel = false;
    Variant mentioned_invest_option;

    void _ready() override;
    static void bind_members(ClassBinder& b);
};
