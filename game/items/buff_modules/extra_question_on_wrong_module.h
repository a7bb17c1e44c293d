// A buff effect of study aids: after a wrong quiz answer another question of the same course is
// asked; the buff (one stack) then ends. Without a course being asked the buff waits.
#pragma once

#include "game/items/base_buff_module.h"

class ExtraQuestionOnWrongModule : public BaseBuffModule {
    OBJ_CLASS(ExtraQuestionOnWrongModule, BaseBuffModule)

public:
    void apply(BuffInfo* buff_info) override;

    static void bind_members(ClassBinder&) {}
};
