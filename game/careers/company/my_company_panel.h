// The player's company panel: the company running now, its raw-material stock and its settlement
// history, with the raw-material page and the settlement list as child pages. It registers as
// my_company_panel of MenuManager; the HUD's company button shows it. Its sections are built in
// rows ("Info", "Buttons", "Body") that later parts of the company grow. Saves the current
// company, the stock and the history.
#pragma once

#include "engine/ui/control.h"
#include "game/careers/company_data.h"

class RawMaterialPanel;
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

    RawMaterialPanel* raw_material_panel() const;
    SettlementList* settlement_list() const;
    // Shows the company's name, stock and which buttons can be used.
    void update_ui();
    void close_panel();

    Dictionary get_save_data() const;
    void load_save_data(const Dictionary& record);

    void _ready() override;
    static void bind_members(ClassBinder& b);
};
