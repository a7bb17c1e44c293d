// The item-record generators: eight of one design, each turning the rows of one designer JSON
// table under scene/utils/jsons/ into one item record per row, named after its id, in a folder
// under resource/items_data/. They differ in their table, their folder and the steps a kind
// takes (the columns of ItemGeneratorKind). They write item records only: the catalogues are
// rebuilt by `contenttool catalog`.
#pragma once

#include <vector>

#include "game/items/item.h"
#include "tools/generator_common.h"

struct ItemGeneratorKind {
    const char* script;      // the generator's name: "create_item_tres"
    const char* kind;        // its gen-items argument: "item"
    const char* table;       // content path of its table
    const char* out_dir;     // content path of its records
    bool source_place;       // reads "source_place"
    bool food_desc;          // the food buff takes "effect_desc" as its description
    bool buff_ids;           // reads "buff_ids"
    bool wear_slot_numbers;  // numbers in "wear_slot" name a slot
    bool custom_points;      // {"x", "y"[, "z"]} objects in "custom_data" become points
    bool beer_and_bundles;   // BEER_POOL's inspiration buff and the house bundles
};

class ItemGenerator {
public:
    static constexpr const char* DEFAULT_PICTURE = "resource/pictureRes/default.png";
    static constexpr const char* FOOD_BUFF_TEMPLATE = "scene/scripts/data/buff/FoodUseBuffData";
    static constexpr const char* INSPIRE_BUFF_ID = "InspireChanceModifier";
    static const std::vector<String>& BEER_POOL();
    static const std::vector<ItemGeneratorKind>& KINDS();
    // The kind of that gen-items argument or script name, or null.
    static const ItemGeneratorKind* find(const String& name);

    // A table read and checked, ready to be written.
    struct Run {
        const ItemGeneratorKind* kind = nullptr;
        generator_common::Table table;
        Dictionary bundles;  // the house bundle table, for the kind that applies it
    };
    // Reads the kind's table (and the house bundle table where the kind applies it) under the
    // content root. False with the error line when one cannot be read or has neither form.
    static bool open(const ItemGeneratorKind& kind, Run& run);
    // Writes one record per row and prints the summary; false when any row failed.
    static bool write(const Run& run);
    // open and write: one generator's run.
    static bool run(const ItemGeneratorKind& kind);

    // The item of one row (inside its RowScope); every value the rules drop or change is warned.
    static Ref<Item> build_item(const ItemGeneratorKind& kind, const String& id, const Dictionary& row,
                                const Dictionary& bundles);
    // A value with its {"x", "y"} objects made 2D points and {"x", "y", "z"} objects 3D points,
    // at any depth.
    static Variant convert_points(const Variant& value);
};
