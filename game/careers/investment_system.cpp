/*
 * Keeps the facts that decide whether the picked investment is the tipped one. Option buttons
 * reach this node through GameSystem and write picked_invest_option directly; get_invest_context
 * compares it with the tip anew on each call, so no stored result can go stale.
 */
#include "game/careers/investment_system.h"

#include "engine/scene/scene_registry.h"
#include "game/simulation/game_system.h"
#include "game/simulation/saving/saving_manager.h"

REGISTER_CLASS(InvestmentSystem);

InvestmentSystem::InvestmentSystem() { set_name("InvestmentSystem"); }

bool InvestmentSystem::is_correct_invest() const {
    // Without the nil test, no tip and no pick would compare equal and count as a correct
    // investment.
    return !mentioned_invest_option.is_nil() && mentioned_invest_option == picked_invest_option;
}

Dictionary InvestmentSystem::get_invest_context() const {
    return Dictionary{{"correct_invest", is_correct_invest()}, {"watched_finance_channel", watched_finance_channel}};
}

// The pick stays, since it mirrors the button that is still pressed in the option panel.
void InvestmentSystem::clear_invest_facts() {
    mentioned_invest_option = Variant();
    watched_finance_channel = false;
}

Dictionary InvestmentSystem::get_save_data() const {
    return Dictionary{{"self", get_path().str()},
                      {"mentioned_invest_option", mentioned_invest_option},
                      {"watched_finance_channel", watched_finance_channel}};
}

void InvestmentSystem::load_save_data(const Dictionary& data) {
    // Only these two keys are copied, so "self" or a stray picked_invest_option in the data never
    // reaches the fields. A key that is absent is not passed on.
    Dictionary fields;
    for (const char* key : {"mentioned_invest_option", "watched_finance_channel"})
        if (data.has(key)) fields[key] = data.get(key);
    SavingManager::apply_saved_fields(this, fields);
}

void InvestmentSystem::_ready() {
    // Until this has run, option buttons find no system and their picks are not recorded.
    if (GameSystem* gs = GameSystem::get()) gs->investment_system = this;
}

void InvestmentSystem::bind_members(ClassBinder& b) {
    b.property("mentioned_invest_option", &InvestmentSystem::mentioned_invest_option);
    b.property("picked_invest_option", &InvestmentSystem::picked_invest_option);
    b.property("watched_finance_channel", &InvestmentSystem::watched_finance_channel);
    b.method("is_correct_invest", &InvestmentSystem::is_correct_invest);
    b.method("get_invest_context", &InvestmentSystem::get_invest_context);
    b.method("clear_invest_facts", &InvestmentSystem::clear_invest_facts);
    b.method("get_save_data", &InvestmentSystem::get_save_data);
    b.method("load_save_data", &InvestmentSystem::load_save_data);
}

namespace {
Node* make_investment_system() {
    auto* s = new InvestmentSystem();
    s->add_to_group(SavingManager::PERSIST_GROUP);
    return s;
}
}  // namespace

REGISTER_SCENE(InvestmentSystem::SCENE, false, make_investment_system);
