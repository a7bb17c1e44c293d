// The player's company panel: the company running now, its raw-material stock and its settlement
// history, with the raw-material page and the settlement list as child pages. It registers as
// my_company_panel of MenuManager; the HUD's company button shows it. Its sections are built in
// rows ("Info", "Buttons", "Body") that later parts of the company grow. Saves the current
// company, the stock and the history.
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

class MyCompanyPanel : public Control {
    OBJ_CLASS(MyCompanyPanel, Control)

public:
    static constexpr const char* SCENE = "scene/company/my_company_panel";

    // Record path of the company running now; "" while the player has none.
    String current_company_path;
    // The raw-material value the company holds; a business cycle uses it up.
    double total_material_value = 0.0;
    // The settlement records of the finished cycles, oldest first.
    Array history_revenue;

    // --- Staff -----------------------------------------------------------------------------------
    int64_t max_hired_employee_count = 15;
    int64_t walker_count = 20;
    // The employee pool index; its random_pool rolls the walkers.
    Dictionary employee_template_pool;
    // Hired staff in hiring order.
    std::vector<Ref<Employee>> hired_employees;
    // Template paths of every NPC-based employee ever hired: never offered again.
    Array fired_npc;
    // Seat index -> seated Employee.
    Dictionary in_desk_employee;
    // Looks of the company scene's walkers (Employee objects).
    Array company_walker;
    // The company scene of the current company, when its record names one.
    WeakRef<CompanyScene> cache_company_scene;

    MyCompanyPanel();

    // The record of the current company, or null.
    Ref<CompanyData> current_company() const;
    // Whether the start-company entrance may change the company now.
    bool is_current_company_changeable() const { return false; }

    // Opens the raw-material page on the company's material tag and stock; nothing without a
    // company.
    void open_raw_material_page();
    // The raw-material page's confirm: the value joins the stock (the entries are not read).
    void on_materials_confirmed(const Array& entries, double total_value);
    // Opens the settlement list on the history.
    void open_history_revenue_page();
    // Adds the settlement record of a finished cycle to the history and returns it.
    Dictionary generate_history_revenue(double raw_material_cost, double salary_cost, double mistake_cost,
                                        double profit, const Array& study_people);

    // Takes the candidate on unless max_hired_employee_count are hired already (a message then);
    // an NPC-based hire's template is never offered again. The board drops the candidate.
    void hire_candidate(const Ref<Employee>& candidate);
    int64_t get_hired_count() const { return hired_count_; }
    // Sets the count and shows it on the recruitment board.
    void set_hired_count(int64_t count);
    // Seats the employee at the seat (none empties it) and redraws the company scene's avatars;
    // nothing without a company scene.
    void place_employee(const Ref<Employee>& employee, int64_t position);
    // Shows the recruitment board.
    void open_recruitment();
    // Shows the company video tutorial of the main interface.
    void open_tutorial();
    // The company scene of the current company under company_scene_parent (replacing an older
    // one), given the walkers (rolled when there are none yet) and the seated staff.
    void build_company_scene();

    RecruitmentPanel* recruitment_panel() const;
    RawMaterialPanel* raw_material_panel() const;
    SettlementList* settlement_list() const;
    // Shows the company's name, stock and which buttons can be used.
    void update_ui();
    void close_panel();

    Dictionary get_save_data() const;
    void load_save_data(const Dictionary& record);

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    int64_t hired_count_ = 0;
};
