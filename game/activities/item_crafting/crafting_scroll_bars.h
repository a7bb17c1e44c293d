// The item crafting panel's outer scroll bars: each one shares its range (value, limits and
// page) with the vertical bar of a scroll area of the panel, so that moving either moves both,
// and shows only while the area's list holds more than one page of entries. ItemScroll mirrors
// the ingredient area (twelve entries a page), RecipeScroll the recipe cards (a row of four).
#pragma once

#include "engine/ui/scroll_bar.h"

class CraftingScrollBar : public ScrollBar {
    OBJ_CLASS(CraftingScrollBar, ScrollBar)

public:
    CraftingScrollBar(const char* area, const char* list, int64_t per_page);

    // Whether count entries fill more than one page: ceiling(count / per_page) > 1.
    bool needs_bar(int64_t count) const;
    // Shows or hides the bar for the list's entries, leaving out one that is on its way out.
    void judge(Node* leaving = nullptr);

    void _ready() override;

    static void bind_members(ClassBinder& b);

private:
    Node* list() const;
    const char* area_;
    const char* list_;  // nullptr: the area's first child
    int64_t per_page_;
};

// The bar ItemsScrollBar beside the ingredient area CraftingListScroll.
class ItemScroll : public CraftingScrollBar {
    OBJ_CLASS(ItemScroll, CraftingScrollBar)

public:
    static constexpr int64_t PER_PAGE = 12;
    ItemScroll() : CraftingScrollBar("CraftingListScroll", nullptr, PER_PAGE) {}
    static void bind_members(ClassBinder&) {}
};

// The bar beside the recipe area TouchScroll, watching RecipeGrid.
class RecipeScroll : public CraftingScrollBar {
    OBJ_CLASS(RecipeScroll, CraftingScrollBar)

public:
    static constexpr int64_t PER_PAGE = 4;
    RecipeScroll() : CraftingScrollBar("TouchScroll", "RecipeGrid", PER_PAGE) {}
    static void bind_members(ClassBinder&) {}
};
