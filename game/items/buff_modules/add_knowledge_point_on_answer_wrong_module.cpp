/*
 * Pays out a course point for a wrong quiz answer and then uses up the buff that granted it.
 */
#include "game/items/buff_modules/add_knowledge_point_on_answer_wrong_module.h"

#include "game/characters/course_progress.h"
#include "game/characters/player.h"
#include "game/items/buff_handler.h"
#include "game/simulation/game_system.h"

void AddKnowledgePointOnAnswerWrongModule::apply(BuffInfo* buff_info) {
    GameSystem* gs = GameSystem::get();
    Player* player = Player::current();
    if (!player) return;
    if (!gs->current_question_course.empty())
        if (CourseProgress* courses = player->course_progress())
            courses->add_course_point(Dictionary{{gs->current_question_course, 1}});
    // Reached even when no course is being asked, so the buff is spent anyway; without a player it
    // is kept.
    if (BuffHandler* buffs = BuffHandler::get(); buffs && buff_info) buffs->remove_buff(Ref<BuffInfo>(buff_info));
}

REGISTER_CLASS(AddKnowledgePointOnAnswerWrongModule);
