// A buff effect of study aids: a wrong quiz answer still gives one point of the course being
// asked; the buff (one stack) then ends.
#pragma once

#include "game/items/base_buff_module.h"

class AddKnowledgePointOnAnswerWrongModule : public BaseBuffModule {
    OBJ_CLASS(AddKnowledgePointOnAnswerWrongModule, BaseBuffModule)

public:
    void apply(BuffInfo* buff_info) override;

    static void bind_members(ClassBinder&) {}
};
