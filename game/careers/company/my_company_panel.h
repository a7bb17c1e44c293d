// The player's company: at once its controller and its panel. It holds the open company, the
// hired staff, the desk seats, the invested raw-material value and the business cycle, and keeps
// the settlement history. A cycle lasts days_per_circle game days on the game-logic timer
// "run_company_update_time": starting it pays the seated staff's salaries and uses material at
// once and fixes the profit in a snapshot; when the timer fires the profit is paid, learners
// improve, a settlement is recorded and staff with a poor attitude may quit.
//
// Registers as my_company_panel of MenuManager. The seat view (under working_scene_parent) and
// the staff list (child MyEmployeePanel) belong to the staff views and are called by name: the
// seat view answers update_ui, load_ui and remove_dup_before_place (one Employee); the staff list
// answers update_ui1 and reads hired_employees of this panel.
#pragma once

#include <vector>

#include "engine/core/weak_ref.h"
#include "engine/ui/control.h"
#include "game/careers/company_data.h"
#include "game/careers/employee.h"

class CompanyScene;
class RawMaterialPanel;
class RecruitmentPanel;
class SettlementList;
class UpdateTimeData;

class MyCompanyPanel : public Control {
    OBJ_CLASS(MyCompanyPanel, Control)

public:
    static constexpr const char* SCENE = "scene/company/my_company_panel";
    // The staff list placed as the child MyEmployeePanel when its scene is registered.
    static constexpr const char* STAFF_LIST_SCENE = "scene/start_company/my_employee_panel";
    static constexpr const char* TIMER_NAME = "run_company_update_time";
    // Company type -> bit of the job perks' type mask.
    static int64_t company_mask(const String& type);
    // The employee properties study can raise, in order.
    static constexpr const char* IMPROVABLE_PROPERTY[3] = {"leadership", "management_power", "work_power"};
    // Below this total attitude a seated employee may quit at the end of a cycle.
    static constexpr double QUIT_ATTITUDE = 15.0;

    // --- Settings ------------------------------------------------------------------------------
    int64_t max_hired_employee_count = 15;
    int64_t walker_count = 20;
    // The employee pool index; its random_pool rolls the walkers.
    Dictionary employee_template_pool;
    double days_per_circle = 5.0;

    // --- State ---------------------------------------------------------------------------------
    // The seat view of the open company (a CurrentEmployeeUI), under working_scene_parent.
    WeakRef<Control> cache_employee_ui;
    // The company scene of the open company, when its record names one.
    WeakRef<CompanyScene> cache_company_scene;
    // Record path of the open company; "" while none is open.
    String current_company_path;
    // The record of the open company; the last loaded one stays after closing.
    Ref<CompanyData> cache_company_data;
    // The settlement records of the finished cycles, oldest first.
    Array history_revenue;
    // Seat index -> seated Employee.
    Dictionary in_desk_employee;
    // Hired staff in hiring order (the staff list shows this very list).
    std::vector<Ref<Employee>> hired_employees;
    // Template paths of every NPC-based employee ever hired: never offered again.
    Array fired_npc;
    // Looks of the company scene's walkers (Employee objects).
    Array company_walker;
    // Item id of the house key the company was opened with.
    String start_company_key;
    // The running cycle's snapshot: its only source of results.
    Dictionary start_business_context;
    WeakRef<UpdateTimeData> the_timer;

    MyCompanyPanel();

    bool get_is_current_company_changeable() const { return changeable_; }
    // Emits on_close_company for true and on_start_company for false.
    void set_is_current_company_changeable(bool v);
    bool get_is_running() const { return running_; }
    // Disables the run button while true; emits on_run_company or on_stop_company.
    void set_is_running(bool v);
    double get_business_progress() const { return progress_; }
    // Clamped to 0..100 and shown on the ring.
    void set_business_progress(double v);
    int64_t get_total_salary() const { return total_salary_; }
    void set_total_salary(int64_t v);
    double get_total_produce_power() const { return total_produce_power_; }
    void set_total_produce_power(double v);
    double get_total_material_value() const { return total_material_value_; }
    void set_total_material_value(double v);
    double total_leadership = 0.0;
    double total_management_power = 0.0;
    int64_t get_hired_count() const { return hired_count_; }
    // Shows the count on the recruitment board.
    void set_hired_count(int64_t count);

    // --- Opening, moving and closing --------------------------------------------------------------
    // A new company at record cp with house key sck: the invested value starts at 0. Ignored while
    // a company is open.
    void register_ui(const String& cp, const String& sck = "");
    // Builds the company at cp (also a move: hired staff and invested value stay, seats empty).
    // Ignored while a cycle runs.
    void register_ui2(const String& cp, const String& sck = "");
    // Refused while running with a message; otherwise asks to confirm closing.
    void checkdo_unregister_company();
    // Closes the company: staff dismissed, material gone; history and fired_npc stay.
    void unregister_company();

    // --- Staff ---------------------------------------------------------------------------------
    // Takes the candidate on unless max_hired_employee_count are hired already (a message then);
    // an NPC-based hire's template is never offered again. The board drops the candidate.
    void hire_candidate(const Ref<Employee>& candidate);
    // Dismisses the employee: off the staff list and every seat.
    void fire_employee(const Ref<Employee>& employee);
    // Seats the employee at the seat (none empties it), redraws the scene's avatars, rebuilds the
    // staff list and recomputes; nothing without a company scene.
    void place_employee(const Ref<Employee>& employee, int64_t position);
    // The four totals from the seats, then every hired employee's attitude offset.
    void recalculate_company_value();
    // The seat view refreshes its learning markers.
    void update_in_desk_scene();

    // --- The cycle -----------------------------------------------------------------------------
    // The perks of the player's current job for the open company's type, into effect.
    void modify_job_effect(Dictionary& effect) const;
    // One perk "<mask>V<value>" into effect[effect_key] when the mask selects the type.
    static void apply_perk(Dictionary& effect, const String& effect_key, const Variant& perk, const String& type);
    // Starts a cycle, or says why not.
    void checkrun_company();
    // The cycle timer fired: pay, study, record, show, quit.
    void execute_run_result();
    // A tick of sec time units of the running cycle fills the ring.
    void consume_time(double sec);
    // A confirmed investment of the raw-material page.
    void materials_confirmed(const Array& entries, int64_t total_value);

    // --- Pages ---------------------------------------------------------------------------------
    void open_raw_material_page();
    void open_history_revenue_page();
    void open_recruitment();
    void open_staff_list();
    // Shows the company entrance for a move.
    void open_entrance();
    void open_tutorial();
    RecruitmentPanel* recruitment_panel() const;
    RawMaterialPanel* raw_material_panel() const;
    SettlementList* settlement_list() const;
    Control* staff_list() const;
    // Buttons that need an open company follow it.
    void update_ui();
    void close_panel();

    Dictionary get_save_data() const;
    void load_save_data(const Dictionary& record);
    // Rebuilds the views of the open company after a load.
    void load_ui();

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    // Frees the seat view and the company scene and empties the seats and totals.
    void clear_company_view();
    void free_company_views();
    // The seat view and the company scene of the record; false when it is no company record.
    bool build_company_views();
    void rebuild_staff_list();
    Ref<Employee> hired_by_id(const String& id) const;
    void set_label(const char* name, const String& text);

    bool changeable_ = true;
    bool running_ = false;
    double progress_ = 0.0;
    int64_t total_salary_ = 0;
    double total_produce_power_ = 0.0;
    double total_material_value_ = 0.0;
    int64_t hired_count_ = 0;
};
