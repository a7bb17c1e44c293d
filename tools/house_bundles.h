// The house bundle table: the furniture that comes with each bundled house, kept in one designer
// file that the configuration run and the item generator both read. The configuration run puts
// each house's list onto its record under custom data "bundled_items"; the house purchase
// pop-ups grant it after a purchase.
#pragma once

#include "engine/core/variant.h"

class HouseBundles {
public:
    static constexpr const char* TABLE = "scene/utils/jsons/house_bundles.json";
    static constexpr const char* HOUSE_FOLDER = "resource/items_data/items";

    // House id -> its gift entries {"item_id", "quantity"}, in table order. The file is an object
    // of house id to list. False with the error line when it cannot be read or is no such
    // object; an entry without a text "item_id" or a whole "quantity" of 1 or more is dropped
    // with a warning naming the house.
    [[nodiscard]] static bool read(Dictionary& bundles);
    // Writes each house's list onto its record, in table order, and prints the counts. A missing,
    // unloadable or unsaveable house record costs that house only.
    static void configure(const Dictionary& bundles, int64_t& successes, int64_t& failures);
};
