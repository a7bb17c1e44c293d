// An employee's detail, opened from a staff tile or a seat under MenuManager's
// custom_preview_parent (several may be open): the avatar and figures, the salary paid (typed or
// stepped, 0..salary_limit), the attitude level, the learning-item slot with its list of "WP74"
// and the fire button. The learning slot shows the employee's own learning_item, never a copy, so
// an item a business cycle used up is gone here as well. Lives until fired or closed.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/ui/control.h"
#include "game/careers/employee.h"

class MyEmployeeDetailUI : public Control {
    OBJ_CLASS(MyEmployeeDetailUI, Control)

public:
    static constexpr const char* SCENE = "scene/start_company/my_employee_detail_ui";
    // The item studied from.
    static constexpr const char* LEARNING_ITEM_ID = "WP74";
    static constexpr const char* DISSATISFIED = "不满";
    static constexpr double FREE_DELAY = 1.0;
    // Attitude level key -> lowest total attitude of the level.
    static const Dictionary& ATITUDE_DICT();
    // The level key of a total attitude (attitude + attitude_offset); DISSATISFIED below 0.
    static String attitude_level(double total_attitude);

    int64_t salary_limit = 999999;
    Ref<Employee> cache_employee;

    MyEmployeeDetailUI();

    // Shows the employee; while the company runs now, the salary, the learning slot and firing
    // stay locked for this detail's life.
    void register_ui(const Ref<Employee>& employee);
    // Shows the attitude level anew.
    void update_ui();

    // The salary clamped to 0..salary_limit; the company recomputes.
    void set_salary(int64_t salary);
    // The text read as a whole number (0 without digits or below 0), then set_salary.
    void on_salary_text_changed(const String& text);
    void on_minus_pressed();
    void on_plus_pressed();

    // The learning item in the slot: the employee's learning_item.
    Ref<ItemSlot> selected_key() const;
    // Putting none returns one unit of the old item to the inventory. The employee learns exactly
    // while it holds an item; the company refreshes its seat markers and recomputes.
    void set_selected_key(const Ref<ItemSlot>& slot);
    // Takes one unit from the inventory slot into the learning slot: refused with a message when
    // the employee has no potential left, ignored while the company runs, nothing when the unit
    // cannot be taken.
    void put_learning_item(const Ref<ItemSlot>& slot);
    // Shows or hides the learning list, refilled with the plain "WP74" stack on showing.
    void toggle_select_key_panel(bool on);
    // Redraws the learning slot from the employee.
    void update_learning_slot();

    // Hands the employee to the company's fire_employee, hides and frees itself after FREE_DELAY.
    void fire();

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    // selected_key by name: the key list empties the slot through it.
    Variant selected_key_variant() const;
    void set_selected_key_variant(const Variant& slot);
    Variant slot_drag_data(Vector2 at_position);
    bool slot_can_drop(Vector2 at_position, const Variant& data) const;
    void slot_drop(Vector2 at_position, const Variant& data);
    void refill_select_key_panel();
    Task free_later();

    bool locked_ = false;
    bool writing_salary_ = false;
};
