/*
 * Derives each character's opacity and vertical shift from the elapsed time and its index alone.
 */
#include "game/interface/item_grid/rich_text_ghost.h"

#include <cmath>

void RichTextGhost::process_custom_fx(RichTextLabel::CharFx& fx, const Dictionary& params) const {
    const double freq = params.get("freq", 5.0).to_float();
    const double span = params.get("span", 8.0).to_float();
    const double drift = params.get("drift", 2.0).to_float();
    const double t = fx.elapsed_time, i = double(fx.index);
    // Swings between 0.2 and 1.0; with the default span, characters 8 apart are one radian out of
    // step.
    fx.color.a = 0.6 + 0.4 * std::sin(t * freq + i / span);
    fx.offset.y += std::sin(0.8 * t * freq + i) * drift;
}

REGISTER_CLASS(RichTextGhost);
