// The employee detail's learning slot in the main world with the shipped content: "WP74" in and
// out of the slot through the inventory, the refusals, and a detail left open across the end of
// a business cycle that must not hand back the used-up item.
#include <gtest/gtest.h>

#include "engine/scene/scene_registry.h"
#include "engine/ui/label.h"
#include "game/careers/company/item_ui_1.h"
#include "game/careers/company/select_key_panel.h"
#include "game/careers/company/staff/my_employee_detail_ui.h"
#include "game/interface/menu_manager.h"
#include "game/interface/widget_layout.h"
#include "game/items/item_manager.h"

#include "tests/game/simulation/menu/menu_test_world.h"

namespace {

using widget_layout::unique;

struct LearningWorld {
    ShippedContent content;
    MenuTestWorld w;
    ItemManager* items = nullptr;
    Ref<Employee> e = Ref<Employee>::make();

    LearningWorld() {
        w.saving()->set_slot("1");
        w.open_world(12);
        items = ItemManager::get();
        e->employee_name = "EMP_NAME_1";
        e->potential = 2;
    }
    MyEmployeeDetailUI* open_detail() {
        MenuManager* menu = MenuManager::get();
        auto* detail = object_cast<MyEmployeeDetailUI>(SceneRegistry::instantiate(MyEmployeeDetailUI::SCENE));
        menu->custom_preview_parent.get()->add_child(detail);
        detail->register_ui(e);
        w.step();
        return detail;
    }
    int64_t books() const { return items->get_item_count(MyEmployeeDetailUI::LEARNING_ITEM_ID); }
    Ref<ItemSlot> book_stack() const { return items->get_item_slot_without_properties(MyEmployeeDetailUI::LEARNING_ITEM_ID); }
    // The drag the filled slot gives, as the key list would receive it.
    static Variant slot_drag(MyEmployeeDetailUI* detail) { return detail->call("_slot_drag_data", Array{Vector2()}); }
    bool message_shown(const String& key) const {
        for (Node* n : w.tree.get_root()->find_children_of_class("Label"))
            if (object_cast<Label>(n)->get_text() == key && object_cast<Label>(n)->is_visible_in_tree()) return true;
        return false;
    }
};

TEST(EmployeeLearning, ABookGoesInFromTheInventoryAndComesBackOnce) {
    LearningWorld lw;
    ASSERT_NE(lw.items, nullptr);
    ASSERT_TRUE(lw.items->add_item("WP74", 2));
    MyEmployeeDetailUI* detail = lw.open_detail();
    detail->toggle_select_key_panel(true);
    auto* list = unique<SelectKeyPanel>(detail, "select_key_panel");
    ASSERT_TRUE(list->is_visible());
    EXPECT_EQ(unique<Node>(list, "item_parent")->get_child_count(), 1);

    // The list's tile drags the stack itself onto the slot.
    const Variant stack = Variant(static_cast<Object*>(lw.book_stack().ptr()));
    ASSERT_TRUE(detail->call("_slot_can_drop", Array{Vector2(), stack}).to_bool());
    detail->call("_slot_drop", Array{Vector2(), stack});
    EXPECT_EQ(lw.books(), 1);
    ASSERT_TRUE(lw.e->learning_item.is_valid());
    EXPECT_EQ(lw.e->learning_item->item_id, "WP74");
    EXPECT_TRUE(lw.e->is_learning);
    EXPECT_NE(unique<Node>(detail, "select_key_button")->find_children_of_class("ItemUI1").size(), 0u);
    EXPECT_FALSE(detail->call("_slot_can_drop", Array{Vector2(), stack}).to_bool()) << "one item at a time";

    // Dragged back onto the key list: one plain unit returns.
    const Variant out = LearningWorld::slot_drag(detail);
    ASSERT_TRUE(out.is_dict());
    ASSERT_TRUE(list->_can_drop_data({}, out));
    list->_drop_data({}, out);
    EXPECT_EQ(lw.books(), 2);
    EXPECT_TRUE(lw.e->learning_item.is_null());
    EXPECT_FALSE(lw.e->is_learning);
    EXPECT_TRUE(LearningWorld::slot_drag(detail).is_nil());
}

TEST(EmployeeLearning, NoPotentialShowsTheMessageAndKeepsTheBook) {
    LearningWorld lw;
    ASSERT_TRUE(lw.items->add_item("WP74", 1));
    lw.e->potential = 0;
    MyEmployeeDetailUI* detail = lw.open_detail();
    detail->put_learning_item(lw.book_stack());
    lw.w.step(2);
    EXPECT_EQ(lw.books(), 1);
    EXPECT_TRUE(lw.e->learning_item.is_null());
    EXPECT_TRUE(lw.message_shown("NOT_ENOUGH_POTENTIAL_MESSAGE"));
    // A slot no longer in the inventory leaves the learning slot empty.
    lw.e->potential = 3;
    Ref<ItemSlot> gone = Ref<ItemSlot>::make("WP74", 1, 0, Dictionary());
    detail->put_learning_item(gone);
    EXPECT_TRUE(lw.e->learning_item.is_null());
    EXPECT_EQ(lw.books(), 1);
}

TEST(EmployeeLearning, ADetailOpenBeforeTheCycleEndsReturnsNoUsedUpBook) {
    LearningWorld lw;
    ASSERT_TRUE(lw.items->add_item("WP74", 1));
    MyEmployeeDetailUI* detail = lw.open_detail();
    detail->put_learning_item(lw.book_stack());
    ASSERT_EQ(lw.books(), 0);
    // The cycle's end uses the book up on the employee, while the detail stays open.
    lw.e->learning_item = Ref<ItemSlot>();
    lw.e->is_learning = false;
    EXPECT_TRUE(LearningWorld::slot_drag(detail).is_nil()) << "no drag out of a slot the cycle emptied";
    detail->set("selected_key", Variant());
    EXPECT_EQ(lw.books(), 0) << "emptying the slot again returns nothing";
    detail->update_learning_slot();
    EXPECT_EQ(unique<Node>(detail, "select_key_button")->find_children_of_class("ItemUI1").size(), 0u);
}

}  // namespace
