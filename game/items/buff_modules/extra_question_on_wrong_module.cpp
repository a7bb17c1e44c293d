/*
 * Asks one more question for the course held in GameSystem, shows a toast, then gives up the buff.
 */
#include "game/items/buff_modules/extra_question_on_wrong_module.h"

#include "game/items/buff_handler.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/toast_manager.h"

void ExtraQuestionOnWrongModule::apply(BuffInfo* buff_info) {
    GameSystem* gs = GameSystem::get();
    // Returning before the removal below keeps the buff for a later question when no course is
    // set.
    if (!gs || gs->current_question_course.empty()) {
        Logger::warn("ExtraQuestionOnWrongModule: 没有当前答题课程上下文");
        return;
    }
    gs->trigger_extra_question();
    if (ToastManager* toasts = ToastManager::get()) toasts->show_success("EXTRA_QUESTION_ON_WRONG");
    if (BuffHandler* buffs = BuffHandler::get(); buffs && buff_info) buffs->remove_buff(Ref<BuffInfo>(buff_info));
}

REGISTER_CLASS(ExtraQuestionOnWrongModule);
