/*
 * Lets one button make, open and close a game panel. A press starts a coroutine that takes the
 * live panel, or builds one under the current scene's canvas layer, and then calls open_panel or
 * close_panel by name, depending on whether it is visible. The derived launchers supply the panel
 * scene, the dictionary for each opening and the signal handlers. The base class holds the panel
 * weakly, so a panel freed elsewhere is replaced and connected anew on the next press.
 */
#include "game/devtools/company_panel_launcher.h"

#include "engine/core/print.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "game/careers/company/raw_material_panel.h"
#include "game/careers/company/settlement_list.h"
#include "game/careers/employee.h"
#include "game/simulation/utils/random_utils.h"

REGISTER_CLASS(CompanyPanelLauncher);
REGISTER_CLASS(RawMaterialLauncher);
REGISTER_CLASS(SettlementLauncher);

// The name serves as node name, caption and prefix of the error messages. The scene path is kept
// as a bare pointer, so it must outlive the button; the launchers here pass class constants.
CompanyPanelLauncher::CompanyPanelLauncher(const char* name, const char* panel_scene) : panel_scene_(panel_scene) {
    set_name(name);
    set_text(name);
    // The caption is an identifier and must not be looked up as a translation key.
    set_auto_translate(false);
}

Control* CompanyPanelLauncher::panel() const {
    Control* p = panel_.get();
    // A panel queued for deletion still resolves through the weak reference, so it is treated as
    // gone here. Otherwise a press could reopen a panel that is about to vanish.
    return p && !p->is_queued_for_deletion() ? p : nullptr;
}

void CompanyPanelLauncher::_pressed() { start_task(this, open_or_close()); }

Control* CompanyPanelLauncher::panel_or_make() {
    if (Control* p = panel()) return p;
    SceneTree* tree = get_tree();
    Node* scene = tree ? tree->get_current_scene() : nullptr;
    Node* layer = scene ? scene->get_node_or_null(NodePath(MAIN_UI_CANVAS_LAYER_PATH)) : nullptr;
    // Also reached when the button is outside a tree or there is no current scene. The press then
    // ends with a message and changes nothing.
    if (!layer) {
        print_error(get_name() + ": 未找到 " + MAIN_UI_CANVAS_LAYER_PATH);
        return nullptr;
    }
    auto* made = dynamic_cast<Control*>(SceneRegistry::instantiate(panel_scene_));
    // Null both when the scene gives no node and when its root is not a Control.
    if (!made) {
        print_error(get_name() + ": 未找到面板场景 " + panel_scene_);
        return nullptr;
    }
    layer->add_child(made);
    // The launcher stays above the panel's backdrop, so that a second press reaches it.
    Node* strip = this;
    while (strip && strip->get_parent() != layer) strip = strip->get_parent();
    // strip is now the launcher's ancestor directly under the layer: for layer/Tools/Row/button it
    // is Tools. With five children it moves to index 4. If the launcher is not below this layer,
    // the climb ends in null and the order stays.
    if (strip) layer->move_child(strip, layer->get_child_count() - 1);
    // Runs once per panel made, since a live panel returns at the top. Connecting on each press
    // would print every announcement several times.
    connect_panel(made);
    panel_ = WeakRef<Control>(made);
    return made;
}

Task CompanyPanelLauncher::open_or_close() {
    Control* p = panel_or_make();
    if (!p) co_return;
    // The panel's own visibility is the only open/closed state, so a panel that was closed by
    // other means opens again on the next press.
    if (p->is_visible()) {
        p->call("close_panel");
        co_return;
    }
    // The configuration is built at this point for each opening, so the raw-material launcher
    // draws its material anew every time. The outer Array is the argument list, with the
    // dictionary as its one argument.
    p->call("open_panel", Array{opening_config()});
    // The panel finishes its opening in the next frame.
    co_await next_frame();
}

// --- Raw materials -----------------------------------------------------------------------------

const char* const RawMaterialLauncher::TAG_LIST[8] = {
    "materials_hospital", "materials_technology",    "materials_restaurant", "materials_clothing",
    "materials_media",    "materials_manufacturing", "materials_building",   "materials_internet"};

RawMaterialLauncher::RawMaterialLauncher() : CompanyPanelLauncher("test_materials", RawMaterialPanel::SCENE) {}

// The kind is drawn from TAG_LIST; the limit is the same at each opening.
Dictionary RawMaterialLauncher::opening_config() const {
    Array tags;
    for (const char* tag : TAG_LIST) tags.push_back(tag);
    // No invested value: the panel keeps counting what earlier openings handed in.
    return Dictionary{{"material", RandomUtils::pick_one(tags)},
                      {"clear_selection", true},
                      {"max_invested_total_value", MAX_INVESTED_TOTAL_VALUE}};
}

void RawMaterialLauncher::connect_panel(Control* panel) {
    // The handler reads two arguments: the confirmed materials first, their total value second.
    panel->connect("materials_confirmed", Callable(
                                              [](const Array& a) {
                                                  print_line("raw_materials confirmed:" + a[0].stringify() +
                                                             " total_value=" + a[1].stringify());
                                              },
                                              this));
    panel->connect("panel_closed", Callable([](const Array&) { print_line("raw_materials panel closed"); }, this));
}

// --- Settlements -------------------------------------------------------------------------------

namespace {

// A study person as the settlement list reads it: an employee record with a face and the gains.
Dictionary study_person(const char* name, const char* skin, int64_t gain) {
    Ref<Employee> employee = Ref<Employee>::make();
    employee->employee_name = name;
    employee->base_skin = skin;
    // The record goes in as a dictionary, and the one gain fills all three abilities: 1 gives
    // leadership 1, management 1 and work 1.
    return Dictionary{{"employee", employee->to_dict()},
                      {"leadership", gain},
                      {"management_power", gain},
                      {"work_power", gain}};
}

// Costs and profit are independent inputs; profit is not worked out from the two costs.
Dictionary settlement(const char* id, const char* title, const char* summary, int64_t material, int64_t salary,
                      int64_t profit, const Array& people, bool is_new) {
    return Dictionary{{"id", id},
                      {"title", title},
                      {"summary", summary},
                      {"raw_material_cost", material},
                      {"salary_cost", salary},
                      {"profit", profit},
                      {"study_people", people},
                      {"is_new", is_new}};
}

}  // namespace

SettlementLauncher::SettlementLauncher() : CompanyPanelLauncher("test_settlement", SettlementList::SCENE) {}

Array SettlementLauncher::build_test_settlements() {
    // The samples cover the variants: one entry is new and has two people, the others have one,
    // and only the bakery's person has a gain above 0.
    return Array{
        settlement("food_day_18", "餐饮行业", "第18天", 320, 180, 1250,
                   Array{study_person("NPC_NAME_1", "NPC/Adrian", 0), study_person("NPC_NAME_2", "NPC/Audrey", 0)},
                   true),
        settlement("bakery_day_19", "烘焙工坊", "第19天", 460, 220, 1480,
                   Array{study_person("EMP_NAME_1", "Man2", 1)}, false),
        settlement("tea_house_day_20", "茶饮门店", "第20天", 280, 210, 980,
                   Array{study_person("NPC_NAME_3", "NPC/Claire", 0)}, false),
    };
}

Dictionary SettlementLauncher::opening_config() const {
    return Dictionary{{"settlements", build_test_settlements()}, {"clear_selection", true}};
}

void SettlementLauncher::connect_panel(Control* panel) {
    // Selecting and confirming are separate signals; both handlers print just the first argument.
    panel->connect("settlement_selected",
                   Callable([](const Array& a) { print_line("test_settlement selected:" + a[0].stringify()); }, this));
    panel->connect("settlement_confirmed",
                   Callable([](const Array& a) { print_line("test_settlement confirmed:" + a[0].stringify()); }, this));
    panel->connect("panel_closed", Callable([](const Array&) { print_line("test_settlement panel closed"); }, this));
}
