// The parts the three purchase pop-ups add to the item pop-up layout: the price row (price
// label, optionally the price badge) and the buy button, under the pop-up's info column.
#pragma once

class Control;
class VBoxContainer;

namespace store_pop_layout {

// "Info/PriceRow/PriceLabel" (+ "Badge") and "Info/Buttons/BuyButton", owned by pop.
void add_price_and_buy(Control* pop, VBoxContainer* info, bool with_badge);

}  // namespace store_pop_layout
