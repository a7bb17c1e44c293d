/*
 * Shows one employee and turns edits of salary and learning item into changes on the shared
 * Employee object, then has the company panel recompute. register_ui must run first: the editing
 * methods do nothing without an employee, and it sets the lock that disables the controls. Salary
 * edits from typing or stepping meet in set_salary, learning-item changes in set_selected_key.
 * Widgets are found by name, so the names in make_detail, _ready and the update methods have to
 * agree.
 */
#include "game/careers/company/staff/my_employee_detail_ui.h"

#include "engine/core/print.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/panel_container.h"
#include "game/careers/company/avatar_skin.h"
#include "game/careers/company/item_ui_1.h"
#include "game/careers/company/select_key_panel.h"
#include "game/careers/company/staff/staff_company.h"
#include "game/careers/recruitment/people_detail_panel.h"
#include "game/interface/close_owner_parent_button.h"
#include "game/interface/game_theme.h"
#include "game/interface/menu_manager.h"
#include "game/interface/widget_layout.h"
#include "game/items/item_manager.h"
#include "game/simulation/utils/filter_utils.h"

REGISTER_CLASS(MyEmployeeDetailUI);

using widget_layout::part;
using widget_layout::unique;

namespace {

// A label that is not found is skipped.
void show_text(const Node* root, const char* label, const String& text) {
    if (auto* l = unique<Label>(root, label)) l->set_text(text);
}

Variant object_or_nil(Object* o) { return o ? Variant(o) : Variant(); }

// Used both to build the figure labels and to fill them, so the two sides cannot drift apart in
// their names.
const PeopleDetailPanel::FigureLabels FIGURES{"employee_name_label", "leadership_label", "mana_pow_label",
                                              "work_pow_label",      "talent_label",     "potential_label",
                                              "salary_req_label"};

}  // namespace

const Dictionary& MyEmployeeDetailUI::ATITUDE_DICT() {
    static const Dictionary dict{{"ATTITUDE_LEVEL1", 0},  {"ATTITUDE_LEVEL2", 5},  {"ATTITUDE_LEVEL3", 10},
                                 {"ATTITUDE_LEVEL4", 15}, {"ATTITUDE_LEVEL5", 20}, {"ATTITUDE_LEVEL6", 25},
                                 {"ATTITUDE_LEVEL7", 30}};
    return dict;
}

// Picks the highest level whose threshold does not exceed the total: 12 gives ATTITUDE_LEVEL3 (10
// up to 15), 30 and above ATTITUDE_LEVEL7, and -1 falls back to DISSATISFIED.
String MyEmployeeDetailUI::attitude_level(double total_attitude) {
    return FilterUtils::get_floor_key(ATITUDE_DICT(), total_attitude, DISSATISFIED).to_string();
}

MyEmployeeDetailUI::MyEmployeeDetailUI() {
    set_name("my_employee_detail_ui");
    set_anchors_and_offsets_preset(PRESET_FULL_RECT);
}

void MyEmployeeDetailUI::_ready() {
    // Connects a named widget's signal to a bound method. The method name must also appear in
    // bind_members, where the callable finds it.
    auto on = [this](const char* name, const char* signal, const char* method) {
        if (Node* n = unique<Node>(this, name)) n->connect(signal, Callable(this, method));
    };
    on("current_salary_input", "text_changed", "on_salary_text_changed");
    on("minus_button", "pressed", "on_minus_pressed");
    on("plus_button", "pressed", "on_plus_pressed");
    on("kubi_button", "pressed", "fire");
    on("select_key_button", "toggled", "toggle_select_key_panel");
    // Hands the slot button's drag and drop questions to this detail, so the button needs no class
    // of its own.
    if (auto* slot = unique<Control>(this, "select_key_button"))
        slot->set_drag_forwarding(Callable(this, "_slot_drag_data"), Callable(this, "_slot_can_drop"),
                                  Callable(this, "_slot_drop"));
    // A business cycle's end may use the learning item up.
    if (Node* company = staff_company::panel(); company && company->has_signal("on_stop_company"))
        company->connect("on_stop_company", Callable(this, "update_learning_slot"));
}

void MyEmployeeDetailUI::register_ui(const Ref<Employee>& employee) {
    // Stored even when null; the other methods test for that and do nothing.
    cache_employee = employee;
    if (employee.is_null()) return;
    PeopleDetailPanel::show_figures(this, *employee, unique<AvatarSkin>(this, "avatar"), FIGURES);
    if (auto* input = unique<LineEdit>(this, "current_salary_input")) {
        // Marks the write as the panel's own. Otherwise a text_changed from it would be taken for
        // typing, and merely opening the detail could clamp the salary and recompute the company.
        writing_salary_ = true;
        input->set_text(format("%d", employee->current_salary));
        writing_salary_ = false;
    }
    update_ui();
    update_learning_slot();
    // Read once per call: a company that stops later does not unlock this detail.
    // put_learning_item asks again, for a company that started after this.
    locked_ = staff_company::is_running();
    if (auto* input = unique<LineEdit>(this, "current_salary_input")) input->set_editable(!locked_);
    for (const char* name : {"minus_button", "plus_button", "kubi_button", "select_key_button"})
        if (auto* b = unique<BaseButton>(this, name)) b->set_disabled(locked_);
}

void MyEmployeeDetailUI::update_ui() {
    if (cache_employee.is_null()) return;
    // The level is judged on the sum: attitude 8 with an offset of -4 counts as 4 and shows
    // ATTITUDE_LEVEL1.
    show_text(this, "attitude_label", attitude_level(cache_employee->attitude + cache_employee->attitude_offset));
}

void MyEmployeeDetailUI::set_salary(int64_t salary) {
    if (cache_employee.is_null() || locked_) return;
    // With the default limit, 1000000 becomes 999999 and -1 becomes 0.
    cache_employee->current_salary = std::clamp<int64_t>(salary, 0, salary_limit);
    if (auto* input = unique<LineEdit>(this, "current_salary_input")) {
        const String shown = format("%d", cache_employee->current_salary);
        // Rewrites the field only when it differs, so ordinary typing leaves the caret alone.
        // Typing "12a" stores 12 and puts "12" back, with the caret moved to the end.
        if (input->get_text() != shown) {
            writing_salary_ = true;
            input->set_text(shown);
            input->set_caret_column(int(shown.size()));
            writing_salary_ = false;
        }
    }
    // The company recomputes before the label is redrawn, so a change this makes to the attitude
    // shows at once.
    staff_company::call("recalculate_company_value");
    update_ui();
}

// Keeps the digits and drops the rest: "1,200" reads as 1200 and "5-3" as 53, while "-5" and an
// empty field give 0. Up to 15 digits are converted, which fits 64 bits; a longer run becomes
// salary_limit + 1, which set_salary clamps to the limit, so the conversion cannot overflow.
void MyEmployeeDetailUI::on_salary_text_changed(const String& text) {
    if (writing_salary_) return;
    String digits;
    bool negative = false;
    for (char c : text)
        if (c >= '0' && c <= '9')
            digits.push_back(c);
        else if (c == '-' && digits.empty())
            negative = true;
    // Digits past what an int holds stand for "more than the limit"; a minus sign before them
    // reads below 0.
    if (digits.empty() || negative)
        set_salary(0);
    else
        set_salary(digits.size() > 15 ? salary_limit + 1 : std::stoll(digits));
}

void MyEmployeeDetailUI::on_minus_pressed() {
    // At 0 this asks for -1, which the clamp turns back into 0.
    if (cache_employee.is_valid()) set_salary(cache_employee->current_salary - 1);
}

void MyEmployeeDetailUI::on_plus_pressed() {
    if (cache_employee.is_valid()) set_salary(cache_employee->current_salary + 1);
}

// --- Learning item ---------------------------------------------------------------------------

Ref<ItemSlot> MyEmployeeDetailUI::selected_key() const {
    return cache_employee.is_valid() ? cache_employee->learning_item : Ref<ItemSlot>();
}

void MyEmployeeDetailUI::set_selected_key(const Ref<ItemSlot>& slot) {
    if (cache_employee.is_null()) return;
    // Kept before learning_item is overwritten, as the id is needed to return the unit.
    const Ref<ItemSlot> old = cache_employee->learning_item;
    // A unit goes back only when the slot is emptied. Putting an item over another returns
    // nothing, so a caller has to empty the slot first; put_learning_item ignores a filled one.
    if (slot.is_null() && old.is_valid())
        if (ItemManager* items = ItemManager::get()) items->add_item(old->item_id, 1);
    cache_employee->learning_item = slot;
    // Set together with learning_item, so that the flag and the item agree before the company
    // reads the employee.
    cache_employee->is_learning = slot.is_valid();
    update_learning_slot();
    // The company is called after the employee's fields are set, since its seat markers depend on
    // learning_item.
    staff_company::call("update_in_desk_scene");
    staff_company::call("recalculate_company_value");
    update_ui();
}

Variant MyEmployeeDetailUI::selected_key_variant() const { return object_or_nil(selected_key().ptr()); }

void MyEmployeeDetailUI::set_selected_key_variant(const Variant& slot) {
    // A nil value becomes a null slot, which empties the learning slot and returns the unit.
    set_selected_key(Ref<ItemSlot>(variant_as<ItemSlot>(slot)));
}

void MyEmployeeDetailUI::put_learning_item(const Ref<ItemSlot>& slot) {
    // A filled slot is left as it is, without a message; the item has to be taken out before
    // another goes in.
    if (cache_employee.is_null() || slot.is_null() || selected_key().is_valid()) return;
    // Potential 0 is refused with the message, 1 is enough. This is tested before the running
    // check, so the message appears during a run as well.
    if (cache_employee->potential < 1) {
        if (MenuManager* menu = MenuManager::get())
            menu->show_onetime_confirm_panel("NOT_ENOUGH_POTENTIAL_MESSAGE", nullptr, "", "");
        return;
    }
    if (locked_ || staff_company::is_running()) return;
    ItemManager* items = ItemManager::get();
    // The unit leaves the inventory first, and the slot is filled only if that succeeded; the
    // other order could give the employee an item that was never paid for.
    if (items && items->force_remove_item_slot(slot, 1)) set_selected_key(slot);
}

void MyEmployeeDetailUI::update_learning_slot() {
    auto* button = unique<Control>(this, "select_key_button");
    if (!button) return;
    // The old tile goes first, so repeated redraws do not stack tiles in the button.
    widget_layout::free_children(button);
    const Ref<ItemSlot> key = selected_key();
    if (auto* empty = unique<Label>(this, "select_key_empty")) empty->set_visible(key.is_null());
    if (key.is_valid())
        if (auto* tile = object_cast<ItemUI1>(SceneRegistry::instantiate(ItemUI1::SCENE))) {
            button->add_child(tile);
            tile->register_ui(key, false);
            // The slot takes the pointer: its drops and drags are the slot's.
            tile->set_mouse_filter(MOUSE_FILTER_IGNORE);
            tile->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
        }
    // Taking or returning a unit changes the stack, so an open list is refilled; a hidden one
    // waits until it is shown.
    if (auto* list = unique<CanvasItem>(this, "select_key_panel"); list && list->is_visible()) refill_select_key_panel();
}

// Driven by the slot button's toggled signal, so the list is visible while the button is down.
void MyEmployeeDetailUI::toggle_select_key_panel(bool on) {
    auto* list = unique<CanvasItem>(this, "select_key_panel");
    if (!list) return;
    list->set_visible(on);
    if (on) refill_select_key_panel();
}

void MyEmployeeDetailUI::refill_select_key_panel() {
    auto* list = unique<SelectKeyPanel>(this, "select_key_panel");
    if (!list) return;
    std::vector<Ref<ItemSlot>> slots;
    if (ItemManager* items = ItemManager::get())
        // Only a plain book: a slot carrying properties of its own is another stack.
        if (Ref<ItemSlot> slot = items->get_item_slot(LEARNING_ITEM_ID); slot.is_valid())
            slots.push_back(slot);
    // Also called with no slots, so the list is told when the stack has run out.
    list->register_ui(slots);
}

Variant MyEmployeeDetailUI::slot_drag_data(Vector2) {
    const Ref<ItemSlot> key = selected_key();
    // Nil means there is nothing to drag: the slot is empty, or the company runs now or did when
    // the employee was shown.
    if (key.is_null() || locked_ || staff_company::is_running()) return Variant();
    if (auto* preview = object_cast<ItemUI1>(SceneRegistry::instantiate(ItemUI1::SCENE))) {
        preview->register_ui(key);
        preview->set_modulate(Color(1, 1, 1, 0.5));
        set_drag_preview(preview);
    }
    // "orig" names this detail as the source and "item" the slot, so a receiver can tell where the
    // item came from.
    return Dictionary{{"orig", Variant(static_cast<Object*>(this))}, {"item", Variant(static_cast<Object*>(key.ptr()))}};
}

bool MyEmployeeDetailUI::slot_can_drop(Vector2, const Variant& data) const {
    // The dragged value has to be an ItemSlot itself, and the learning slot has to be empty.
    return variant_as<ItemSlot>(data) != nullptr && selected_key().is_null();
}

// Goes through put_learning_item, so a drop meets the same refusals and takes its unit from the
// inventory.
void MyEmployeeDetailUI::slot_drop(Vector2, const Variant& data) { put_learning_item(Ref<ItemSlot>(variant_as<ItemSlot>(data))); }

// --- Firing ----------------------------------------------------------------------------------

void MyEmployeeDetailUI::fire() {
    if (cache_employee.is_null() || locked_ || is_queued_for_deletion()) return;
    staff_company::call("fire_employee", Array{Variant(static_cast<Object*>(cache_employee.ptr()))});
    hide();
    start_task(this, free_later());
}

Task MyEmployeeDetailUI::free_later() {
    co_await seconds(FREE_DELAY, false, false);
    // Firing starts in the fire button's own pressed signal; the delayed, queued release keeps the
    // button alive until that signal has finished.
    queue_free();
}

void MyEmployeeDetailUI::bind_members(ClassBinder& b) {
    b.property("salary_limit", &MyEmployeeDetailUI::salary_limit);
    // The setter runs set_selected_key in full, so writing the property also returns the unit and
    // recomputes.
    b.property("selected_key", &MyEmployeeDetailUI::selected_key_variant, &MyEmployeeDetailUI::set_selected_key_variant,
               PROPERTY_NONE);
    b.method("update_ui", &MyEmployeeDetailUI::update_ui);
    b.method("on_salary_text_changed", &MyEmployeeDetailUI::on_salary_text_changed);
    b.method("on_minus_pressed", &MyEmployeeDetailUI::on_minus_pressed);
    b.method("on_plus_pressed", &MyEmployeeDetailUI::on_plus_pressed);
    b.method("toggle_select_key_panel", &MyEmployeeDetailUI::toggle_select_key_panel);
    b.method("update_learning_slot", &MyEmployeeDetailUI::update_learning_slot);
    b.method("fire", &MyEmployeeDetailUI::fire);
    // These names are the ones given to set_drag_forwarding in _ready and must stay the same.
    b.method("_slot_drag_data", &MyEmployeeDetailUI::slot_drag_data);
    b.method("_slot_can_drop", &MyEmployeeDetailUI::slot_can_drop);
    b.method("_slot_drop", &MyEmployeeDetailUI::slot_drop);
    b.method_v("register_ui", [](Object* o, const Array& a) {
        static_cast<MyEmployeeDetailUI*>(o)->register_ui(Ref<Employee>(variant_as<Employee>(a.get(0))));
    });
}

namespace {

Node* make_detail() {
    auto* detail = new MyEmployeeDetailUI();
    PanelContainer* box = widget_layout::modal_frame(detail, "Box", detail);
    auto* column = part(box, new VBoxContainer(), "Column", detail);
    column->add_theme_constant_override("separation", 10);
    auto* head = part(column, new HBoxContainer(), "Head", detail);
    auto* title = part(head, new Label("EMPLOYEE_DETAIL_TITLE"), "Title", detail);
    title->set_theme_type_variation(GameTheme::TITLE);
    title->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    auto* close = part(head, new CloseOwnerParentButton(), "close_button", detail, true);
    close->set_text("EMPLOYEE_DETAIL_CLOSE");
    close->free_owner = true;

    auto* row = part(column, new HBoxContainer(), "Row", detail);
    row->add_theme_constant_override("separation", 16);
    PeopleDetailPanel::build_figures(row, detail, "avatar", FIGURES, "EMPLOYEE_ATTITUDE_LEVEL", "attitude_label");

    auto* salary = part(column, new HBoxContainer(), "SalaryRow", detail);
    salary->add_theme_constant_override("separation", 8);
    auto* salary_caption = part(salary, new Label("EMPLOYEE_CURRENT_SALARY"), "SalaryCaption", detail);
    salary_caption->set_theme_type_variation(GameTheme::CAPTION);
    salary_caption->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    part(salary, new Button("-"), "minus_button", detail, true)->set_theme_type_variation(GameTheme::ARROW_BUTTON);
    auto* input = part(salary, new LineEdit(), "current_salary_input", detail, true);
    input->set_custom_minimum_size({110, 0});
    // Longer than the six digits of the default limit, so "1000000" can be typed and is then put
    // back as 999999.
    input->set_max_length(12);
    part(salary, new Button("+"), "plus_button", detail, true)->set_theme_type_variation(GameTheme::ARROW_BUTTON);

    auto* learning = part(column, new HBoxContainer(), "LearningRow", detail);
    learning->add_theme_constant_override("separation", 8);
    auto* learning_caption = part(learning, new Label("EMPLOYEE_LEARNING_ITEM"), "LearningCaption", detail);
    learning_caption->set_theme_type_variation(GameTheme::CAPTION);
    learning_caption->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    auto* slot = part(learning, new Button(), "select_key_button", detail, true);
    // Toggle mode supplies the toggled signal that opens and closes the list.
    slot->set_toggle_mode(true);
    slot->set_theme_type_variation(GameTheme::PICK_TILE);
    slot->set_custom_minimum_size({200, 64});
    slot->set_tooltip_text("EMPLOYEE_LEARNING_TIP");
    auto* empty = part(column, new Label("EMPLOYEE_LEARNING_EMPTY"), "select_key_empty", detail, true);
    empty->set_theme_type_variation(GameTheme::CAPTION);
    if (Node* list = SceneRegistry::instantiate(SelectKeyPanel::SCENE)) {
        part(column, list, "select_key_panel", detail, true);
        // Starts hidden to match the button, which starts unpressed.
        static_cast<CanvasItem*>(list)->hide();
    }
    auto* buttons = part(column, new HBoxContainer(), "Buttons", detail);
    buttons->set_alignment(BoxContainer::ALIGNMENT_END);
    part(buttons, new Button("EMPLOYEE_FIRE_BUTTON"), "kubi_button", detail, true);
    return detail;
}

}  // namespace

REGISTER_SCENE(MyEmployeeDetailUI::SCENE, false, make_detail);
