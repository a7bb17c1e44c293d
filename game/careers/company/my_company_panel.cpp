/*
 * Runs the player's company: it opens a company, keeps its staff and desks, and sells its
 * production in timed cycles. register_ui2 builds the views from the company record; hiring,
 * seating and firing change hired_employees and in_desk_employee, and recalculate_company_value
 * derives the totals from the desks. checkrun_company takes salary and material up front, freezes
 * the outcome in start_business_context and starts the timer, whose event leads to
 * execute_run_result. The desks hold the same Employee objects as the staff list, so loading
 * restores the staff before the desks.
 */
#include "game/careers/company/my_company_panel.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/translation.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/sub_viewport.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sub_viewport_container.h"
#include "engine/ui/texture_progress_bar.h"
#include "game/careers/company/company_page_layout.h"
#include "game/careers/company/company_scene.h"
#include "game/careers/company/raw_material_panel.h"
#include "game/careers/company/settlement_list.h"
#include "game/careers/company/video_tutorial_panel.h"
#include "game/careers/employee_data.h"
#include "game/careers/recruitment/recruitment_panel.h"
#include "game/characters/player.h"
#include "game/interface/game_theme.h"
#include "game/interface/menu_manager.h"
#include "game/interface/widget_layout.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/saving/saved_number.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/cached_record.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/time_units.h"
#include "game/simulation/timers/update_time_data.h"
#include "game/simulation/utils/file_utils.h"
#include "game/simulation/utils/time_format_utils.h"

using widget_layout::unique;

REGISTER_CLASS(MyCompanyPanel);

namespace {

Variant as_variant(const Ref<Employee>& e) { return Variant(static_cast<Object*>(e.ptr())); }

void message(const String& key, Object* target = nullptr, const String& action = "") {
    if (MenuManager* menu = MenuManager::get()) menu->show_onetime_confirm_panel(key, target, action, "");
}

// Detaches the node before queueing its deletion, so the parent no longer lists it when a
// replacement view is added.
void free_node(Node* node) {
    if (!node) return;
    if (Node* parent = node->get_parent()) parent->remove_child(node);
    node->queue_free();
}

// Calls a method of a view of another panel when it answers it.
void call_view(Object* view, const char* method, const Array& args = Array()) {
    if (view && view->has_method(method)) view->call(method, args);
}

// Any name other than the two tested falls through to work_power, so a new improvable property
// needs its own branch here.
double* improvable(Employee& e, const String& property) {
    if (property == "leadership") return &e.leadership;
    if (property == "management_power") return &e.management_power;
    return &e.work_power;
}

// Waits a frame before asking for the timer, then checks each link from the game system down to
// it. Without a timer the_timer stays unset, and checkrun_company warns when a cycle starts. The
// two connected handlers are found by name, so they have to stay bound in bind_members.
Task connect_timer(MyCompanyPanel* panel) {
    co_await next_frame();
    GameSystem* gs = GameSystem::get();
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    UpdateTimeData* timer = logic ? logic->get_timer(MyCompanyPanel::TIMER_NAME) : nullptr;
    if (!timer) {
        Logger::warn("[MyCompanyPanel] game logic has no timer %s; cycles cannot end", MyCompanyPanel::TIMER_NAME);
        co_return;
    }
    panel->the_timer = WeakRef<UpdateTimeData>(timer);
    timer->connect("update_event", Callable(panel, "execute_run_result"));
    timer->connect("consume_time_event", Callable(panel, "consume_time"));
}

}  // namespace

// Gives the type at position i of CompanyData::TYPES the bit 1 << i, so the third type yields 4.
// An unknown type yields 0, which matches no perk mask. Reordering TYPES would change which
// companies a perk's mask covers.
int64_t MyCompanyPanel::company_mask(const String& type) {
    for (size_t i = 0; i < std::size(CompanyData::TYPES); ++i)
        if (type == CompanyData::TYPES[i]) return int64_t(1) << i;
    return 0;
}

MyCompanyPanel::MyCompanyPanel() { set_name("my_company_panel"); }

void MyCompanyPanel::_ready() {
    hide();
    add_to_group(SavingManager::PERSIST_GROUP);
    if (MenuManager* menu = MenuManager::get()) menu->my_company_panel = WeakRef<Node>(this);
    // Connects a button by its unique name and skips one the layout lacks, so a reduced layout
    // still loads.
    auto on = [this](const char* name, const char* method) {
        if (auto* b = unique<BaseButton>(this, name)) b->connect("pressed", Callable(this, method));
    };
    on("history_revenue_button", "open_history_revenue_page");
    on("close_company_button", "checkdo_unregister_company");
    on("upgrade_company_button", "open_entrance");
    on("recruit_button", "open_recruitment");
    on("my_employee_button", "open_staff_list");
    on("material_button", "open_raw_material_page");
    on("run_company_button", "checkrun_company");
    on("tutorial_button", "open_tutorial");
    on("CloseButton", "close_panel");
    rebuild_staff_list();
    set_label("days_per_circle_label", format("%d", int64_t(days_per_circle)));
    // The raw material page must already be a child at this point; otherwise its confirmed
    // purchases would not reach the panel.
    if (RawMaterialPanel* raw = raw_material_panel())
        raw->connect("materials_confirmed", Callable(this, "materials_confirmed"));
    // Showing the panel refreshes the buttons, since whether some appear depends on nodes outside
    // this panel, such as the start company entrance.
    connect("visibility_changed", Callable(this, "update_ui"));
    update_ui();
    start_task(this, connect_timer(this));
}

// --- Fields with side effects -------------------------------------------------------------------

void MyCompanyPanel::set_label(const char* name, const String& text) {
    if (auto* label = unique<Label>(this, name)) label->set_text(text);
}

// True means that no company is open and a new one may be chosen. The signal goes out on every
// call, even when the value stays the same, so listeners must bear repeats.
void MyCompanyPanel::set_is_current_company_changeable(bool v) {
    changeable_ = v;
    emit_signal(v ? "on_close_company" : "on_start_company");
    update_ui();
}

// Disables the run button for the length of the cycle. As with the changeable flag, the signal is
// sent even if the value did not change.
void MyCompanyPanel::set_is_running(bool v) {
    running_ = v;
    if (auto* b = unique<BaseButton>(this, "run_company_button")) b->set_disabled(v);
    emit_signal(v ? "on_run_company" : "on_stop_company");
}

// The clamp keeps the last tick of a cycle from pushing the ring past 100 percent.
void MyCompanyPanel::set_business_progress(double v) {
    progress_ = std::clamp(v, 0.0, 100.0);
    if (auto* ring = unique<Range>(this, "circle_progress")) ring->set_value(progress_);
}

void MyCompanyPanel::set_total_salary(int64_t v) {
    total_salary_ = v;
    set_label("total_salary_label", format("%d", v));
}

// The field keeps its fraction for the calculations; the label alone shows a whole number.
void MyCompanyPanel::set_total_produce_power(double v) {
    total_produce_power_ = v;
    set_label("total_produce_pow_label", format("%d", SavedNumber::to_whole(v)));
}

void MyCompanyPanel::set_total_material_value(double v) {
    total_material_value_ = v;
    set_label("total_material_value_label", format("%d", SavedNumber::to_whole(v)));
}

// Passes the count on to the recruitment board, so hiring and firing go through this setter
// instead of writing the field.
void MyCompanyPanel::set_hired_count(int64_t count) {
    hired_count_ = count;
    if (RecruitmentPanel* board = recruitment_panel()) board->update_ui2(count);
}

// --- Opening, moving and closing ------------------------------------------------------------------

void MyCompanyPanel::register_ui(const String& cp, const String& sck) {
    // An open company blocks this entry point. register_ui2 skips this test and refuses only while
    // a cycle runs.
    if (!changeable_) return;
    // A newly opened company starts without material, while a direct call of register_ui2 keeps
    // what was already invested.
    set_total_material_value(0.0);
    register_ui2(cp, sck);
}

void MyCompanyPanel::register_ui2(const String& cp, const String& sck) {
    if (running_) return;
    current_company_path = cp;
    start_company_key = sck;
    // The update_ui inside this setter still sees the former company record, which is why it is
    // called again once the new views stand.
    set_is_current_company_changeable(false);
    clear_company_view();
    if (!build_company_views()) return;
    // Cleared before the board is asked, so that without a board the scene gets an empty list and
    // not the former company's walkers.
    company_walker.clear();
    if (RecruitmentPanel* board = recruitment_panel())
        for (const Ref<Employee>& e : board->batch_generate_employee(
                 employee_template_pool.get("random_pool", Array()).as_array(), walker_count, true))
            company_walker.push_back(as_variant(e));
    if (CompanyScene* scene = cache_company_scene.get()) scene->register_walkers(company_walker);
    update_ui();
}

// Empties the desks and what is derived from them, then drops the views. hired_employees is left
// alone, so the staff stay hired when another company is built. Leadership and management have no
// label here and are set directly.
void MyCompanyPanel::clear_company_view() {
    set_business_progress(0.0);
    in_desk_employee = Dictionary();
    set_total_salary(0);
    set_total_produce_power(0.0);
    total_leadership = 0.0;
    total_management_power = 0.0;
    free_company_views();
}

void MyCompanyPanel::free_company_views() {
    free_node(cache_employee_ui.get());
    // The company scene is a child of the viewport.
    widget_layout::free_children(unique<Node>(this, "company_scene_viewport"));
    // The weak references are reset at once, so later calls find no view instead of one that is
    // waiting to be deleted.
    cache_employee_ui.reset();
    cache_company_scene.reset();
}

// Returns false only when the path names no company record. A seat view or room that cannot be
// made leaves its reference empty and the company still opens, so users of either view have to
// test for null.
bool MyCompanyPanel::build_company_views() {
    cache_company_data = cached_record<CompanyData>(current_company_path);
    if (cache_company_data.is_null()) {
        Logger::warn("[MyCompanyPanel] %s names no company record; no company is built", current_company_path);
        set_label("company_type_label", "");
        return false;
    }
    set_label("company_type_label", cache_company_data->type);
    const String& seats = cache_company_data->emp_scene_path;
    // A seat scene that is not registered is passed over without a warning; one that is registered
    // but is no Control is reported.
    if (Node* parent = unique<Node>(this, "working_scene_parent"); parent && SceneRegistry::exists(seats)) {
        if (auto* view = object_cast<Control>(SceneRegistry::instantiate(seats))) {
            parent->add_child(view);
            cache_employee_ui = WeakRef<Control>(view);
        } else {
            Logger::warn("[MyCompanyPanel] seat view %s is not a control", seats);
        }
    }
    const String& room = cache_company_data->scene_path;
    auto* frame = unique<Control>(this, "company_scene_parent");
    // A company without a room hides the frame, so no blank viewport takes up space.
    if (frame) frame->set_visible(!room.empty());
    Node* viewport = unique<Node>(this, "company_scene_viewport");
    if (!room.empty() && viewport) {
        if (auto* scene = object_cast<CompanyScene>(SceneRegistry::instantiate(room))) {
            viewport->add_child(scene);
            cache_company_scene = WeakRef<CompanyScene>(scene);
        } else {
            Logger::warn("[MyCompanyPanel] company scene %s is not a company scene", room);
        }
    }
    return true;
}

// Refuses during a cycle; otherwise the confirm panel gets this object and the method name, and
// unregister_company runs from there. Renaming that method means changing this text and its
// binding too.
void MyCompanyPanel::checkdo_unregister_company() {
    if (running_) {
        message("NO_CLOSE_DURING_RUNNING_MESSAGE");
        return;
    }
    message("ARE_YOU_SURE_TO_CLOSE_MESSAGE", this, "unregister_company");
}

// Expects that no cycle is running, which checkdo_unregister_company tests before asking. Unlike a
// change of company, this also dismisses all staff. The revenue history and fired_npc are kept.
void MyCompanyPanel::unregister_company() {
    current_company_path = String();
    start_company_key = String();
    // The path has to be empty before this call, because the update_ui inside it tests the path to
    // hide the company's buttons.
    set_is_current_company_changeable(true);
    hired_employees.clear();
    set_hired_count(0);
    rebuild_staff_list();
    set_total_material_value(0.0);
    clear_company_view();
    set_label("company_type_label", "");
    close_panel();
}

// --- Staff ------------------------------------------------------------------------------------------

void MyCompanyPanel::hire_candidate(const Ref<Employee>& candidate) {
    if (candidate.is_null()) return;
    // The limit counts everyone hired, with or without a desk. With a limit of 10, the tenth hire
    // passes and the eleventh gets the message.
    if (int64_t(hired_employees.size()) >= max_hired_employee_count) {
        message("MAX_HIRED_COUNT_EXCEEDED_MESSAGE");
        return;
    }
    // Despite its name, fired_npc is filled here, at hiring, with what the candidate was generated
    // from; an empty source is not noted.
    if (!candidate->generate_from.empty()) fired_npc.push_back(candidate->generate_from);
    hired_employees.push_back(candidate);
    set_hired_count(int64_t(hired_employees.size()));
    // The board is told last, when the list and the count already include the new employee.
    if (RecruitmentPanel* board = recruitment_panel()) board->on_hired(candidate);
}

// Removes the employee from the staff list first, then from the desk, and recalculates last, so
// that salary and production no longer count the one who left. Also used by execute_run_result
// when someone quits.
void MyCompanyPanel::fire_employee(const Ref<Employee>& employee) {
    if (employee.is_null()) return;
    std::erase(hired_employees, employee);
    set_hired_count(int64_t(hired_employees.size()));
    for (const auto& [seat, e] : in_desk_employee)
        if (variant_as<Employee>(e) == employee.ptr()) {
            in_desk_employee.erase(seat);
            // Leaves the loop right after the erase, since going on would iterate over a
            // dictionary that has just changed.
            break;
        }
    rebuild_staff_list();
    call_view(cache_employee_ui.get(), "remove_dup_before_place", Array{as_variant(employee)});
    recalculate_company_value();
}

void MyCompanyPanel::place_employee(const Ref<Employee>& employee, int64_t position) {
    // Without a room nothing is stored either: the desks change only together with the scene that
    // shows them.
    CompanyScene* scene = cache_company_scene.get();
    if (!scene) return;
    // A null employee means that the seat is to be emptied. Other seats are not searched for the
    // same employee here.
    if (employee.is_valid())
        in_desk_employee[position] = as_variant(employee);
    else
        in_desk_employee.erase(position);
    // Only this seat's avatar changes.
    scene->remove_employee(position);
    // The seat was cleared just before, so a new avatar does not join the one that sat there.
    if (employee.is_valid()) scene->place_employee(employee, position);
    rebuild_staff_list();
    recalculate_company_value();
}

// Sums the desks anew instead of adjusting the old totals, so it can be called after any change.
// Seated staff cost salary even while learning, but learners add nothing else. A worker with
// work_power 4 and salary 100 beside a learning manager with salary 150 gives a salary of 250 and
// a production of 20.
void MyCompanyPanel::recalculate_company_value() {
    int64_t salary = 0;
    double produce = 0.0;
    total_leadership = 0.0;
    total_management_power = 0.0;
    for (const auto& [seat, v] : in_desk_employee) {
        const Employee* e = variant_as<Employee>(v);
        if (!e) continue;
        salary += e->current_salary;
        if (e->is_learning) continue;
        if (e->role_id == Employee::ROLE_WORKER) {
            produce += e->work_power * 5.0;
        } else if (e->role_id == Employee::ROLE_MANAGER) {
            total_leadership += e->leadership;
            total_management_power += e->management_power;
        }
    }
    set_total_salary(salary);
    set_total_produce_power(produce);
    // Starts empty, so the attitude calculation gets just the offsets that a perk really grants.
    Dictionary options;
    modify_job_effect(options);
    // Runs over all hired staff, not just the seated ones: leadership from the desks also affects
    // those without a desk.
    for (const Ref<Employee>& e : hired_employees) e->calculate_attitude_offset(total_leadership, options);
}

void MyCompanyPanel::update_in_desk_scene() { call_view(cache_employee_ui.get(), "update_ui"); }

void MyCompanyPanel::rebuild_staff_list() { call_view(staff_list(), "update_ui1"); }

// Compares ids and returns a null reference when nobody matches, for example after the employee
// was fired during the cycle; callers test for that.
Ref<Employee> MyCompanyPanel::hired_by_id(const String& id) const {
    for (const Ref<Employee>& e : hired_employees)
        if (e->employee_id == id) return e;
    return Ref<Employee>();
}

// --- The cycle --------------------------------------------------------------------------------------

void MyCompanyPanel::apply_perk(Dictionary& effect, const String& effect_key, const Variant& perk, const String& type) {
    // A perk is a text of a company mask, the letter V and a value. "5V10" has bits 0 and 2 set,
    // so it gives 10 to the first and third company type and nothing to the others. A nil perk
    // becomes an empty text and ends at the missing V.
    const String text = perk.is_nil() ? String() : perk.to_string();
    const size_t v = text.find('V');
    if (v == String::npos) return;
    char* end = nullptr;
    const String mask_text = text.substr(0, v), value_text = text.substr(v + 1);
    const long long mask = std::strtoll(mask_text.c_str(), &end, 10);
    // The whole part must be a number: "5xV10" stops at the x and is dropped, as is a text with
    // nothing before the V.
    if (mask_text.empty() || *end) return;
    const long long value = std::strtoll(value_text.c_str(), &end, 10);
    if (value_text.empty() || *end) return;
    // The value replaces what the key held and is not added to it. If the mask does not cover the
    // type, the caller's default stays.
    if (mask & company_mask(type)) effect[effect_key] = int64_t(value);
}

// Adds the perks of the player's current job to the given effects. Without a player or perks the
// dictionary comes back unchanged, so callers that need a number put their zeros in first.
void MyCompanyPanel::modify_job_effect(Dictionary& effect) const {
    Player* player = Player::current();
    const Dictionary perks = player ? player->current_job_context() : Dictionary();
    if (perks.empty()) return;
    const String type = cache_company_data.is_valid() ? cache_company_data->type : String();
    // Pairs the perk's name in the job context with the name the calculations read; a new perk
    // needs a row here as well as code that reads its key.
    static constexpr std::pair<const char*, const char*> KEYS[] = {
        {"com_talent_offset", "talent_offset"},
        {"com_attitude_offset", "attitude_offset"},
        {"com_production_offset", "production_offset"},
        {"com_management_offset", "management_offset"},
        {"com_reputation_base", "reputation_base"},
    };
    for (const auto& [perk, key] : KEYS)
        if (perks.has(perk)) apply_perk(effect, key, perks.get(perk), type);
}

// Both checks come before any payment, so a refused start costs nothing. Gold equal to the salary
// is enough, and so is material equal to the production.
void MyCompanyPanel::checkrun_company() {
    Player* player = Player::current();
    if (!player || player->current_gold() < total_salary_) {
        message("INFO_NOT_ENOUGH_MONEY_TEXT");
        return;
    }
    if (total_material_value_ < total_produce_power_) {
        message("MATERIAL_VALUE_LESS_MESSAGE");
        return;
    }
    player->add_gold(-total_salary_);
    // The material is used up at the start, like the salary. The snapshot below therefore holds
    // the stock that is left, and the amount used separately as consumed_material_value.
    set_total_material_value(total_material_value_ - total_produce_power_);

    Dictionary effect{{"talent_offset", 0}, {"production_offset", 0}, {"management_offset", 0}, {"reputation_base", 0}};
    modify_job_effect(effect);
    // The production perk raises what is sold but not the material used, which follows
    // total_produce_power_ alone.
    const double production = total_produce_power_ + effect.get("production_offset").to_float();
    const double base = 20.0 * production;
    const double reputation_base = effect.get("reputation_base").to_float();
    // A perk value other than zero takes the place of the player's own reputation; zero means that
    // no perk applies.
    const double reputation = reputation_base != 0.0 ? reputation_base : player->current_reputation();
    // A reputation of 50 gives a factor of 1.25.
    const double reputation_factor = 1.0 + reputation / 200.0;
    const String type = cache_company_data.is_valid() ? cache_company_data->type : String();
    double talents = effect.get("talent_offset").to_float();
    Dictionary seats;
    for (const auto& [seat, v] : in_desk_employee)
        if (const Employee* e = variant_as<Employee>(v)) {
            // Stores a record of the employee instead of the employee, so that the settlement can
            // work from the state at the start, even after a change of desks or a load.
            seats[seat.to_int()] = e->to_dict();
            // Learners count here too, as long as their talent fits the company type.
            if (e->talent.has(type)) talents += 1.0;
        }
    // Two matching talents give 1.1.
    const double talent_factor = 1.0 + 0.05 * talents;
    const double management = total_management_power + effect.get("management_offset").to_float();
    // One point of management takes off half a percentage point: 0 leaves a rate of 0.2, 20 gives
    // 0.1 and 40 gives 0.
    const double mistake_rate = 0.2 - 0.005 * management;
    // With a production of 100 the base is 2000; a reputation of 50 and two talents raise it to
    // 2750, and a mistake rate of 0.1 leaves 2475.
    const double profit = base * reputation_factor * talent_factor * (1.0 - mistake_rate);

    start_business_context = Dictionary{{"current_company_path", current_company_path},
                                        {"in_desk_employee", seats},
                                        {"total_salary", total_salary_},
                                        {"total_produce_power", total_produce_power_},
                                        {"total_material_value", total_material_value_},
                                        {"total_leadership", total_leadership},
                                        {"total_management_power", total_management_power},
                                        {"consumed_material_value", total_produce_power_},
                                        {"profit", profit},
                                        {"mistake_cost", profit * mistake_rate}};
    // Set before the timer is enabled, because consume_time ignores ticks while the panel is not
    // running.
    set_is_running(true);
    if (UpdateTimeData* timer = the_timer.get()) {
        // Two days per circle give 48 here. Length and current time are set anew before enabling,
        // so nothing of the last cycle carries over.
        timer->update_time = days_per_circle * 24.0;
        timer->set_current_time(days_per_circle * 24.0);
        timer->enabled = true;
    } else {
        Logger::warn("[MyCompanyPanel] no cycle timer; the cycle will not end");
    }
    if (CompanyScene* scene = cache_company_scene.get()) scene->place_walker();
}

void MyCompanyPanel::consume_time(double sec) {
    // The timer reports the tick that ended the cycle after the end: it fills nothing.
    if (!running_ || days_per_circle <= 0.0) return;
    // Turns the tick into days and then into a share of the cycle: half a day in a cycle of two
    // days adds 25 percent. This moves the ring only; the end of the cycle comes from the timer's
    // update_event.
    set_business_progress(progress_ + sec / (TIME_UNITS_PER_HOUR * 24.0) / days_per_circle * 100.0);
}

// Settles the cycle from start_business_context, not from the present desks, so moves made
// meanwhile do not change the profit. The order is payment, training results, history entry, then
// resignations.
void MyCompanyPanel::execute_run_result() {
    set_is_running(false);
    if (CompanyScene* scene = cache_company_scene.get()) scene->destroy_walker();
    set_business_progress(0.0);

    const Dictionary& snap = start_business_context;
    // The conversion drops the fraction, so a profit of 2475.8 pays 2475. The history entry gets
    // the same whole number.
    const int64_t profit = int64_t(snap.get("profit", 0.0).to_float());
    Logger::info("you earned %s", profit);
    Player* player = Player::current();
    if (player) player->add_gold(profit);

    Array study_people;
    const Dictionary seats = snap.get("in_desk_employee", Dictionary()).as_dict();
    for (const auto& [seat, v] : seats) {
        const Dictionary before = v.as_dict();
        // Whoever was learning when the cycle began is trained, whatever the flag says now.
        if (!before.get("is_learning", false).to_bool()) continue;
        const char* property = IMPROVABLE_PROPERTY[Random::randi_range(0, 2)];
        if (Ref<Employee> e = hired_by_id(before.get("employee_id", "").to_string()); e.is_valid()) {
            // Counts from the values at the start: a potential of 5 becomes 4, and a property of 3
            // becomes 4. Changes made to these two values during the cycle are overwritten.
            e->potential = before.get("potential", 0).to_int() - 1;
            *improvable(*e, property) = before.get(property, 0.0).to_float() + 1.0;
            e->is_learning = false;
            // Clears the item along with the flag, so the employee is free to work or to learn
            // again.
            e->learning_item = Ref<ItemSlot>();
        }
        // The entry keeps the record from before the training plus the gained point, and it is
        // added even if the employee has since been fired.
        study_people.push_back(Dictionary{{"employee", before}, {property, 1}});
    }

    const String type = cache_company_data.is_valid() ? cache_company_data->type : String();
    GameSystem* gs = GameSystem::get();
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    // Without game logic the day is worked out from time zero.
    const int64_t day = TimeFormatUtils::get_days_from_sec(logic ? logic->get_last_update_time() : 0.0);
    history_revenue.push_back(Dictionary{{"id", type + Variant(Clock::unix_time()).to_string()},
                                         {"title", type},
                                         {"summary", format("%d", day)},
                                         {"raw_material_cost", snap.get("consumed_material_value", 0.0).to_float()},
                                         {"salary_cost", snap.get("total_salary", 0).to_int()},
                                         {"mistake_cost", snap.get("mistake_cost", 0.0).to_float()},
                                         {"profit", profit},
                                         {"study_people", study_people},
                                         {"is_new", true}});
    // Opened after the entry is added, so the page already lists this cycle.
    open_history_revenue_page();

    // Walks the seats stored at the start, because fire_employee erases from in_desk_employee.
    // Staff who had no desk then are not tested, and those already gone are skipped.
    for (const auto& [seat, v] : seats) {
        Ref<Employee> e = hired_by_id(v.as_dict().get("employee_id", "").to_string());
        if (e.is_null()) continue;
        const double total = e->attitude + e->attitude_offset;
        if (total >= QUIT_ATTITUDE) continue;
        // Each point below QUIT_ATTITUDE adds 3 percent to the chance of leaving: 10 points below
        // give 0.3, and from 34 points on it is certain.
        if (Random::randf() >= (QUIT_ATTITUDE - total) * 0.03) continue;
        message(format("%s: %s", tr(e->employee_name), tr("I quit!")));
        fire_employee(e);
    }
    // A learner is back at work: its production counts in the display and the next cycle.
    recalculate_company_value();
    // Comes after the resignations and the recalculation, so the seat view shows the final staff.
    update_in_desk_scene();
}

// Adds to the stock already invested, so several purchases before a run accumulate.
void MyCompanyPanel::materials_confirmed(const Array&, int64_t total_value) {
    set_total_material_value(total_material_value_ + double(total_value));
}

// --- Pages ------------------------------------------------------------------------------------------

RecruitmentPanel* MyCompanyPanel::recruitment_panel() const { return unique<RecruitmentPanel>(this, "RecruitmentPanel"); }
RawMaterialPanel* MyCompanyPanel::raw_material_panel() const { return unique<RawMaterialPanel>(this, "RawMaterials"); }
SettlementList* MyCompanyPanel::settlement_list() const { return unique<SettlementList>(this, "history_revenue_panel"); }
// Null when the staff list scene is not registered, so users check it first and update_ui hides
// the button for it.
Control* MyCompanyPanel::staff_list() const { return unique<Control>(this, "MyEmployeePanel"); }

void MyCompanyPanel::open_raw_material_page() {
    RawMaterialPanel* raw = raw_material_panel();
    if (cache_company_data.is_null() || current_company_path.empty() || !raw) return;
    // Hands over the present stock and the company's ceiling, both as whole numbers. The page
    // reports back through materials_confirmed.
    raw->open_panel(Dictionary{{"material", cache_company_data->material_tag},
                               {"clear_selection", true},
                               {"invested_total_value", int64_t(total_material_value_)},
                               {"max_invested_total_value", int64_t(cache_company_data->max_material_value)}});
}

void MyCompanyPanel::open_history_revenue_page() {
    if (SettlementList* list = settlement_list())
        list->open_panel(Dictionary{{"settlements", history_revenue}, {"clear_selection", true}});
}

void MyCompanyPanel::open_recruitment() {
    if (RecruitmentPanel* board = recruitment_panel()) board->show();
}

void MyCompanyPanel::open_staff_list() {
    if (Control* list = staff_list()) list->show();
}

void MyCompanyPanel::open_entrance() {
    MenuManager* menu = MenuManager::get();
    if (Node* entrance = menu ? menu->start_company_entrance.get() : nullptr)
        menu->toggle_node_with_animation(entrance, true);
}

void MyCompanyPanel::open_tutorial() {
    // The tutorial is looked up as a sibling of this panel; if it is not there, the button does
    // nothing.
    Node* parent = get_parent();
    if (auto* tutorial = parent ? object_cast<VideoTutorialPanel>(parent->get_node_or_null(NodePath("video_tutorial_panel")))
                                : nullptr)
        tutorial->show();
}

void MyCompanyPanel::update_ui() {
    // Both tests are needed: closing a company empties the path but leaves the cached record, and
    // a bad path leaves no record.
    const bool open = !current_company_path.empty() && cache_company_data.is_valid();
    for (const char* name : {"material_button", "run_company_button", "recruit_button", "close_company_button"})
        if (auto* b = unique<BaseButton>(this, name)) b->set_visible(open);
    // Applies the running flag again, so a refresh during a cycle does not release the button.
    if (auto* b = unique<BaseButton>(this, "run_company_button")) b->set_disabled(running_);
    if (auto* b = unique<BaseButton>(this, "my_employee_button")) b->set_visible(open && staff_list());
    MenuManager* menu = MenuManager::get();
    if (auto* b = unique<BaseButton>(this, "upgrade_company_button"))
        b->set_visible(open && menu && menu->start_company_entrance.get());
    if (auto* none = unique<Label>(this, "no_company_label")) none->set_visible(!open);
}

void MyCompanyPanel::close_panel() {
    if (MenuManager* menu = MenuManager::get()) menu->toggle_node_with_animation(this, false);
}

// --- Saving -------------------------------------------------------------------------------------------

namespace {

// Takes a list whose references are all set; the overload for an Array of Variants skips entries
// that hold no Employee.
Array employee_dicts(const std::vector<Ref<Employee>>& list) {
    Array out;
    for (const Ref<Employee>& e : list) out.push_back(e->to_dict());
    return out;
}

Array employee_dicts(const Array& list) {
    Array out;
    for (const Variant& v : list)
        if (const Employee* e = variant_as<Employee>(v)) out.push_back(e->to_dict());
    return out;
}

// Keys the seats by whole number and leaves out a seat without an employee.
Dictionary seat_dicts(const Dictionary& seats) {
    Dictionary out;
    for (const auto& [seat, e] : seats)
        if (const Employee* employee = variant_as<Employee>(e)) out[seat.to_int()] = employee->to_dict();
    return out;
}

// The staff of a saved list; an entry that is no record is reported and left out.
std::vector<Ref<Employee>> employees_from(const Array& saved, const String& where, const char* key) {
    std::vector<Ref<Employee>> out;
    for (const Variant& v : saved)
        if (SavingManager::expect_type(v, Variant::DICTIONARY, where, key)) out.push_back(Employee::from_dict(v.as_dict()));
    return out;
}

// No company has more desks; a larger saved seat number is damage.
constexpr int64_t MAX_SEAT_INDEX = 999;

// Saved keys assigned through the fields' own rules; the staff lists and seats are rebuilt apart.
constexpr const char* ASSIGNED_KEYS[] = {"current_company_path",
                                         "is_current_company_changeable",
                                         "history_revenue",
                                         "business_progress",
                                         "total_salary",
                                         "total_produce_power",
                                         "total_material_value",
                                         "total_leadership",
                                         "total_management_power",
                                         "fired_npc",
                                         "hired_count",
                                         "start_business_context",
                                         "is_running",
                                         "start_company_key"};

}  // namespace

// Writes seated staff twice, in hired_employees and under their seat. Loading takes just the id
// from the seat record, so the staff list is the one that counts. The keys of plain fields must
// match ASSIGNED_KEYS and the bound property names, or the values are not read back.
Dictionary MyCompanyPanel::get_save_data() const {
    return Dictionary{{"self", get_path().str()},
                      {"current_company_path", current_company_path},
                      {"is_current_company_changeable", changeable_},
                      {"history_revenue", history_revenue},
                      {"business_progress", progress_},
                      {"in_desk_employee", seat_dicts(in_desk_employee)},
                      {"total_salary", total_salary_},
                      {"total_produce_power", total_produce_power_},
                      {"total_material_value", total_material_value_},
                      {"total_leadership", total_leadership},
                      {"total_management_power", total_management_power},
                      {"hired_employees", employee_dicts(hired_employees)},
                      {"fired_npc", fired_npc},
                      {"hired_count", hired_count_},
                      {"company_walker", employee_dicts(company_walker)},
                      {"start_business_context", start_business_context},
                      {"is_running", running_},
                      {"start_company_key", start_company_key}};
}

// Restores in a fixed order: plain fields, staff, walkers, desks, then the views. The desks look
// up the staff by id, and load_ui needs the path, the walkers and the desks.
void MyCompanyPanel::load_save_data(const Dictionary& record) {
    Dictionary fields;
    // A key that the record lacks is not passed on, so that field keeps its present value.
    for (const char* key : ASSIGNED_KEYS)
        if (record.has(key)) fields[key] = record.get(key);
    SavingManager::apply_saved_fields(this, fields);
    const String where = get_path().str();
    // A list of the wrong type keeps what the panel holds; the load keeps the slot's copy.
    const Variant hired = record.get("hired_employees", Array());
    // A record without this key counts as an empty list and clears the staff.
    if (SavingManager::expect_type(hired, Variant::ARRAY, where, "hired_employees"))
        hired_employees = employees_from(hired.as_array(), where, "hired_employees");
    const Variant walkers = record.get("company_walker", Array());
    if (SavingManager::expect_type(walkers, Variant::ARRAY, where, "company_walker")) {
        company_walker.clear();
        for (const Ref<Employee>& e : employees_from(walkers.as_array(), where, "company_walker"))
            company_walker.push_back(as_variant(e));
    }
    const Variant seats = record.get("in_desk_employee", Dictionary());
    if (SavingManager::expect_type(seats, Variant::DICTIONARY, where, "in_desk_employee")) {
        in_desk_employee = Dictionary();
        // Remembers the ids that already have a desk, so nobody is seated, and paid, twice.
        std::set<String> seated;
        for (const auto& [seat, saved] : seats.as_dict()) {
            // Seat keys are whole numbers (texts from the JSON-lines encoding).
            int64_t index = -1;
            // Converts a text of one to nine digits, which cannot overflow: "12" becomes 12. Any
            // other key goes to read_whole as it stands, to be judged there.
            const Variant key = seat.is_string() && !seat.as_string().empty() &&
                                        seat.as_string().find_first_not_of("0123456789") == String::npos &&
                                        seat.as_string().size() < 10
                                    ? Variant(int64_t(std::stoll(seat.as_string())))
                                    : seat;
            if (!SavedNumber::read_whole(key, 0, MAX_SEAT_INDEX, index, where, "in_desk_employee"))
                continue;
            if (!SavingManager::expect_type(saved, Variant::DICTIONARY, where, "in_desk_employee")) continue;
            const String id = saved.as_dict().get("employee_id", "").to_string();
            // Takes the Employee from the staff list instead of building one from the seat's
            // record. With a second copy, training or dismissal would reach only one of them. An
            // id that is not on the staff leaves the seat empty.
            Ref<Employee> e = hired_by_id(id);
            if (e.is_null()) continue;
            if (!seated.insert(id).second) {
                Logger::warn("[SavingManager] 存档记录 %s 的 in_desk_employee 中员工 %s 坐了多个座位，只保留第一个", where, id);
                continue;
            }
            in_desk_employee[index] = as_variant(e);
        }
    }
    // Waits until the staff and desks are complete, since the list view is told to refresh just
    // once here.
    rebuild_staff_list();
    load_ui();
}

// Rebuilds the views from fields that are already loaded, and unlike register_ui2 it keeps the
// desks, progress and walkers.
void MyCompanyPanel::load_ui() {
    free_company_views();
    if (current_company_path.empty()) return;
    if (!build_company_views()) {
        // Nothing to run in: the player may open a company anew; the staff stay hired.
        current_company_path = String();
        // The path is cleared first, so the update_ui in this setter shows the panel without a
        // company and register_ui accepts a new one.
        set_is_current_company_changeable(true);
        return;
    }
    if (CompanyScene* scene = cache_company_scene.get()) scene->register_walkers(company_walker);
    // A seat view with its own load_ui takes over the restoring. Otherwise the avatars and the
    // totals are set from here.
    if (Control* view = cache_employee_ui.get(); view && view->has_method("load_ui")) {
        view->call("load_ui");
    } else {
        if (CompanyScene* scene = cache_company_scene.get()) scene->update_employee_pos(in_desk_employee);
        recalculate_company_value();
    }
    update_ui();
}

// The names are a contract: buttons, timer events and the confirm panel call methods by these
// texts, and saved fields are assigned by property name. Properties bound with a setter also bring
// their labels and signals up to date when assigned.
void MyCompanyPanel::bind_members(ClassBinder& b) {
    using P = MyCompanyPanel;
    b.property("max_hired_employee_count", &P::max_hired_employee_count);
    b.property("walker_count", &P::walker_count);
    b.property("days_per_circle", &P::days_per_circle);
    b.property("current_company_path", &P::current_company_path);
    b.property("is_current_company_changeable", &P::get_is_current_company_changeable,
               &P::set_is_current_company_changeable);
    b.property("history_revenue", &P::history_revenue);
    b.property("business_progress", &P::get_business_progress, &P::set_business_progress);
    b.property("in_desk_employee", &P::in_desk_employee, PROPERTY_NONE);
    b.property("total_salary", &P::get_total_salary, &P::set_total_salary).range(0, SavedNumber::MAX_AMOUNT);
    b.property("total_produce_power", &P::get_total_produce_power, &P::set_total_produce_power).range(0, SavedNumber::MAX_AMOUNT);
    b.property("total_material_value", &P::get_total_material_value, &P::set_total_material_value).range(0, SavedNumber::MAX_AMOUNT);
    b.property("total_leadership", &P::total_leadership).range(0, SavedNumber::MAX_AMOUNT);
    b.property("total_management_power", &P::total_management_power).range(0, SavedNumber::MAX_AMOUNT);
    b.property("fired_npc", &P::fired_npc);
    b.property("hired_count", &P::get_hired_count, &P::set_hired_count).range(0, SavedNumber::MAX_AMOUNT);
    b.property("start_company_key", &P::start_company_key);
    b.property("start_business_context", &P::start_business_context);
    b.property("is_running", &P::get_is_running, &P::set_is_running);
    b.property("cache_employee_ui", &P::cache_employee_ui, PROPERTY_NONE);
    b.method("register_ui", &P::register_ui);
    b.method("register_ui2", &P::register_ui2);
    b.method("checkdo_unregister_company", &P::checkdo_unregister_company);
    b.method("unregister_company", &P::unregister_company);
    b.method_v("hire_candidate",
               [](Object* o, const Array& a) { static_cast<P*>(o)->hire_candidate(Ref<Employee>(variant_as<Employee>(a.get(0)))); });
    b.method_v("fire_employee",
               [](Object* o, const Array& a) { static_cast<P*>(o)->fire_employee(Ref<Employee>(variant_as<Employee>(a.get(0)))); });
    // An argument that holds no Employee arrives as null, which place_employee takes as an order
    // to empty the seat.
    b.method_v("place_employee", [](Object* o, const Array& a) {
        static_cast<P*>(o)->place_employee(Ref<Employee>(variant_as<Employee>(a.get(0))), a.get(1).to_int());
    });
    b.method("recalculate_company_value", &P::recalculate_company_value);
    // Builds a new array, so a caller that changes it leaves the staff list as it was; the
    // employees in it are the same objects.
    b.method_v("get_hired_employees", [](Object* o, const Array&) {
        Array out;
        for (const Ref<Employee>& e : static_cast<P*>(o)->hired_employees) out.push_back(Variant(static_cast<Object*>(e.ptr())));
        return Variant(out);
    });
    b.method("update_in_desk_scene", &P::update_in_desk_scene);
    b.method("checkrun_company", &P::checkrun_company);
    b.method("execute_run_result", &P::execute_run_result);
    b.method("consume_time", &P::consume_time);
    b.method("materials_confirmed", &P::materials_confirmed);
    b.method("open_raw_material_page", &P::open_raw_material_page);
    b.method("open_history_revenue_page", &P::open_history_revenue_page);
    b.method("open_recruitment", &P::open_recruitment);
    b.method("open_staff_list", &P::open_staff_list);
    b.method("open_entrance", &P::open_entrance);
    b.method("open_tutorial", &P::open_tutorial);
    b.method("update_ui", &P::update_ui);
    b.method("close_panel", &P::close_panel);
    b.method("get_save_data", &P::get_save_data);
    b.method("load_save_data", &P::load_save_data);
    b.method("load_ui", &P::load_ui);
    for (const char* s : {"on_start_company", "on_close_company", "on_run_company", "on_stop_company"}) b.signal(s);
}

// --- Layout ---------------------------------------------------------------------------------------------

namespace {

using widget_layout::part;

// A ring of the colour: the progress ring's pictures.
Ref<Texture> ring_texture(int size, Color c, const char* name) {
    std::vector<uint8_t> px(size_t(size) * size * 4, 0);
    // The hole takes 62 percent of the radius: at size 96 the ring reaches from 29.76 to 48 pixels
    // from the centre.
    const double outer = size / 2.0, inner = outer * 0.62;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Adding 0.5 measures from the middle of the pixel, which keeps the ring symmetric.
            const double d = std::hypot(x + 0.5 - outer, y + 0.5 - outer);
            // The distance to the nearer edge, cut to 0..1, becomes the opacity and smooths both
            // edges. At size 96 a distance of 47.5 gives 0.5, 40 gives 1, and the hole and the
            // corners give 0.
            const double a = std::clamp(std::min(outer - d, d - inner), 0.0, 1.0);
            uint8_t* p = &px[(size_t(y) * size + x) * 4];
            p[0] = uint8_t(c.r * 255);
            p[1] = uint8_t(c.g * 255);
            p[2] = uint8_t(c.b * 255);
            p[3] = uint8_t(c.a * a * 255);
        }
    return Texture::create_from_rgba(size, size, px.data(), name);
}

// Builds a caption above a figure. value_name has to be the name that set_label is called with, or
// the figure stays at its first text.
Label* stat(Node* row, const char* caption, const char* value_name, Node* owner) {
    auto* box = part(row, new VBoxContainer(), String(value_name) + "_box", owner);
    auto* c = part(box, new Label(), String(value_name) + "_caption", owner);
    c->set_text(caption);
    c->set_theme_type_variation(GameTheme::CAPTION);
    auto* v = part(box, new Label(), value_name, owner, true);
    v->set_text("0");
    v->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    return v;
}

// Builds the whole tree before _ready runs, because _ready looks up the buttons, labels and pages
// by the names given here.
Node* make_my_company_panel() {
    auto* panel = new MyCompanyPanel();
    auto* column = company_page_layout::build_frame(panel, "MY_COMPANY_TITLE");
    column->set_custom_minimum_size({860, 0});

    auto* info = part(column, new HBoxContainer(), "Info", panel, true);
    info->add_theme_constant_override("separation", 22);
    auto* type = part(info, new Label(), "company_type_label", panel, true);
    type->set_theme_type_variation(GameTheme::TITLE);
    type->set_custom_minimum_size({150, 0});
    auto* none = part(info, new Label(), "no_company_label", panel, true);
    none->set_text("MY_COMPANY_NONE");
    none->set_theme_type_variation(GameTheme::CAPTION);
    stat(info, "COMPANY_TOTAL_SALARY", "total_salary_label", panel);
    stat(info, "COMPANY_TOTAL_PRODUCE", "total_produce_pow_label", panel);
    stat(info, "RAW_MATERIAL_INVESTED", "total_material_value_label", panel);
    stat(info, "COMPANY_DAYS_PER_CIRCLE", "days_per_circle_label", panel);
    auto* ring = part(info, new TextureProgressBar(), "circle_progress", panel, true);
    ring->fill_mode = TextureProgressBar::FILL_CLOCKWISE;
    ring->nine_patch_stretch = true;
    // Drawn at 96 pixels for a ring with a minimum size of 48, which leaves detail to spare when
    // it is shown small.
    ring->texture_under = ring_texture(96, GameTheme::palette("text_dim") * Color(1, 1, 1, 0.35), "company_ring_under");
    ring->texture_progress = ring_texture(96, GameTheme::palette("accent"), "company_ring_progress");
    ring->set_custom_minimum_size({48, 48});
    // Matches the 0 to 100 that set_business_progress clamps to.
    ring->set_max(100);
    ring->set_tooltip_text("COMPANY_CYCLE_PROGRESS");

    auto* body = part(column, new HBoxContainer(), "Body", panel, true);
    body->add_theme_constant_override("separation", 16);
    auto* left = part(body, new VBoxContainer(), "Views", panel, true);
    left->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    // The company's own room, drawn at its size and shown scaled.
    auto* frame = part(left, new SubViewportContainer(), "company_scene_parent", panel, true);
    frame->set_custom_minimum_size({CompanyScene::WIDTH / 2, CompanyScene::HEIGHT / 2});
    auto* viewport = part(frame, new SubViewport(), "company_scene_viewport", panel, true);
    viewport->size = {CompanyScene::WIDTH, CompanyScene::HEIGHT};
    // Stays hidden until build_company_views finds a company that has a room.
    frame->hide();
    part(left, new VBoxContainer(), "working_scene_parent", panel, true);

    auto* buttons = part(body, new VBoxContainer(), "Buttons", panel, true);
    buttons->set_custom_minimum_size({190, 0});
    buttons->add_theme_constant_override("separation", 8);
    // These names are used again in _ready to connect the buttons and in update_ui to show or hide
    // them.
    for (const auto& [name, text] : {std::pair{"run_company_button", "COMPANY_RUN_BUTTON"},
                                     std::pair{"material_button", "MY_COMPANY_RAW_MATERIAL_BUTTON"},
                                     std::pair{"my_employee_button", "COMPANY_MY_EMPLOYEE_BUTTON"},
                                     std::pair{"recruit_button", "COMPANY_RECRUIT_BUTTON"},
                                     std::pair{"history_revenue_button", "MY_COMPANY_HISTORY_BUTTON"},
                                     std::pair{"upgrade_company_button", "COMPANY_UPGRADE_BUTTON"},
                                     std::pair{"close_company_button", "COMPANY_CLOSE_BUTTON"},
                                     std::pair{"tutorial_button", "COMPANY_TUTORIAL_BUTTON"}}) {
        auto* b = part(buttons, new Button(), name, panel, true);
        b->set_text(text);
        if (String(name) == "run_company_button") b->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    }
    // If the file gives no dictionary, the pool is left as it was and register_ui2 asks the board
    // for walkers from an empty list.
    if (Variant pool = FileUtils::read_json(EmployeeData::POOL_FILE); pool.is_dict())
        panel->employee_template_pool = pool.as_dict();

    // The pages open over the panel.
    if (Node* raw = SceneRegistry::instantiate(RawMaterialPanel::SCENE)) part(panel, raw, "RawMaterials", panel, true);
    if (Node* list = SceneRegistry::instantiate(SettlementList::SCENE))
        part(panel, list, "history_revenue_panel", panel, true);
    // The cast comes first because the other methods use the board through its own type; centring
    // follows once it has its parent.
    if (auto* board = object_cast<RecruitmentPanel>(SceneRegistry::instantiate(RecruitmentPanel::SCENE))) {
        part(panel, board, "RecruitmentPanel", panel, true);
        board->set_anchors_and_offsets_preset(Control::PRESET_CENTER, Control::PRESET_MODE_MINSIZE);
        board->hide();
    }
    // The staff list is optional: without its scene the panel still works, and the lookups by name
    // return null.
    if (SceneRegistry::exists(MyCompanyPanel::STAFF_LIST_SCENE))
        if (auto* staff = object_cast<Control>(SceneRegistry::instantiate(MyCompanyPanel::STAFF_LIST_SCENE))) {
            part(panel, staff, "MyEmployeePanel", panel, true);
            staff->hide();
        }
    return panel;
}

}  // namespace

REGISTER_SCENE(MyCompanyPanel::SCENE, false, make_my_company_panel);
