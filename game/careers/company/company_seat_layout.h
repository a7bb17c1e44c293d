// The desk seats of each company kind, shared by the company scene (one seat marker per seat)
// and the seat view (one seat tile per seat), so both count and order the seats alike. A kind
// names the scenes "company_scene_<kind>" and "emp_scene_<kind>" in CompanyData::SCENE_FOLDER.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/variant.h"

namespace company_seat_layout {

struct Kind {
    const char* name;
    // One letter a seat, in seat order: 'M' a manager's seat, 'W' a worker's.
    std::string_view roles;
};

const std::vector<Kind>& kinds();
// Employee::ROLE_MANAGER for 'M', Employee::ROLE_WORKER otherwise.
String role(char letter);

}  // namespace company_seat_layout
