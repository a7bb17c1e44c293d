/*
 * Sells health for gold behind a confirmation. A press opens the panel with the current price and
 * hands it the two handlers by name, so bind_members must expose both. Confirming works the price
 * out again, checks the gold, raises health, pays and closes the menus.
 */
#include "game/interface/hud/treatment_button.h"

#include <cmath>

#include "engine/core/translation.h"
#include "game/characters/character_status.h"
#include "game/characters/current_job.h"
#include "game/characters/player.h"
#include "game/interface/menu_manager.h"
#include "game/interface/warning_text.h"

int64_t TreatmentButton::price() const {
    Player* p = Player::current();
    CurrentJob* job = p ? p->current_job() : nullptr;
    if (job && job->current_job_data.is_valid() && job->current_job_data->job_context.has("treatment_discount")) {
        double discount = job->current_job_data->job_context.get("treatment_discount").to_float();
        // Rounds down in the player's favour: cost 50 with a discount of 0.25 gives 37.5, so 37.
        return int64_t(std::floor((1.0 - discount) * double(cost)));
    }
    return cost;
}

void TreatmentButton::_pressed() {
    if (MenuManager* menu = MenuManager::get())
        menu->show_onetime_confirm_panel(format(tr(WarningText::confirm_seek_treatment), price(), add_health_amount),
                                         this, "on_confirm_treatment", "on_deny_treatment");
}

void TreatmentButton::on_confirm_treatment() {
    Player* p = Player::current();
    MenuManager* menu = MenuManager::get();
    // Taken once here, so the gold check and the payment use the same amount even if the job
    // changed while the panel was open.
    const int64_t to_pay = price();
    if (!p || p->current_gold() < to_pay) {
        if (menu) menu->show_onetime_confirm_panel(WarningText::not_enough_money_text, nullptr, "", "");
        return;
    }
    if (CharacterStatus* status = p->character_status())
        status->set_current_health(status->current_health() + add_health_amount);
    p->add_gold(-to_pay);
    if (menu) menu->hide_all_nodes();
}

void TreatmentButton::bind_members(ClassBinder& b) {
    b.property("add_health_amount", &TreatmentButton::add_health_amount);
    b.property("cost", &TreatmentButton::cost);
    b.method("on_confirm_treatment", &TreatmentButton::on_confirm_treatment);
    b.method("on_deny_treatment", &TreatmentButton::on_deny_treatment);
}

REGISTER_CLASS(TreatmentButton);
