/*
 * Lays out visible children in a row or a column. _get_minimum_size adds up the children's
 * minimums along the main axis and takes the largest across it; _sort_children starts from the
 * same minimums and hands out what is left. vertical_ decides which coordinate is the main axis,
 * so both methods have to read it the same way.
 */
#include "engine/ui/box_container.h"

#include <algorithm>
#include <cmath>

REGISTER_CLASS(BoxContainer);
REGISTER_CLASS(HBoxContainer);
REGISTER_CLASS(VBoxContainer);

Vector2 BoxContainer::_get_minimum_size() const {
    std::vector<Control*> kids = get_sortable_children();
    int sep = get_theme_constant("separation");
    double main = 0, cross = 0;
    for (Control* c : kids) {
        Vector2 m = c->get_combined_minimum_size();
        main += vertical_ ? m.y : m.x;
        cross = std::max(cross, vertical_ ? m.x : m.y);
    }
    // With no children, kids.size() - 1 would wrap to a huge unsigned value, so gaps count only
    // from two children on.
    if (kids.size() > 1) main += double(sep) * double(kids.size() - 1);
    return vertical_ ? Vector2(cross, main) : Vector2(main, cross);
}

void BoxContainer::_sort_children() {
    std::vector<Control*> kids = get_sortable_children();
    if (kids.empty()) return;
    int sep = get_theme_constant("separation");
    Vector2 size = get_size();
    double avail = (vertical_ ? size.y : size.x) - double(sep) * double(kids.size() - 1);
    double cross = vertical_ ? size.x : size.y;

    struct Item {
        double min;
        double final_size;
        bool expand;
        double ratio;
        bool fixed;
    };
    std::vector<Item> items;
    double min_total = 0, ratio_total = 0;
    for (Control* c : kids) {
        Vector2 m = c->get_combined_minimum_size();
        int flags = vertical_ ? c->get_v_size_flags() : c->get_h_size_flags();
        Item it{vertical_ ? m.y : m.x, 0, (flags & SIZE_EXPAND) != 0, c->get_stretch_ratio(), false};
        it.final_size = it.min;
        min_total += it.min;
        if (it.expand) ratio_total += it.ratio;
        items.push_back(it);
    }

    // Share the free space among expanding children by ratio; a child whose share falls below
    // its minimum keeps the minimum and the rest is shared again.
    double free_space = avail - min_total;
    // Expanding children whose ratios add up to zero count as not expanding: they keep their
    // minimums and alignment_ places the row.
    bool any_expand = ratio_total > 0;
    if (any_expand && free_space > 0) {
        double stretchable = avail;
        for (const Item& it : items)
            if (!it.expand) stretchable -= it.min;
        bool changed = true;
        // Each restart marks one more child as fixed, so the loop ends. With avail 300 and two
        // expanding children of ratio 1 and minimums 200 and 50, both shares start at 150; the
        // first is below 200 and gets fixed, then the second receives the remaining 100.
        while (changed) {
            changed = false;
            double ratios = 0, space = stretchable;
            for (Item& it : items) {
                if (!it.expand) continue;
                if (it.fixed)
                    space -= it.min;
                else
                    ratios += it.ratio;
            }
            if (ratios <= 0) break;
            for (Item& it : items) {
                if (!it.expand || it.fixed) continue;
                double share = space * it.ratio / ratios;
                if (share < it.min) {
                    it.fixed = true;
                    it.final_size = it.min;
                    changed = true;
                    break;
                }
                it.final_size = share;
            }
        }
    }

    double offset = 0;
    // Without free space the offset stays 0 and the children run past the far end at their minimum
    // sizes.
    if (!any_expand && free_space > 0) {
        if (alignment_ == ALIGNMENT_CENTER)
            offset = std::floor(free_space / 2);
        else if (alignment_ == ALIGNMENT_END)
            offset = free_space;
    }
    // Whole pixels: each edge is the rounded running sum, so sizes add up exactly.
    double run = offset;
    // Three children of 33.33 without separation get the edges 0, 33, 67 and 100, so widths of 33,
    // 34 and 33.
    for (size_t i = 0; i < kids.size(); ++i) {
        double from = std::round(run);
        run += items[i].final_size;
        double to = std::round(run);
        Rect2 r = vertical_ ? Rect2(0, from, cross, to - from) : Rect2(from, 0, to - from, cross);
        fit_child_in_rect(kids[i], r);
        run += sep;
    }
}

void BoxContainer::bind_members(ClassBinder& b) {
    b.property("alignment", &BoxContainer::get_alignment, &BoxContainer::set_alignment, PROPERTY_NONE);
}

void BoxContainer::_copy_state_from(const Node& source) {
    Container::_copy_state_from(source);
    const auto& s = static_cast<const BoxContainer&>(source);
    vertical_ = s.vertical_;
    alignment_ = s.alignment_;
}
