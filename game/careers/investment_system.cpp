#include "game/careers/investment_system.h"

#include "game/simulation/game_system.h"

void InvestmentSystem::_ready() {
    if (GameSystem* gs = GameSystem::get()) gs->investment_system = this;
}

void InvestmentSystem::bind_members(ClassBinder& b) {
    b.property("watched_finance_channel", &InvestmentSystem::watched_finance_channel);
    b.property("mentioned_invest_option", &InvestmentSystem::mentioned_invest_option);
}

REGISTER_CLASS(InvestmentSystem);
