// The developer buttons that open a company panel outside its usual flow: a press puts the panel
// under the main interface's canvas layer (made once, kept while it exists) and opens it with the
// launcher's configuration; a press while it is shown closes it. The launchers only print what
// the panels announce; the panels do all the work.
#pragma once

#include "engine/core/weak_ref.h"
#include "engine/scene/coroutine.h"
#include "engine/ui/button.h"

class CompanyPanelLauncher : public Button {
    OBJ_CLASS(CompanyPanelLauncher, Button)

public:
    // Where the panel goes, relative to the current scene's root.
    static constexpr const char* MAIN_UI_CANVAS_LAYER_PATH = "main_ui/CanvasLayer";

    // The panel made by the last press; null before it or once it was freed.
    Control* panel() const;

    static void bind_members(ClassBinder&) {}

protected:
    CompanyPanelLauncher(const char* name, const char* panel_scene);
    void _pressed() override;

    // The configuration of one opening.
    virtual Dictionary opening_config() const = 0;
    // Connects the panel's signals to the print handlers.
    virtual void connect_panel(Control* panel) = 0;

private:
    Task open_or_close();
    Control* panel_or_make();

    const char* panel_scene_;
    WeakRef<Control> panel_;
};

// test_materials: the raw-material panel for a random material kind, the value handed in
// through it capped at 5000 over all openings.
class RawMaterialLauncher : public CompanyPanelLauncher {
    OBJ_CLASS(RawMaterialLauncher, CompanyPanelLauncher)

public:
    static constexpr int64_t MAX_INVESTED_TOTAL_VALUE = 5000;
    static const char* const TAG_LIST[8];

    RawMaterialLauncher();
    static void bind_members(ClassBinder&) {}

protected:
    Dictionary opening_config() const override;
    void connect_panel(Control* panel) override;
};

// test_settlement: the settlement list with three sample settlements, built afresh each opening.
class SettlementLauncher : public CompanyPanelLauncher {
    OBJ_CLASS(SettlementLauncher, CompanyPanelLauncher)

public:
    SettlementLauncher();
    // "food_day_18", "bakery_day_19", "tea_house_day_20", in that order.
    static Array build_test_settlements();
    static void bind_members(ClassBinder&) {}

protected:
    Dictionary opening_config() const override;
    void connect_panel(Control* panel) override;
};
