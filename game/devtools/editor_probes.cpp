// The editor-side probes as scenes of their own: their inspector buttons are on-screen buttons.
#include "engine/core/print.h"
#include "engine/core/random.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button_group.h"
#include "engine/ui/check_button.h"
#include "engine/ui/label.h"
#include "game/devtools/diagnostic_stage.h"
#include "game/devtools/probe_kit.h"
#include "game/devtools/world_probes.h"
#include "game/simulation/utils/file_utils.h"

namespace {

// old/test04: the record files directly in resource/course/.
REGISTER_SCENE("res://diagnostics/old/test04", false, ([] {
    auto* root = probe_stage("Test04");
    probe_panel(root, "Course records")->add_button("test", [] {
        // Copied into an Array so that a Variant can turn the whole list into text.
        Array files;
        for (const String& f : FileUtils::get_tres_files_in_folder("resource/course/")) files.push_back(f);
        print_line(Variant(files).to_string());
    });
    return static_cast<Node*>(root);
}));

// test_button_group: toggle buttons that print their state; "generate button" adds one more to
// the shared group.
void watch_toggle(BaseButton* button) {
    // The signal's first argument is the new state, printed after the button's name.
    button->connect("toggled", Callable([button](const Array& a) {
                        print_line(format("%s: %s", button->get_name(), a.get(0)));
                    }, button));
}

REGISTER_SCENE("res://diagnostics/test_button_group", false, ([] {
    auto* root = probe_stage("TestButtonGroup");
    ProbePanel* ui = probe_panel(root, "Toggle buttons in one group");
    auto* parent = ui->create_child<CanvasLayer>("Layer")->create_child<VBoxContainer>("ButtonParent");
    parent->set_position({480, 120});
    // The generate button's lambda captures this reference too, so the group stays alive for
    // buttons added later.
    Ref<ButtonGroup> new_button_group = Ref<ButtonGroup>::make();
    for (int i = 1; i <= 3; ++i) {
        auto* b = parent->create_child<CheckButton>("ToggleButton" + std::to_string(i));
        b->set_text("toggle " + std::to_string(i));
        b->set_auto_translate(false);
        b->set_button_group(new_button_group);
    }
    // The container is passed as a parameter, not captured: a coroutine keeps its parameters in
    // its own frame, while captures live in the lambda object, a temporary that is gone by the
    // time the task resumes after the first frame.
    start_task(root, [](VBoxContainer* p) -> Task {
        co_await next_frame();
        // Connects the three buttons made above; a child that is not a BaseButton is passed over.
        for (Node* child : p->get_children())
            if (auto* b = object_cast<BaseButton>(child)) watch_toggle(b);
    }(parent));
    ui->add_button("generate button", [parent, new_button_group] {
        auto* b = new CheckButton();
        // The random suffix becomes part of the line watch_toggle prints for this button.
        b->set_name("generated_button" + std::to_string(Random::randi_range(0, 1023)));
        b->set_text("testing");
        b->set_auto_translate(false);
        b->set_button_group(new_button_group);
        parent->add_child(b);
        // The start-up loop runs once, so a button made later is connected here or its toggles
        // would not be printed.
        watch_toggle(b);
    });
    return static_cast<Node*>(root);
}));

// test_get_child_name: the need-rate setting names, once per child.
REGISTER_SCENE("res://diagnostics/test_get_child_name", false, ([] {
    auto* root = probe_stage("TestGetChildName");
    auto* holder = root->create_child<Node>("Children");
    for (const char* n : {"EmotionState", "HealthState", "SleepState"}) holder->create_child<Node>(n);
    probe_panel(root, "Need-rate settings")->add_button("Print text", [holder] {
        // The child only sets the number of rounds: three children times five names print 15
        // lines.
        for (Node* child : holder->get_children()) {
            (void)child;
            for (const char* key : {"emotion_change_rate_config", "health_change_rate_config", "sleep_change_rate_config",
                                    "hunger_change_rate_config", "hygiene_change_rate_config"})
                print_line(key);
        }
    });
    return static_cast<Node*>(root);
}));

// test_read_reward: a merge that keeps existing keys.
REGISTER_SCENE("res://diagnostics/test_read_reward", false, ([] {
    auto* root = probe_stage("TestReadReward");
    probe_panel(root, "Reward merge")->add_button("test read reward", [] {
        // Key b stands in both dictionaries, as 2 and as 3, so the printed value shows which one
        // the merge kept; a and c each come from one side.
        const Dictionary merged = world_probes::merge_reward(Dictionary{{"a", int64_t(1)}, {"b", int64_t(2)}},
                                                             Dictionary{{"b", int64_t(3)}, {"c", int64_t(4)}});
        print_line(Variant(merged).to_string());
    });
    return static_cast<Node*>(root);
}));

// test_script: builds a job context holding one perk and leaves it.
REGISTER_SCENE("res://diagnostics/test_script/test_script", false, ([] {
    auto* root = probe_stage("TestScript");
    // The comma between the key and the array is not inside parentheses of its own; the pair
    // around the whole lambda keeps the macro from splitting its argument there.
    Dictionary context{{"easier_to_cook_delicious_food", Array{0.1, 0.3, 0.6}}};
    (void)context;
    probe_panel(root, "A job context with one perk, built and left");
    return static_cast<Node*>(root);
}));

}  // namespace
