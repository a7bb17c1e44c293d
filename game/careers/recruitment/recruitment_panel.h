// The recruitment board of the company panel: candidates dealt by a paid refresh (NPC-based ones
// never hired before, then random ones), one card each; a card opens the candidate's detail,
// whose hire button hands the candidate to the company panel. It also rolls employees from the
// weighted template pool for the company panel's walkers. Saved with its candidates.
#pragma once

#include <vector>

#include "engine/ui/panel_container.h"
#include "game/careers/employee.h"

class RecruitmentPanel : public PanelContainer {
    OBJ_CLASS(RecruitmentPanel, PanelContainer)

public:
    static constexpr const char* SCENE = "scene/recruitment/recruitment_panel";
    static constexpr const char* CARD_SCENE = "scene/recruitment/recruitment_people_panel";
    static constexpr const char* DETAIL_SCENE = "scene/recruitment/people_detail_panel";
    // Base skin of every random employee.
    static constexpr const char* RANDOM_BASE_SKIN = "Man2";

    RecruitmentPanel();

    std::vector<Ref<Employee>> current_candidates;
    // The employee pool index {"npc_pool": [...], "random_pool": [...]} of {"path", "chance"}.
    Dictionary employee_template_pool;
    int64_t npc_count = 2;
    int64_t random_count = 4;
    double talent_modifier = 1.1;
    int64_t refresh_cost = 100;

    // count draws by weight from the pool's entries; without repeats a drawn entry leaves the
    // pool. options["blacklist_temp"] lists template paths left out. A draw that picks nothing
    // yields no employee, so the result may be shorter than count.
    std::vector<Ref<Employee>> batch_generate_employee(const Array& pool, int64_t count, bool repeatable,
                                                       const Dictionary& options = Dictionary()) const;
    // A new employee rolled from the template at path; null (with a log line) for an empty path
    // or a template that does not load.
    Ref<Employee> generate_employee_from_template(const String& path) const;
    // A value range: "fixed", else a uniform real between "range_min" and "range_max" snapped
    // down to a whole number of "step"s above the minimum, else 0.
    static double generate_value_from_dict(const Dictionary& range);
    // 5 x (20 + 2 x (leadership + management + work)), x talent_modifier with a talent,
    // truncated toward zero.
    int64_t calculate_salary_req(const Employee& employee) const;

    // Deals new candidates (no charge): NPC-based ones without the company's hired templates,
    // then random ones; rebuilds the cards.
    void refresh_employee();
    // The refresh button: charges refresh_cost first (a message and nothing else when the player
    // has less gold), then refresh_employee.
    void paid_refresh();
    // One card per candidate, in order.
    void update_ui();
    // The hired count in HiredCountLabel.
    void update_ui2(int64_t hired_count);
    // Drops the hired candidate, rebuilds the cards and announces employee_hired.
    void on_hired(const Ref<Employee>& employee);

    Dictionary get_save_data() const;
    void load_save_data(const Dictionary& data);

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    Node* candidates_parent() const;
};
