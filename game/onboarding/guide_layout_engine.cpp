/*
 * Fills pages in reading order, left then right, and opens a new spread after each right page. One
 * running height per side decides whether the next block still fits.
 */
#include "game/onboarding/guide_layout_engine.h"

#include <algorithm>

#include "game/onboarding/guide_block_data.h"

namespace {

Dictionary empty_spread() {
    return Dictionary{{GuideLayoutEngine::LEFT_BLOCKS, Array()}, {GuideLayoutEngine::RIGHT_BLOCKS, Array()}};
}

}  // namespace

Array GuideLayoutEngine::build_spreads(const Array& blocks, const std::vector<double>& block_heights,
                                       double page_height, double block_spacing) const {
    Array spreads;
    spreads.push_back(empty_spread());
    if (blocks.empty()) return spreads;

    const double page = std::max(page_height, 1.0);
    const double spacing = std::max(block_spacing, 0.0);
    bool on_left = true;
    double used[2] = {0.0, 0.0};  // left, right
    // Each break advances one page even from an empty one, so two breaks in a row leave a blank
    // page.
    auto next_page = [&] {
        if (on_left) {
            on_left = false;
            used[1] = 0.0;
        } else {
            spreads.push_back(empty_spread());
            used[0] = used[1] = 0.0;
            on_left = true;
        }
    };

    for (size_t i = 0; i < blocks.size(); ++i) {
        const auto* block = dynamic_cast<const GuideBlockData*>(blocks[i].as_object());
        if (!block) continue;
        if (block->block_type == GuideBlockData::PAGE_BREAK) {
            next_page();
            continue;
        }
        const double h = std::max(i < block_heights.size() ? block_heights[i] : 0.0, 1.0);
        if (h > page && used[on_left ? 0 : 1] > 0) next_page();
        double& page_used = used[on_left ? 0 : 1];
        double need = page_used > 0 ? h + spacing : h;
        // With page 100 and spacing 10, blocks of 40 and 50 use 40 + 60 = 100 and stay together; a
        // further block moves on and drops its spacing.
        if (page_used > 0 && page_used + need > page) {
            next_page();
            need = h;
        }
        // The side is looked up again because next_page may have changed it since page_used was
        // bound.
        double& now_used = used[on_left ? 0 : 1];
        Dictionary spread = spreads[spreads.size() - 1].as_dict();
        spread[on_left ? LEFT_BLOCKS : RIGHT_BLOCKS].as_array().push_back(blocks[i]);
        now_used += need;
    }
    return spreads;
}
