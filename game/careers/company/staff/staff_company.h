// How the staff views reach the company panel: through MenuManager's my_company_panel, by name,
// so every view works (and does nothing) while no panel is registered.
#pragma once

#include "engine/core/array.h"
#include "engine/core/variant.h"

class CurrentEmployeeUI;
class Node;

namespace staff_company {

// The registered company panel, or null.
Node* panel();
// Whether a business cycle runs now; false without a panel.
bool is_running();
// Calls the panel's method when the panel is there and has it; nil otherwise.
Variant call(const char* method, const Array& args = Array());
// The seat view of the open company, or null.
CurrentEmployeeUI* seat_view();

}  // namespace staff_company
