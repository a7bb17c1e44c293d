/*
 * Replaces the game system's current event with the quiz record while the context has a course,
 * and only after that gives up the buff. A context without a course or a quiz that fails to load
 * returns early and keeps the buff.
 */
#include "game/items/buff_modules/trigger_answer_question_module.h"

#include "game/items/buff_handler.h"
#include "game/simulation/event_data.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/cached_record.h"
#include "game/simulation/services/logger.h"

void TriggerAnswerQuestionModule::apply(BuffInfo* buff_info) {
    GameSystem* gs = GameSystem::get();
    if (!gs || !gs->current_context.has("course")) return;
    Ref<EventData> quiz = cached_record<EventData>(ANSWER_QUESTION_EVENT);
    if (!quiz) {
        Logger::warn("TriggerAnswerQuestionModule: 无法加载答题事件 %s", ANSWER_QUESTION_EVENT);
        return;
    }
    gs->current_event = quiz;
    if (BuffHandler* buffs = BuffHandler::get(); buffs && buff_info) buffs->remove_buff(Ref<BuffInfo>(buff_info));
}

REGISTER_CLASS(TriggerAnswerQuestionModule);
