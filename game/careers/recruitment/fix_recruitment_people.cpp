/*
 * Registers the roster resource class and binds its one list as a property.
 */
#include "game/careers/recruitment/fix_recruitment_people.h"

REGISTER_CLASS(FixRecruitmentPeople);

void FixRecruitmentPeople::bind_members(ClassBinder& b) { b.property("fix_people", &FixRecruitmentPeople::fix_people); }
