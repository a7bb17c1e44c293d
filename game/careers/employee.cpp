#include "game/careers/employee.h"

void Employee::bind_members(ClassBinder& b) {
    b.property("base_skin", &Employee::base_skin);
    b.property("eye", &Employee::eye);
    b.property("hair", &Employee::hair);
    b.property("torso", &Employee::torso);
    b.property("legs", &Employee::legs);
    b.property("foot", &Employee::foot);
}

REGISTER_CLASS(Employee);
