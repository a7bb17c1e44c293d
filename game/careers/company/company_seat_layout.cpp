/*
 * Holds the seat table of the company kinds and translates its role letters.
 */
#include "game/careers/company/company_seat_layout.h"

#include "game/careers/employee.h"

namespace company_seat_layout {

// The list is built on the first call, so initialisers in other source files can use it during
// program start.
const std::vector<Kind>& kinds() {
    // The first seat of each desk row leads it.
    static const std::vector<Kind> list{
        {"internet", "MWWW"},        {"media", "MWWW"},          {"clothing", "MWWW"},
        {"restaurant", "MWWMWW"},    {"architecture", "MWWMWW"}, {"technology", "MWWMWW"},
        {"hospital", "MWWWMWWW"},    {"manufacturing", "MWWWMWWW"},
    };
    return list;
}

String role(char letter) { return letter == 'M' ? Employee::ROLE_MANAGER : Employee::ROLE_WORKER; }

}  // namespace company_seat_layout
