/*
 * Lays children out row by row on a grid. The same measuring pass feeds both the minimum size and
 * the sort, so the size asked for and the layout made from it agree on columns, rows and
 * separations. The sort then hands surplus space to expanding tracks, turns the sizes into offsets
 * and fits each child into its cell. Nothing is cached between the two; each measures the current
 * children anew.
 */
#include "engine/ui/grid_container.h"

#include <algorithm>
#include <cmath>

REGISTER_CLASS(GridContainer);

// The clamp to 1 keeps columns_ usable as a divisor in measure() and _sort_children().
void GridContainer::set_columns(int columns) {
    columns_ = std::max(1, columns);
    queue_sort();
    update_minimum_size();
}

void GridContainer::measure(std::vector<double>& col_w, std::vector<double>& row_h, std::vector<bool>& col_expand,
                            std::vector<bool>& row_expand) const {
    std::vector<Control*> kids = get_sortable_children();
    size_t cols = size_t(columns_);
    // Division rounded up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows, and no children give
    // 0.
    size_t rows = (kids.size() + cols - 1) / cols;
    // Columns that no child reaches are left out, so 2 children in 5 columns yield two widths and
    // one separation.
    col_w.assign(std::min(cols, kids.size()), 0);
    row_h.assign(rows, 0);
    col_expand.assign(col_w.size(), false);
    row_expand.assign(rows, false);
    for (size_t i = 0; i < kids.size(); ++i) {
        size_t c = i % cols, r = i / cols;
        Vector2 m = kids[i]->get_combined_minimum_size();
        col_w[c] = std::max(col_w[c], m.x);
        row_h[r] = std::max(row_h[r], m.y);
        // One expanding child is enough to make its whole column expand.
        if (kids[i]->get_h_size_flags() & SIZE_EXPAND) col_expand[c] = true;
        if (kids[i]->get_v_size_flags() & SIZE_EXPAND) row_expand[r] = true;
    }
}

Vector2 GridContainer::_get_minimum_size() const {
    std::vector<double> col_w, row_h;
    std::vector<bool> ce, re;
    measure(col_w, row_h, ce, re);
    double w = 0, h = 0;
    for (double v : col_w) w += v;
    for (double v : row_h) h += v;
    int hs = get_theme_constant("h_separation"), vs = get_theme_constant("v_separation");
    // The guard also keeps size() - 1, which is unsigned, from wrapping when there are no
    // children.
    if (col_w.size() > 1) w += double(hs) * double(col_w.size() - 1);
    if (row_h.size() > 1) h += double(vs) * double(row_h.size() - 1);
    return {w, h};
}

void GridContainer::_sort_children() {
    std::vector<Control*> kids = get_sortable_children();
    if (kids.empty()) return;
    std::vector<double> col_w, row_h;
    std::vector<bool> ce, re;
    measure(col_w, row_h, ce, re);
    int hs = get_theme_constant("h_separation"), vs = get_theme_constant("v_separation");
    Vector2 size = get_size();

    // Expanding columns and rows share the space beyond the minimum equally.
    auto spread = [](std::vector<double>& sizes, const std::vector<bool>& expand, double avail) {
        double used = 0;
        int n = 0;
        for (size_t i = 0; i < sizes.size(); ++i) {
            if (expand[i])
                ++n;
            else
                used += sizes[i];
        }
        // Without an expanding member the sizes stay at their minimums and surplus space is left
        // at the end.
        if (n == 0) return;
        // Equal shares, but never below a member's minimum.
        std::vector<bool> fixed(sizes.size(), false);
        bool changed = true;
        // Each pass pins at most one member whose minimum exceeds the share, then works the share
        // out again for the rest. Minimums 100, 20, 20 in 180: the share is 60, so 100 is pinned;
        // the remaining 80 gives the others 40 each.
        while (changed) {
            changed = false;
            double space = avail - used;
            int left = 0;
            for (size_t i = 0; i < sizes.size(); ++i)
                if (expand[i] && !fixed[i])
                    ++left;
                else if (expand[i])
                    space -= sizes[i];
            if (left == 0) break;
            double share = space / left;
            for (size_t i = 0; i < sizes.size(); ++i) {
                if (!expand[i] || fixed[i]) continue;
                if (share < sizes[i]) {
                    fixed[i] = true;
                    changed = true;
                    break;
                }
            }
            if (!changed)
                for (size_t i = 0; i < sizes.size(); ++i)
                    if (expand[i] && !fixed[i]) sizes[i] = share;
        }
    };
    spread(col_w, ce, size.x - double(hs) * double(col_w.size() - 1));
    spread(row_h, re, size.y - double(vs) * double(row_h.size() - 1));

    size_t cols = size_t(columns_);
    std::vector<double> col_x(col_w.size()), row_y(row_h.size());
    double x = 0;
    for (size_t c = 0; c < col_w.size(); ++c) {
        col_x[c] = x;
        x += col_w[c] + hs;
    }
    double y = 0;
    for (size_t r = 0; r < row_h.size(); ++r) {
        row_y[r] = y;
        y += row_h[r] + vs;
    }
    for (size_t i = 0; i < kids.size(); ++i) {
        size_t c = i % cols, r = i / cols;
        // Edges are rounded, not widths, so neighbours without separation still meet. Three
        // columns of 33.33 get edges 0, 33, 67, 100 and widths 33, 34, 33.
        double x0 = std::round(col_x[c]), x1 = std::round(col_x[c] + col_w[c]);
        double y0 = std::round(row_y[r]), y1 = std::round(row_y[r] + row_h[r]);
        fit_child_in_rect(kids[i], Rect2(x0, y0, x1 - x0, y1 - y0));
    }
}

void GridContainer::bind_members(ClassBinder& b) {
    b.property("columns", &GridContainer::get_columns, &GridContainer::set_columns);
}
