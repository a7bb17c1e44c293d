// The employee detail's learning slot in the main world with the shipped content: "WP74" in and
// out of the slot through the inventory, the refusals, and a detail left open across the end of
// a business cycle that must not hand back the used-up item.
#include <gtest/gtest.h>

#include "engine/scene/scene_registry.h"
#include "engine/ui/label.h"
#include "game/careers/company/company_scene.h"
#include "game/careers/company/item_ui_1.h"
#include "game/careers/company/my_company_panel.h"
#include "game/careers/company/select_key_panel.h"
#include "game/careers/company/staff/current_employee_ui.h"
#include "game/careers/company/staff/employee_state_ui.h"
#include "game/careers/company/staff/my_employee_detail_ui.h"
#include "game/careers/company/staff/my_employee_ui_2.h"
#include "game/careers/company/staff/my_employee_panel.h"
#include "game/characters/player.h"
#include "game/interface/menu_manager.h"
#include "game/interface/widget_layout.h"
#include "game/items/item_manager.h"

#include "tests/game/simulation/menu/menu_test_world.h"

namespace {

using widget_layout::unique;

// An opened world with one employee, e, who can still learn. open_detail shows whoever e refers to
// at the time of the call, so a test may point it at another employee first.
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
        // Learning needs potential; at 0 the slot refuses the book.
        e->potential = 2;
    }
    MyEmployeeDetailUI* open_detail() {
        MenuManager* menu = MenuManager::get();
        auto* detail = object_cast<MyEmployeeDetailUI>(SceneRegistry::instantiate(MyEmployeeDetailUI::SCENE));
        // The detail enters the tree before register_ui fills it, and a frame runs before it is
        // handed out.
        menu->custom_preview_parent.get()->add_child(detail);
        detail->register_ui(e);
        w.step();
        return detail;
    }
    int64_t books() const { return items->get_item_count(MyEmployeeDetailUI::LEARNING_ITEM_ID); }
    // Finds the stack without properties of its own. books() instead asks for the count by id, so
    // the two do not have to describe the same stack.
    Ref<ItemSlot> book_stack() const { return items->get_item_slot_without_properties(MyEmployeeDetailUI::LEARNING_ITEM_ID); }
    // The drag the filled slot gives, as the key list would receive it.
    static Variant slot_drag(MyEmployeeDetailUI* detail) { return detail->call("_slot_drag_data", Array{Vector2()}); }
    // Looks for the message key itself as label text and requires the label to be visible in the
    // tree, so a message that exists but is hidden does not count.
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
    // One tile stands for the stack, not for a book: two were added and one tile appears.
    EXPECT_EQ(unique<Node>(list, "item_parent")->get_child_count(), 1);

    // The list's tile drags the stack itself onto the slot.
    const Variant stack = Variant(static_cast<Object*>(lw.book_stack().ptr()));
    ASSERT_TRUE(detail->call("_slot_can_drop", Array{Vector2(), stack}).to_bool());
    // Dropping the whole stack takes a single unit from it, so the inventory goes from 2 to 1.
    detail->call("_slot_drop", Array{Vector2(), stack});
    EXPECT_EQ(lw.books(), 1);
    ASSERT_TRUE(lw.e->learning_item.is_valid());
    EXPECT_EQ(lw.e->learning_item->item_id, "WP74");
    EXPECT_TRUE(lw.e->is_learning);
    EXPECT_NE(unique<Node>(detail, "select_key_button")->find_children_of_class("ItemUI1").size(), 0u);
    // A book is left in the stack, so this refusal comes from the slot being filled, not from a
    // lack of books.
    EXPECT_FALSE(detail->call("_slot_can_drop", Array{Vector2(), stack}).to_bool()) << "one item at a time";

    // Dragged back onto the key list: one plain unit returns.
    const Variant out = LearningWorld::slot_drag(detail);
    ASSERT_TRUE(out.is_dict());
    ASSERT_TRUE(list->_can_drop_data({}, out));
    list->_drop_data({}, out);
    // The count returns to 2 and not beyond, and the employee loses both the item and the learning
    // flag. A second drag finds nothing to give, so the unit cannot be returned twice.
    EXPECT_EQ(lw.books(), 2);
    EXPECT_TRUE(lw.e->learning_item.is_null());
    EXPECT_FALSE(lw.e->is_learning);
    EXPECT_TRUE(LearningWorld::slot_drag(detail).is_nil());
}

TEST(EmployeeLearning, TheListOffersThePlainBookNotAStackWithPropertiesOfItsOwn) {
    LearningWorld lw;
    // The same id with a property forms a stack that the list must leave out, although it is a
    // WP74 like any other by its id.
    ASSERT_TRUE(lw.items->add_item("WP74", 1, Dictionary{{"quality", 2}}));
    MyEmployeeDetailUI* detail = lw.open_detail();
    detail->toggle_select_key_panel(true);
    auto* list = unique<SelectKeyPanel>(detail, "select_key_panel");
    EXPECT_EQ(unique<Node>(list, "item_parent")->get_child_count(), 0) << "only a book without properties";

    ASSERT_TRUE(lw.items->add_item("WP74", 1));
    // Showing the list again fills it from the inventory as it is now. The frame after it lets old
    // tiles go before they are counted.
    detail->toggle_select_key_panel(true);
    lw.w.step();
    ASSERT_EQ(unique<Node>(list, "item_parent")->get_child_count(), 1);
    auto* tile = object_cast<ItemUI1>(unique<Node>(list, "item_parent")->get_child(0));
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(tile->cache_item_data.is_valid());
    EXPECT_TRUE(tile->cache_item_data->custom_properties.empty());
}

TEST(EmployeeLearning, NoPotentialShowsTheMessageAndKeepsTheBook) {
    LearningWorld lw;
    ASSERT_TRUE(lw.items->add_item("WP74", 1));
    lw.e->potential = 0;
    MyEmployeeDetailUI* detail = lw.open_detail();
    // Calls the slot's own method, past the drop check, so the method itself has to refuse and
    // must do so before it takes a book from the inventory.
    detail->put_learning_item(lw.book_stack());
    lw.w.step(2);
    EXPECT_EQ(lw.books(), 1);
    EXPECT_TRUE(lw.e->learning_item.is_null());
    EXPECT_TRUE(lw.message_shown("NOT_ENOUGH_POTENTIAL_MESSAGE"));
    // A slot no longer in the inventory leaves the learning slot empty.
    lw.e->potential = 3;
    // Has the same id and amount as a real stack, but it is not the inventory's object. It must
    // neither be placed nor cost the real stack a unit.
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
    // Setting the property runs the same path as the key list's drop, which normally returns the
    // book. With none on the employee, the count must stay 0.
    detail->set("selected_key", Variant());
    EXPECT_EQ(lw.books(), 0) << "emptying the slot again returns nothing";
    // Brings the picture in line with the employee: the leftover tile goes.
    detail->update_learning_slot();
    EXPECT_EQ(unique<Node>(detail, "select_key_button")->find_children_of_class("ItemUI1").size(), 0u);
}

}  // namespace

// --- With the company panel ------------------------------------------------------------------

namespace {

// Adds an open company with two hired employees and its staff list on screen. The base class is
// built first, so the world already exists when the constructor looks up the panel.
struct StaffCompany : LearningWorld {
    MyCompanyPanel* company = nullptr;
    // hire() runs here before the constructor body and before later members, so it must not use
    // the company. Despite its name it just builds an employee; hire_candidate does the hiring.
    Ref<Employee> a = hire("EMP_NAME_1", 10, 2), b = hire("EMP_NAME_2", 6, 8);

    StaffCompany() {
        company = object_cast<MyCompanyPanel>(MenuManager::get()->my_company_panel.get());
        company->register_ui("resource/start_company/company_data/company1", "WP359");
        company->hire_candidate(a);
        company->hire_candidate(b);
        company->open_staff_list();
        w.step();
    }
    Ref<Employee> hire(const char* name, double work, double management) {
        Ref<Employee> e = Ref<Employee>::make();
        e->employee_name = name;
        e->base_skin = "Man2";
        e->work_power = work;
        e->management_power = management;
        e->potential = 2;
        e->attitude = 30;
        e->current_salary = 100;
        return e;
    }
    CurrentEmployeeUI* seats() const { return object_cast<CurrentEmployeeUI>(company->cache_employee_ui.get()); }
    // Finds an employee's tile by the reference it holds. The list rebuilds its tiles, so look the
    // tile up anew after a change instead of keeping the pointer; null means the employee is not
    // listed.
    MyEmployeeUI2* tile(const Ref<Employee>& e) const {
        for (Node* n : company->staff_list()->find_children_of_class("MyEmployeeUI2"))
            if (auto* t = object_cast<MyEmployeeUI2>(n); t->cache_employee == e && !t->is_queued_for_deletion()) return t;
        return nullptr;
    }
    // Imitates dragging a tile from the staff list to seat k, where 0 makes a manager and 1 a
    // worker. A failed ASSERT leaves just this helper, and the calling test goes on.
    void drop_on_seat(const Ref<Employee>& e, int64_t k) {
        MyEmployeeUI2* from = tile(e);
        ASSERT_NE(from, nullptr);
        seats()->seat(k)->proxy_drop_data({}, Dictionary{{"employee", Variant(static_cast<Object*>(e.ptr()))},
                                                         {"orig", Variant(static_cast<Object*>(from))}});
        w.step();
    }
    size_t seated_avatars() const {
        size_t n = 0;
        // Counts the scene's avatars by adding 1 for each child not queued for deletion, so one
        // being replaced is not counted twice.
        for (Node* p : company->cache_company_scene.get()->get_node("ysort_parent")->get_children()) n += !p->is_queued_for_deletion();
        return n;
    }
};

TEST(StaffInTheCompany, SeatsFillTheCompanysTableScenesAndTotals) {
    StaffCompany s;
    ASSERT_NE(s.seats(), nullptr);
    ASSERT_TRUE(s.company->staff_list()->is_visible());
    EXPECT_NE(s.tile(s.a), nullptr);
    EXPECT_NE(s.tile(s.b), nullptr);
    // A hire while the list is open shows at once.
    Ref<Employee> late = s.hire("EMP_NAME_3", 1, 1);
    s.company->hire_candidate(late);
    EXPECT_NE(s.tile(late), nullptr);
    s.drop_on_seat(s.a, 1);
    s.drop_on_seat(s.b, 0);
    EXPECT_EQ(variant_as<Employee>(s.company->in_desk_employee.get(1, Variant())), s.a.ptr());
    EXPECT_EQ(variant_as<Employee>(s.company->in_desk_employee.get(0, Variant())), s.b.ptr());
    EXPECT_EQ(s.b->role_id, "manager");
    EXPECT_EQ(s.seated_avatars(), 2u);
    EXPECT_DOUBLE_EQ(s.company->get_total_produce_power(), 50);
    // This is the manager's 8 alone; the 2 of the worker on seat 1 does not count.
    EXPECT_DOUBLE_EQ(s.company->total_management_power, 8);
    // Two seated employees at 100 each. The late hire would make it 300 if unseated staff were
    // included.
    EXPECT_EQ(s.company->get_total_salary(), 200);
    // The list's tiles were rebuilt with the roles.
    ASSERT_NE(s.tile(s.b), nullptr);
    EXPECT_FALSE(unique<Control>(s.tile(s.b), "role_icon")->get("texture").is_nil());

    // A save and load seats them again through the seat view.
    const Dictionary saved = s.company->get_save_data();
    // Loading creates new employees, so s.a and s.b are no longer the ones in the seats. From here
    // on the test compares ids and takes employees from the seat view.
    s.company->load_save_data(saved);
    s.w.step();
    ASSERT_NE(s.seats(), nullptr);
    ASSERT_NE(s.seats()->seat(0)->cache_employee.ptr(), nullptr);
    EXPECT_EQ(s.seats()->seat(0)->cache_employee->employee_id, s.b->employee_id);
    EXPECT_EQ(s.seats()->seat(1)->cache_employee->role_id, "worker");
    EXPECT_DOUBLE_EQ(s.company->get_total_produce_power(), 50);
    EXPECT_EQ(s.seated_avatars(), 2u);

    // Firing through the detail empties the seat and the list.
    Ref<Employee> seated = s.seats()->seat(1)->cache_employee;
    s.seats()->seat(1)->show_detail();
    s.w.step();
    // The detail just opened is the last child of the preview parent.
    auto* detail = object_cast<MyEmployeeDetailUI>(MenuManager::get()->custom_preview_parent.get()->get_children().back());
    ASSERT_NE(detail, nullptr);
    detail->fire();
    s.w.step();
    EXPECT_TRUE(s.seats()->seat(1)->cache_employee.is_null());
    EXPECT_FALSE(s.company->in_desk_employee.has(1));
    EXPECT_EQ(s.tile(seated), nullptr);
    // The manager is still seated, but without a worker nothing is produced.
    EXPECT_DOUBLE_EQ(s.company->get_total_produce_power(), 0);
}

TEST(StaffInTheCompany, TheCycleUsesTheBookUpAndTheOpenDetailGivesNothingBack) {
    StaffCompany s;
    s.drop_on_seat(s.a, 1);
    ASSERT_TRUE(s.items->add_item("WP74", 1));
    // Points the detail at the employee on the seat; the fixture's own e was never hired.
    s.e = s.a;
    MyEmployeeDetailUI* detail = s.open_detail();
    detail->put_learning_item(s.book_stack());
    ASSERT_EQ(s.books(), 0);
    EXPECT_TRUE(unique<CanvasItem>(s.seats()->seat(1), "learning_state_effect")->is_visible());
    // The same employee on the same seat yields 50 in the test above while not learning.
    EXPECT_DOUBLE_EQ(s.company->get_total_produce_power(), 0) << "a learner produces nothing";

    // A fixed amount of gold keeps the start of the cycle independent of what the player happens
    // to own.
    Player::current()->set_current_gold(1000);
    s.company->checkrun_company();
    ASSERT_TRUE(s.company->get_is_running());
    // The book is still in the slot here; the running cycle blocks the drag. After the cycle the
    // same call gives nil because the slot is empty.
    EXPECT_TRUE(LearningWorld::slot_drag(detail).is_nil()) << "locked while running";
    // Ends the cycle at once instead of waiting for it. The book is used up and potential falls
    // from 2 to 1, while the detail opened earlier stays on screen.
    s.company->execute_run_result();
    s.w.step();
    ASSERT_FALSE(s.company->get_is_running());
    EXPECT_TRUE(s.a->learning_item.is_null());
    EXPECT_EQ(s.a->potential, 1);
    EXPECT_FALSE(unique<CanvasItem>(s.seats()->seat(1), "learning_state_effect")->is_visible());
    EXPECT_TRUE(LearningWorld::slot_drag(detail).is_nil());
    // Emptying the slot by hand after the cycle must not go by a book the detail remembers, or the
    // player would get a used one back.
    detail->set("selected_key", Variant());
    EXPECT_EQ(s.books(), 0) << "the used-up book does not come back";
    EXPECT_EQ(unique<Node>(detail, "select_key_button")->find_children_of_class("ItemUI1").size(), 0u);
}

}  // namespace
