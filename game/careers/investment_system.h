// What the player knows when backing an investment: the option a chat tipped, the option picked
// in the option panel and whether the finance channel was watched since the last investment.
// The start-business action reads these into the business event's context; the end of the
// "invest" activity clears the tip and the channel flag. One lives in the world and places
// itself in GameSystem.investment_system when it starts; the tip and the flag are saved.
#pragma once

#include "engine/scene/node.h"

class InvestmentSystem : public Node {
    OBJ_CLASS(InvestmentSystem, Node)

public:
    static constexpr const char* SCENE = "scene/investment/investment_system";

    // Record path of the option a dialogue tipped, or nil.
    Variant mentioned_invest_option;
    // Record path of the option selected in the option panel, or nil; not saved.
    Variant picked_invest_option;
    bool watched_finance_channel = false;

    InvestmentSystem();

    // A tip exists and names the picked option.
    bool is_correct_invest() const;
    // {"correct_invest", "watched_finance_channel"}: what the business event's context gets.
    Dictionary get_invest_context() const;
    // The investment activity has ended: the tip and the channel flag are spent.
    void clear_invest_facts();

    // {"self", "mentioned_invest_option", "watched_finance_channel"}.
    Dictionary get_save_data() const;
    // Sets the two saved fields by name; other keys are passed over.
    void load_save_data(const Dictionary& data);

    void _ready() override;
    static void bind_members(ClassBinder& b);
};
