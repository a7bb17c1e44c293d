/*
 * Builds a tab from a dictionary; a missing key gives an empty string, and the result is never
 * null.
 */
#include "game/items/tab.h"

REGISTER_CLASS(Tab);

Ref<Tab> Tab::from_dict(const Dictionary& data) {
    Ref<Tab> tab = Ref<Tab>::make();
    tab->id = data.get("id", String()).to_string();
    tab->display_name = data.get("display_name", String()).to_string();
    return tab;
}

void Tab::bind_members(ClassBinder& b) {
    b.property("id", &Tab::id);
    b.property("display_name", &Tab::display_name);
    b.property("description", &Tab::description);
}
