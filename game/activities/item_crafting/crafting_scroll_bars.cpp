/*
 * Mirrors the vertical bar of a scroll area and shows itself according to the number of children
 * in a list. _ready ties it to the area's bar and to the list's enter and exit signals; judge then
 * recounts on those signals.
 */
#include "game/activities/item_crafting/crafting_scroll_bars.h"

#include "engine/ui/scroll_container.h"

REGISTER_CLASS(CraftingScrollBar);
REGISTER_CLASS(ItemScroll);
REGISTER_CLASS(RecipeScroll);

CraftingScrollBar::CraftingScrollBar(const char* area, const char* list, int64_t per_page)
    : ScrollBar(true), area_(area), list_(list), per_page_(per_page) {}

// Integer round-up: at 12 a page, 12 entries give 23 / 12 = 1, no bar, and 13 give 24 / 12 = 2, a
// bar.
bool CraftingScrollBar::needs_bar(int64_t count) const { return (count + per_page_ - 1) / per_page_ > 1; }

Node* CraftingScrollBar::list() const {
    Node* owner = get_owner();
    if (!owner) return nullptr;
    if (list_) return owner->get_node_or_null(NodePath(String("%") + list_));
    Node* area = owner->get_node_or_null(NodePath(String("%") + area_));
    return area && area->get_child_count() > 0 ? area->get_child(0) : nullptr;
}

// A child is still listed while child_exiting_tree fires, so it is passed in and skipped. A
// missing list counts as zero and hides the bar.
void CraftingScrollBar::judge(Node* leaving) {
    Node* entries = list();
    int64_t count = 0;
    if (entries)
        for (Node* c : entries->get_children())
            if (c != leaving) ++count;
    set_visible(needs_bar(count));
}

void CraftingScrollBar::_ready() {
    ScrollBar::_ready();
    Node* owner = get_owner();
    if (auto* area = owner ? dynamic_cast<ScrollContainer*>(owner->get_node_or_null(NodePath(String("%") + area_)))
                           : nullptr)
        share(area->get_v_scroll_bar());
    if (Node* entries = list()) {
        entries->connect("child_entered_tree", Callable([this](const Array&) { judge(); }, this));
        entries->connect("child_exiting_tree", Callable(
                                                   [this](const Array& args) {
                                                       judge(args.empty() ? nullptr : dynamic_cast<Node*>(args[0].as_object()));
                                                   },
                                                   this));
    }
    // Entries added before the connections were made are counted here.
    judge();
}

void CraftingScrollBar::bind_members(ClassBinder&) {}
