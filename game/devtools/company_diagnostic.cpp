// A diagnostic view of the company panel with an open company, for screenshots:
//   lifesim --scene res://diagnostics/company/staff --screenshot out.png --quit-after-frames 400
// Three candidates of a free refresh are hired and seated through the desk seats (the first with a
// learning item), the staff list is open, and the walkers stroll as they do while a business
// cycle runs.
#include "engine/scene/coroutine.h"
#include "engine/scene/scene_registry.h"
#include "game/careers/company/company_scene.h"
#include "game/careers/company/my_company_panel.h"
#include "game/careers/company/staff/current_employee_ui.h"
#include "game/careers/company/staff/employee_state_ui.h"
#include "game/careers/recruitment/recruitment_panel.h"
#include "game/interface/menu_manager.h"
#include "game/simulation/menu/world_roots.h"

namespace {

class CompanyDiagnostic : public Node {
    OBJ_CLASS(CompanyDiagnostic, Node)

public:
    void _ready() override { start_task(this, arrange()); }

private:
    Task arrange() {
        co_await seconds(1.0);
        MenuManager* menu = MenuManager::get();
        auto* company = menu ? object_cast<MyCompanyPanel>(menu->my_company_panel.get()) : nullptr;
        RecruitmentPanel* board = company ? company->recruitment_panel() : nullptr;
        if (!board) co_return;
        company->register_ui("resource/start_company/company_data/company4");
        board->refresh_employee();
        auto* seats = object_cast<CurrentEmployeeUI>(company->cache_employee_ui.get());
        for (int seat = 0; seat < 3 && seats && !board->current_candidates.empty(); ++seat) {
            Ref<Employee> hire = board->current_candidates.front();
            company->hire_candidate(hire);
            // The first one studies: the seat shows its book.
            if (seat == 0) hire->learning_item = Ref<ItemSlot>::make("WP74", 1, 0, Dictionary());
            hire->is_learning = seat == 0;
            if (EmployeeStateUI* s = seats->seat(seat * 2)) s->register_ui(hire);
        }
        menu->toggle_node_with_animation(company, true);
        company->open_staff_list();
        // Walkers walk between global points: place them once the panel stands still.
        co_await seconds(1.0);
        if (CompanyScene* scene = company->cache_company_scene.get()) scene->place_walker();
    }
};
REGISTER_CLASS(CompanyDiagnostic);

const bool registered [[maybe_unused]] = [] {
    SceneRegistry::register_scene("res://diagnostics/company/staff", [] {
        auto* world = new MainWorldRoot();
        world->create_child<CompanyDiagnostic>("CompanyDiagnostic");
        return static_cast<Node*>(world);
    });
    return true;
}();

}  // namespace
