#include "game/careers/company/my_company_panel.h"

#include "engine/core/clock.h"
#include "engine/core/translation.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "game/careers/company/company_page_layout.h"
#include "game/careers/company/raw_material_panel.h"
#include "game/careers/company/settlement_list.h"
#include "game/interface/game_theme.h"
#include "game/interface/menu_manager.h"
#include "game/interface/widget_layout.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/cached_record.h"
#include "game/simulation/services/logger.h"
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
    connect("visibility_changed", Callable(this, "update_ui"));
    update_ui();
}

Ref<CompanyData> MyCompanyPanel::current_company() const { return cached_record<CompanyData>(current_company_path); }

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

Dictionary MyCompanyPanel::get_save_data() const {
    return Dictionary{{"self", get_path().str()},
                      {"current_company_path", current_company_path},
                      {"total_material_value", total_material_value},
                      {"history_revenue", history_revenue}};
}

void MyCompanyPanel::load_save_data(const Dictionary& record) {
    Dictionary fields;
    for (const char* key : {"current_company_path", "total_material_value", "history_revenue"})
        if (record.has(key)) fields[key] = record.get(key);
    SavingManager::apply_saved_fields(this, fields);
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
                                     std::pair{"HistoryButton", "MY_COMPANY_HISTORY_BUTTON"}}) {
        auto* b = part(buttons, new Button(), name, panel, true);
        b->set_text(text);
        b->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    }
    part(column, new VBoxContainer(), "Body", panel, true);

    // The pages open over the panel.
    if (Node* raw = SceneRegistry::instantiate(RawMaterialPanel::SCENE)) part(panel, raw, "raw_materials", panel, true);
    if (Node* list = SceneRegistry::instantiate(SettlementList::SCENE)) part(panel, list, "settlement_list", panel, true);
    return panel;
}

}  // namespace

REGISTER_SCENE(MyCompanyPanel::SCENE, false, make_my_company_panel);
