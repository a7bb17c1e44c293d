/*
 * Builds the price row and buy button under the node names that StorePopBase looks up, so renaming
 * a part here means changing the paths there.
 */
#include "game/houses/ui_shop/store_pop_layout.h"

#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/interface/game_theme.h"
#include "game/interface/item_grid/item_badge.h"
#include "game/interface/widget_layout.h"

using widget_layout::part;

namespace store_pop_layout {

void add_price_and_buy(Control* pop, VBoxContainer* info, bool with_badge) {
    // An empty control that takes the spare height and so pushes the price and the button to the
    // bottom of the column.
    part(info, new Control(), "Gap", pop)->set_v_size_flags(Control::SIZE_EXPAND_FILL);
    auto* price_row = part(info, new HBoxContainer(), "PriceRow", pop);
    price_row->add_theme_constant_override("separation", 10);
    price_row->set_mouse_filter(Control::MOUSE_FILTER_PASS);
    auto* price = part(price_row, new Label(), "PriceLabel", pop);
    price->set_theme_type_variation(GameTheme::TITLE);
    // The label receives finished text, either a number or the already translated "owned" caption,
    // so it must not be translated again.
    price->set_auto_translate(false);
    if (with_badge) part(price_row, new ItemBadge(), "Badge", pop)->set_custom_minimum_size({48, 24});
    auto* buttons = part(info, new HBoxContainer(), "Buttons", pop);
    buttons->set_mouse_filter(Control::MOUSE_FILTER_PASS);
    auto* buy = part(buttons, new Button("ITEM_STORE_POP_BUY"), "BuyButton", pop);
    buy->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    buy->set_custom_minimum_size({150, 48});
}

}  // namespace store_pop_layout
