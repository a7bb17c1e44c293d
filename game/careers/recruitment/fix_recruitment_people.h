// The fixed-candidate roster, authoring data only: the candidates the designers' roster table
// names, imported by contenttool import-fix-people. No run-time part reads it.
#pragma once

#include "engine/scene/resource.h"

class FixRecruitmentPeople : public Resource {
    OBJ_CLASS(FixRecruitmentPeople, Resource)

public:
    static constexpr const char* PATH = "scene/recruitment/fix_people/fix_people";

    // RecruitmentPeople records, in table order.
    Array fix_people;

    static void bind_members(ClassBinder& b);
};
