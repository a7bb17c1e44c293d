// Crafting through the live services, reported on the log output: the quick example
// ("res://diagnostics/crafting_quick_test", four cases with ✅ / ❌ lines, on a content root that
// holds its records) and the integration printout ("res://diagnostics/crafting_integration_test",
// recipe loading, validation, proficiency, one craft and the crafting signals). Both change the
// live inventory and crafting state.
#pragma once

#include "engine/scene/coroutine.h"
#include "game/devtools/diagnostic_report.h"

class CraftingQuickTest : public DiagnosticReport {
    OBJ_CLASS(CraftingQuickTest, DiagnosticReport)

public:
    static constexpr const char* SCENE_PATH = "res://diagnostics/crafting_quick_test";

    void _ready() override;
    void _exit_tree() override;
    void run();

    static void bind_members(ClassBinder&) {}

private:
    // A "✗" line for each id the content root lacks; true when none is missing.
    bool records_present();
    void reset();
    void basic_case();
    void missing_material_case();
    void proficiency_case();
    void non_food_case();
};

class CraftingIntegrationTest : public DiagnosticReport {
    OBJ_CLASS(CraftingIntegrationTest, DiagnosticReport)

public:
    static constexpr const char* SCENE_PATH = "res://diagnostics/crafting_integration_test";

    void _ready() override;
    Task run();

    int64_t signal_count = 0;

    static void bind_members(ClassBinder&) {}

private:
    void recipe_loading();
    void recipe_validation();
    void proficiency();
    void crafting();
    Task signals();
};
