// Lays a guide-book tab out on two-page spreads from the measured heights of its blocks. A
// spread is a dictionary {"left_blocks": [...], "right_blocks": [...]} holding the tab's own
// block records. Blocks are never split, shrunk or dropped; a block taller than a page starts on
// an empty page and overflows it. Holds no state between calls.
#pragma once

#include <vector>

#include "engine/core/variant.h"

class GuideLayoutEngine {
public:
    static constexpr const char* LEFT_BLOCKS = "left_blocks";
    static constexpr const char* RIGHT_BLOCKS = "right_blocks";

    // The spreads of one tab, never empty. block_heights[i] is the height of blocks[i] (missing
    // heights count as 0; every height is floored at 1); empty entries take no room; a
    // PAGE_BREAK moves to the next page. page_height is floored at 1 and block_spacing at 0;
    // spacing stands only between two blocks on one page. A block that fills the page exactly
    // stays on it.
    Array build_spreads(const Array& blocks, const std::vector<double>& block_heights, double page_height,
                        double block_spacing = 0.0) const;
};
