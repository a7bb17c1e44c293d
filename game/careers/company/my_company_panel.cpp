#include "game/careers/company/my_company_panel.h"

#include "engine/core/clock.h"
#include "engine/core/translation.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "game/careers/company/company_page_layout.h"
#include "engine/scene/sub_viewport.h"
#include "engine/ui/sub_viewport_container.h"
#include "game/careers/company/company_scene.h"
#include "game/careers/company/raw_material_panel.h"
#include "game/careers/company/settlement_list.h"
#include "game/careers/company/video_tutorial_panel.h"
#include "game/careers/employee_data.h"
#include "game/careers/recruitment/recruitment_panel.h"
#include "game/interface/game_theme.h"
#include "game/interface/menu_manager.h"
#include "game/interface/widget_layout.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/cached_record.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/utils/file_utils.h"
#include "game/simulation/utils/time_format_utils.h"

using widget_layout::part;
using widget_layout::unique;

REGISTER_CLASS(MyCompanyPanel);

MyCompanyPanel::MyCompanyPanel() { set_name("my_company_panel"); }

void MyCompanyPanel::_ready() {
    hide();
    add_to_group(SavingManager::PERSIST_GROUP);
    if (MenuManager* menu = MenuManager::get()) menu->my_company_panel = WeakRef<Node>(this);
    if (RawMaterialPanel* raw = raw_material_panel())
        raw->connect("materials_confirmed", Callable(this, "on_materials_confirmed"));
    auto on = [this](const char* name, const char* method) {
        if (auto* b = unique<Button>(this, name)) b->connect("pressed", Callable(this, method));
    };
    on("RawMaterialButton", "open_raw_material_page");
    on("HistoryButton", "open_history_revenue_page");
    on("CloseButton", "close_panel");
    on("recruit_button", "open_recruitment");
    on("tutorial_button", "open_tutorial");
    connect("visibility_changed", Callable(this, "update_ui"));
    update_ui();
}

Ref<CompanyData> MyCompanyPanel::current_company() const { return cached_record<CompanyData>(current_company_path); }

RecruitmentPanel* MyCompanyPanel::recruitment_panel() const { return unique<RecruitmentPanel>(this, "RecruitmentPanel"); }

void MyCompanyPanel::hire_candidate(const Ref<Employee>& candidate) {
    if (candidate.is_null()) return;
    if (int64_t(hired_employees.size()) >= max_hired_employee_count) {
        if (MenuManager* menu = MenuManager::get())
            menu->show_onetime_confirm_panel("MAX_HIRED_COUNT_EXCEEDED_MESSAGE", nullptr, "", "");
        return;
    }
    if (!candidate->generate_from.empty()) fired_npc.push_back(candidate->generate_from);
    hired_employees.push_back(candidate);
    set_hired_count(int64_t(hired_employees.size()));
    if (RecruitmentPanel* board = recruitment_panel()) board->on_hired(candidate);
}

void MyCompanyPanel::set_hired_count(int64_t count) {
    hired_count_ = count;
    if (RecruitmentPanel* board = recruitment_panel()) board->update_ui2(count);
}

void MyCompanyPanel::place_employee(const Ref<Employee>& employee, int64_t position) {
    CompanyScene* scene = cache_company_scene.get();
    if (!scene) return;
    if (employee.is_valid())
        in_desk_employee[position] = Variant(static_cast<Object*>(employee.ptr()));
    else
        in_desk_employee.erase(position);
    scene->update_employee_pos(in_desk_employee);
}

void MyCompanyPanel::open_recruitment() {
    if (RecruitmentPanel* board = recruitment_panel()) board->show();
}

void MyCompanyPanel::open_tutorial() {
    Node* parent = get_parent();
    if (auto* tutorial = parent ? object_cast<VideoTutorialPanel>(parent->get_node_or_null(NodePath("video_tutorial_panel")))
                                : nullptr)
        tutorial->show();
}

void MyCompanyPanel::build_company_scene() {
    Node* parent = get_node_or_null(NodePath("%company_scene_viewport"));
    if (!parent) return;
    for (Node* child : std::vector<Node*>(parent->get_children())) {
        parent->remove_child(child);
        child->queue_free();
    }
    cache_company_scene = WeakRef<CompanyScene>();
    Ref<CompanyData> company = current_company();
    if (auto* frame = unique<Control>(this, "company_scene_parent")) frame->set_visible(company.is_valid() && !company->scene_path.empty());
    if (company.is_null() || company->scene_path.empty()) return;
    auto* scene = object_cast<CompanyScene>(SceneRegistry::instantiate(company->scene_path));
    if (!scene) {
        Logger::warn("[MyCompanyPanel] company scene %s is not a company scene", company->scene_path);
        return;
    }
    parent->add_child(scene);
    cache_company_scene = WeakRef<CompanyScene>(scene);
    if (company_walker.empty())
        if (RecruitmentPanel* board = recruitment_panel())
            for (const Ref<Employee>& e : board->batch_generate_employee(
                     employee_template_pool.get(EmployeeData::RANDOM_POOL, Array()).as_array(), walker_count, true))
                company_walker.push_back(Variant(static_cast<Object*>(e.ptr())));
    scene->register_walkers(company_walker);
    scene->update_employee_pos(in_desk_employee);
}

RawMaterialPanel* MyCompanyPanel::raw_material_panel() const { return unique<RawMaterialPanel>(this, "raw_materials"); }
SettlementList* MyCompanyPanel::settlement_list() const { return unique<SettlementList>(this, "settlement_list"); }

void MyCompanyPanel::open_raw_material_page() {
    Ref<CompanyData> company = current_company();
    RawMaterialPanel* raw = raw_material_panel();
    if (company.is_null() || !raw) return;
    raw->open_panel(Dictionary{{"material", company->material_tag},
                               {"clear_selection", true},
                               {"invested_total_value", int64_t(total_material_value)},
                               {"max_invested_total_value", int64_t(company->max_material_value)}});
}

void MyCompanyPanel::on_materials_confirmed(const Array&, double total_value) {
    total_material_value += total_value;
    update_ui();
}

void MyCompanyPanel::open_history_revenue_page() {
    if (SettlementList* list = settlement_list())
        list->open_panel(Dictionary{{"settlements", history_revenue}, {"clear_selection", true}});
}

Dictionary MyCompanyPanel::generate_history_revenue(double raw_material_cost, double salary_cost,
                                                    double mistake_cost, double profit, const Array& study_people) {
    Ref<CompanyData> company = current_company();
    const String type = company.is_valid() ? company->type : String();
    GameSystem* gs = GameSystem::get();
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    const int64_t day = TimeFormatUtils::get_days_from_sec(logic ? logic->get_last_update_time() : 0.0);
    Dictionary record{{"id", type + Variant(Clock::unix_time()).to_string()},
                      {"title", type},
                      {"summary", Variant(day).to_string()},
                      {"raw_material_cost", raw_material_cost},
                      {"salary_cost", salary_cost},
                      {"mistake_cost", mistake_cost},
                      {"profit", int64_t(profit)},
                      {"study_people", study_people},
                      {"is_new", true}};
    history_revenue.push_back(record);
    return record;
}

void MyCompanyPanel::update_ui() {
    Ref<CompanyData> company = current_company();
    CompanyScene* scene = cache_company_scene.get();
    const String shown = scene ? scene->get_scene_file_path() : String();
    if (shown != (company.is_valid() ? company->scene_path : String())) build_company_scene();
    if (auto* name = unique<Label>(this, "CompanyName"))
        name->set_text(company.is_valid() ? company->company_name : String("MY_COMPANY_NONE"));
    if (auto* type = unique<Label>(this, "CompanyType")) {
        type->set_text(company.is_valid() ? company->type : String());
        type->set_visible(company.is_valid());
    }
    if (auto* stock = unique<Label>(this, "MaterialValue"))
        stock->set_text(company.is_valid() ? format("%d / %d", int64_t(total_material_value),
                                                    int64_t(company->max_material_value))
                                           : String("0"));
    if (auto* b = unique<Button>(this, "RawMaterialButton")) {
        b->set_disabled(company.is_null());
        b->set_tooltip_text(company.is_null() ? "MY_COMPANY_NONE_TIP" : "");
    }
}

void MyCompanyPanel::close_panel() {
    if (MenuManager* menu = MenuManager::get()) menu->toggle_node_with_animation(this, false);
}

namespace {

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

Dictionary seat_dicts(const Dictionary& seats) {
    Dictionary out;
    for (const auto& [seat, e] : seats)
        if (const Employee* employee = variant_as<Employee>(e)) out[seat.to_int()] = employee->to_dict();
    return out;
}

std::vector<Ref<Employee>> employees_from(const Variant& saved) {
    std::vector<Ref<Employee>> out;
    for (const Variant& v : saved.as_array())
        if (v.is_dict()) out.push_back(Employee::from_dict(v.as_dict()));
    return out;
}

}  // namespace

Dictionary MyCompanyPanel::get_save_data() const {
    return Dictionary{{"self", get_path().str()},
                      {"current_company_path", current_company_path},
                      {"total_material_value", total_material_value},
                      {"history_revenue", history_revenue},
                      {"hired_employees", employee_dicts(hired_employees)},
                      {"fired_npc", fired_npc},
                      {"hired_count", hired_count_},
                      {"company_walker", employee_dicts(company_walker)},
                      {"in_desk_employee", seat_dicts(in_desk_employee)}};
}

void MyCompanyPanel::load_save_data(const Dictionary& record) {
    Dictionary fields;
    for (const char* key : {"current_company_path", "total_material_value", "history_revenue"})
        if (record.has(key)) fields[key] = record.get(key);
    SavingManager::apply_saved_fields(this, fields);
    if (record.has("fired_npc")) fired_npc = record.get("fired_npc").as_array().duplicate();
    hired_employees = employees_from(record.get("hired_employees", Array()));
    company_walker.clear();
    for (const Ref<Employee>& e : employees_from(record.get("company_walker", Array())))
        company_walker.push_back(Variant(static_cast<Object*>(e.ptr())));
    in_desk_employee.clear();
    for (const auto& [seat, saved] : record.get("in_desk_employee", Dictionary()).as_dict()) {
        const String id = saved.as_dict().get("employee_id", "").to_string();
        for (const Ref<Employee>& e : hired_employees)
            if (e->employee_id == id) in_desk_employee[seat.to_int()] = Variant(static_cast<Object*>(e.ptr()));
    }
    set_hired_count(record.get("hired_count", int64_t(hired_employees.size())).to_int());
    cache_company_scene = WeakRef<CompanyScene>();
    build_company_scene();
    if (!current_company_path.empty() && current_company().is_null()) {
        Logger::warn("[MyCompanyPanel] saved company %s names no company record; none runs", current_company_path);
        current_company_path = String();
    }
    update_ui();
}

void MyCompanyPanel::bind_members(ClassBinder& b) {
    b.property("current_company_path", &MyCompanyPanel::current_company_path);
    b.property("total_material_value", &MyCompanyPanel::total_material_value);
    b.property("history_revenue", &MyCompanyPanel::history_revenue);
    b.method("is_current_company_changeable", &MyCompanyPanel::is_current_company_changeable);
    b.method("open_raw_material_page", &MyCompanyPanel::open_raw_material_page);
    b.method("on_materials_confirmed", &MyCompanyPanel::on_materials_confirmed);
    b.method("open_history_revenue_page", &MyCompanyPanel::open_history_revenue_page);
    b.method("generate_history_revenue", &MyCompanyPanel::generate_history_revenue);
    b.method("update_ui", &MyCompanyPanel::update_ui);
    b.method("close_panel", &MyCompanyPanel::close_panel);
    b.property("max_hired_employee_count", &MyCompanyPanel::max_hired_employee_count);
    b.property("walker_count", &MyCompanyPanel::walker_count);
    b.property("fired_npc", &MyCompanyPanel::fired_npc, PROPERTY_NONE);
    b.property("hired_count", &MyCompanyPanel::get_hired_count, &MyCompanyPanel::set_hired_count, PROPERTY_NONE);
    b.method_v("hire_candidate", [](Object* o, const Array& a) {
        static_cast<MyCompanyPanel*>(o)->hire_candidate(Ref<Employee>(variant_as<Employee>(a.get(0))));
        return Variant();
    });
    b.method_v("place_employee", [](Object* o, const Array& a) {
        static_cast<MyCompanyPanel*>(o)->place_employee(Ref<Employee>(variant_as<Employee>(a.get(0))), a.get(1).to_int());
        return Variant();
    });
    b.method("open_recruitment", &MyCompanyPanel::open_recruitment);
    b.method("open_tutorial", &MyCompanyPanel::open_tutorial);
    b.method("get_save_data", &MyCompanyPanel::get_save_data);
    b.method("load_save_data", &MyCompanyPanel::load_save_data);
}

namespace {

Node* make_my_company_panel() {
    auto* panel = new MyCompanyPanel();
    auto* column = company_page_layout::build_frame(panel, "MY_COMPANY_TITLE");
    column->set_custom_minimum_size({520, 0});

    auto* info = part(column, new VBoxContainer(), "Info", panel, true);
    part(info, new Label(), "CompanyName", panel, true)->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    part(info, new Label(), "CompanyType", panel, true)->set_theme_type_variation(GameTheme::CAPTION);
    auto* stock = part(info, new HBoxContainer(), "StockRow", panel);
    auto* caption = part(stock, new Label(), "StockCaption", panel);
    caption->set_text("RAW_MATERIAL_INVESTED");
    caption->set_theme_type_variation(GameTheme::CAPTION);
    part(stock, new Label(), "MaterialValue", panel, true);

    auto* buttons = part(column, new HBoxContainer(), "Buttons", panel, true);
    buttons->add_theme_constant_override("separation", 10);
    for (const auto& [name, text] : {std::pair{"RawMaterialButton", "MY_COMPANY_RAW_MATERIAL_BUTTON"},
                                     std::pair{"HistoryButton", "MY_COMPANY_HISTORY_BUTTON"},
                                     std::pair{"recruit_button", "COMPANY_RECRUIT_BUTTON"},
                                     std::pair{"tutorial_button", "COMPANY_TUTORIAL_BUTTON"}}) {
        auto* b = part(buttons, new Button(), name, panel, true);
        b->set_text(text);
        b->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    }
    auto* body = part(column, new VBoxContainer(), "Body", panel, true);
    // The company's own room, drawn at its size and shown scaled.
    auto* frame = part(body, new SubViewportContainer(), "company_scene_parent", panel, true);
    frame->set_custom_minimum_size({CompanyScene::WIDTH / 2, CompanyScene::HEIGHT / 2});
    auto* viewport = part(frame, new SubViewport(), "company_scene_viewport", panel, true);
    viewport->size = {CompanyScene::WIDTH, CompanyScene::HEIGHT};
    frame->hide();
    if (Variant pool = FileUtils::read_json(EmployeeData::POOL_FILE); pool.is_dict())
        panel->employee_template_pool = pool.as_dict();

    // The pages open over the panel.
    if (Node* raw = SceneRegistry::instantiate(RawMaterialPanel::SCENE)) part(panel, raw, "raw_materials", panel, true);
    if (Node* list = SceneRegistry::instantiate(SettlementList::SCENE)) part(panel, list, "settlement_list", panel, true);
    if (auto* board = object_cast<RecruitmentPanel>(SceneRegistry::instantiate(RecruitmentPanel::SCENE))) {
        part(panel, board, "RecruitmentPanel", panel, true);
        board->set_anchors_and_offsets_preset(Control::PRESET_CENTER, Control::PRESET_MODE_MINSIZE);
        board->hide();
    }
    return panel;
}

}  // namespace

REGISTER_SCENE(MyCompanyPanel::SCENE, false, make_my_company_panel);
