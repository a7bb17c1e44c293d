// A buff effect that turns the next study into a quiz: when a registered course activity
// starts, its event becomes the answer-questions event (same context); the buff (one stack)
// then ends. Other activities are left alone.
#pragma once

#include "game/items/base_buff_module.h"

class TriggerAnswerQuestionModule : public BaseBuffModule {
    OBJ_CLASS(TriggerAnswerQuestionModule, BaseBuffModule)

public:
    static constexpr const char* ANSWER_QUESTION_EVENT = "resource/event/event7";

    void apply(BuffInfo* buff_info) override;

    static void bind_members(ClassBinder&) {}
};
