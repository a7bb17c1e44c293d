// Item records as content writes them and as features read them.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/core/translation.h"
#include "game/items/item.h"
#include "game/items/item_slot.h"

#include "tests/game/items/item_fixture.h"

// Setting wear_slot by name also settles the derived part, which must read the same through the
// "_wear_slot" property and through skin_part(). The match is exact and case-sensitive: "SHOE"
// gives "part6", while "shoe", the unlisted "GLOVE" and an empty slot give an empty part.
TEST(ItemProperties, WearSlotSetsTheSkinPart) {
    const struct {
        const char* slot;
        const char* part;
    } cases[] = {{"HAIR", "part1"}, {"HAT", "part2"}, {"FACE", "part3"}, {"CLOTH", "part4"}, {"TROUSER", "part5"},
                 {"SHOE", "part6"}, {"", ""},         {"shoe", ""},      {"GLOVE", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        ItemProperties p;
        p.set("wear_slot", c.slot);
        EXPECT_EQ(p.get("_wear_slot").to_string(), c.part);
        EXPECT_EQ(p.skin_part(), c.part);
    }
}

// The selling price is drawn at random, so the cases fix bounds and not values. A negative bound
// counts as unset whatever its size: with 40 and -5 the lower bound serves for both and the price
// is exactly 40. A buying price of -8 with no bounds gives 0.
TEST(ItemProperties, SellPriceIsNeverNegativeAndStaysInItsRange) {
    const struct {
        int64_t price, lo, hi;
        int64_t want_lo, want_hi;
    } cases[] = {
        {0, 10, 20, 10, 20},   // an ordinary range
        {0, 20, 10, 10, 20},   // inverted: read in order
        {0, -1, -1, 0, 0},     // unset, no price
        {35, -1, -1, 35, 35},  // unset: the buying price
        {35, -1, 12, 12, 12},  // one bound unset: the other
        {35, 40, -5, 40, 40}, {-8, -1, -1, 0, 0},
    };
    // A fixed seed makes the draws the same on each run, so a failure can be repeated.
    Random::seed(7);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.price << " " << c.lo << ".." << c.hi);
        ItemProperties p;
        p.price = c.price;
        p.min_sell_price = c.lo;
        p.max_sell_price = c.hi;
        // Fifty draws per case give a price outside the range a fair chance to show; where want_lo
        // equals want_hi they pin one value.
        for (int i = 0; i < 50; ++i) {
            const int64_t v = p.get_effective_sell_price();
            EXPECT_GE(v, c.want_lo);
            EXPECT_LE(v, c.want_hi);
        }
    }
}

TEST(Item, LoadsFromItsRecordWithTranslatedTexts) {
    ItemContentRoot root("record");
    root.item("resource/items_data/foods/WP9", "WP9", R"(
        "display_name": "WP9_NAME", "description": "WP9_DESC", "effect": "WP9_EFFECT",
        "icon": {"record_type": "UiIcon", "path": "resource/pictureRes/item/64/WP9.png"},
        "image": "resource/pictureRes/item/128/WP9.png", "category_id": "物品", "sub_category_id": "food",
        "tags": ["potable"],
        "properties": {"record_type": "ItemProperties", "max_stack": 0, "wear_slot": "SHOE",
                       "custom_data": {"scale": 1.5}, "buffs": [{"record_type": "BuffData", "id": "B7"}]})");
    TranslationServer* ts = TranslationServer::get();
    ASSERT_TRUE(
        ts->load_csv_text("key,zh,en\nWP9_NAME,热茶,Hot Tea\nWP9_DESC,一杯热茶,A cup of tea\nWP9_EFFECT,暖身,Warms\n"));
    // The translation server is shared by the whole process, so the locale is kept here and put
    // back at the end of the test.
    const String saved_locale = ts->get_locale();
    ts->set_locale("en");

    Ref<Item> item = ResourceLoader::load_as<Item>("resource/items_data/foods/WP9");
    ASSERT_TRUE(item);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(root.lines.empty()) << root.lines.front();
    // Reading the property gives the translated text, while display_name_key() gives the key as
    // the record wrote it.
    EXPECT_EQ(item->get("display_name").to_string(), "Hot Tea");
    EXPECT_EQ(item->display_name_key(), "WP9_NAME");
    EXPECT_EQ(item->icon->fallback, "resource/pictureRes/default");
    // A max_stack of 0 in the record still leaves room for one item.
    EXPECT_EQ(item->properties->stack_capacity(), 1);
    EXPECT_EQ(item->properties->skin_part(), "part6");
    ASSERT_EQ(item->properties->buffs.size(), 1u);
    EXPECT_EQ(item->properties->buffs[0].as_object()->get("id").to_string(), "B7");

    EXPECT_TRUE(item->matches_filter(""));
    // The filter ignores case and looks beyond the name: "hot" is in "Hot Tea", but "CUP" matches
    // only the description, "A cup of tea".
    EXPECT_TRUE(item->matches_filter("hot"));
    EXPECT_TRUE(item->matches_filter("CUP"));
    EXPECT_FALSE(item->matches_filter("coffee"));

    // The copy shares the icon but has its own properties and its own tags, so adding a tag to it
    // leaves the original with one.
    Ref<Item> copy = item->duplicate_item();
    EXPECT_EQ(copy->display_name_key(), "Hot Tea");  // the translated text is what is copied
    EXPECT_EQ(copy->icon, item->icon);
    EXPECT_NE(copy->properties, item->properties);
    copy->tags.push_back("changed");
    EXPECT_EQ(item->tags.size(), 1u);

    const Dictionary d = item->to_dict();
    // The effect text is exported under the key "type_list", already translated.
    EXPECT_EQ(d.get("type_list").to_string(), "Warms");
    EXPECT_EQ(d.get("icon").as_dict().get("path").to_string(), "resource/pictureRes/item/64/WP9.png");
    const Dictionary props = d.get("properties").as_dict();
    EXPECT_EQ(props.get("wear_slot").to_string(), "SHOE");
    // The record does have a buff, yet the exported properties leave buffs out.
    EXPECT_FALSE(props.has("buffs"));
    EXPECT_FALSE(props.has("rarity"));
    ts->set_locale(saved_locale);
}

// An empty dictionary gives no slot at all. Otherwise known keys are taken over, the unknown
// "other" does no harm, and a slot_index that is not given stays -1.
TEST(ItemSlot, FromDictAssignsKnownFieldsOfTheRightType) {
    EXPECT_FALSE(ItemSlot::from_dict(Dictionary()));
    Ref<ItemSlot> slot = ItemSlot::from_dict(Dictionary{
        {"item_id", "WP1"}, {"quantity", 3}, {"custom_properties", Dictionary{{"quality", 2}}}, {"other", 1}});
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->item_id, "WP1");
    EXPECT_EQ(slot->quantity, 3);
    EXPECT_EQ(slot->slot_index, -1);
    EXPECT_FALSE(slot->is_empty());

    // Values of the wrong type are not converted: the number 5 does not become an item id, so the
    // slot exists but is empty.
    Ref<ItemSlot> odd = ItemSlot::from_dict(Dictionary{{"item_id", 5}, {"quantity", "many"}});
    ASSERT_TRUE(odd);
    EXPECT_TRUE(odd->is_empty());

    // A position other than the default shows that clear() empties the contents but leaves the
    // slot in its place.
    slot->slot_index = 4;
    const Dictionary d = slot->to_dict();
    EXPECT_TRUE(d.get("custom_properties").as_dict().same_as(slot->custom_properties));
    slot->clear();
    EXPECT_TRUE(slot->is_empty());
    EXPECT_EQ(slot->slot_index, 4);
    EXPECT_TRUE(slot->custom_properties.empty());
}
