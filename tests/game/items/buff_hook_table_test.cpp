/*
 * Compares the hook table with the two things it must agree with: the reflected properties of
 * BuffData and the slots BuffPersistence writes. A new slot has to be entered consistently in all
 * of them.
 */
#include "game/items/buff_hook_table.h"

#include <gtest/gtest.h>
#include <set>

#include "game/items/buff_persistence.h"

namespace {

TEST(BuffHookTable, EveryRowNamesItsOwnSlot) {
    int never = 0;
    for (int i = 0; i < BUFF_SLOT_COUNT; ++i) {
        const BuffHookSlot& row = BuffHookTable::rows()[i];
        SCOPED_TRACE(row.name);
        // The enum value doubles as the row index, so rows must stay in enum order.
        EXPECT_EQ(int(row.slot), i);
        EXPECT_EQ(BuffHookTable::find(row.name), &row);
        // the reflected property of that name is the member the row points at
        Ref<BuffData> data = Ref<BuffData>::make();
        Ref<BaseBuffModule> m = Ref<BaseBuffModule>::make();
        ASSERT_TRUE(data->set(row.name, Variant(m)));
        EXPECT_EQ(data->module(row.slot), m);
        // Every other slot must still be empty, which shows that the name reached one member only.
        for (int j = 0; j < BUFF_SLOT_COUNT; ++j)
            if (j != i) EXPECT_TRUE(data->module(BuffSlot(j)).is_null()) << BuffHookTable::rows()[j].name;
        never += row.ops == HOOK_NEVER;
    }
    EXPECT_EQ(never, 11);
    EXPECT_EQ(BuffHookTable::find("on_nothing"), nullptr);
}

TEST(BuffHookTable, SavedSlotsAreTheOnesPersistenceWrites) {
    std::set<int> table, persisted;
    for (int i = 0; i < BUFF_SLOT_COUNT; ++i)
        if (BuffHookTable::rows()[i].saved) table.insert(i);
    for (BuffSlot s : BuffPersistence::saved_slots()) persisted.insert(int(s));
    EXPECT_EQ(table, persisted);
    // The fixed number also catches a slot dropped from both sides at once.
    EXPECT_EQ(persisted.size(), 15u);
}

}  // namespace
