/*
 * Gives diagnostic scenes temporary input actions, a button panel and a stage root.
 * DiagnosticActions nodes share one count per action through holders(): the first to enter the
 * tree adds the action with its key, and the last to leave erases it. probe_panel finds or makes
 * the panel under a root, and the panel's add methods stack controls in its column.
 */
#include "game/devtools/probe_kit.h"

#include <map>

#include "engine/input/input_map.h"
#include "engine/scene/node_2d.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "game/devtools/diagnostic_stage.h"

REGISTER_CLASS(DiagnosticActions);
REGISTER_CLASS(ProbePanel);

namespace {

struct ActionKey {
    const char* action;
    Key key;
    const char* name;
};

// An action missing from this table is still added to the input map, but without a key, and
// key_name returns "" for it.
const ActionKey KEYS[] = {
    {"play_animation", SDLK_p, "P"},     {"talk", SDLK_t, "T"},          {"slower_time", SDLK_COMMA, ","},
    {"quicker_time", SDLK_PERIOD, "."}, {"test_button1", SDLK_1, "1"}, {"test_button2", SDLK_2, "2"},
};

std::map<String, int>& holders() {
    static std::map<String, int> count;
    return count;
}

}  // namespace

String DiagnosticActions::key_name(const String& action) {
    for (const ActionKey& k : KEYS)
        if (action == k.action) return k.name;
    return "";
}

void DiagnosticActions::_enter_tree() {
    // Keeps one node from being counted twice; _exit_tree clears the flag, so a node that enters
    // again registers again.
    if (registered_) return;
    registered_ = true;
    InputMap& map = InputMap::get();
    for (const String& action : actions_) {
        // With two nodes holding "talk", the first takes the count from 0 to 1 and adds it, the
        // second only makes it 2. On leaving, 2 to 1 keeps the action and 1 to 0 erases it.
        if (holders()[action]++ > 0) continue;
        map.add_action(action);
        for (const ActionKey& k : KEYS)
            if (action == k.action) map.action_add_binding(action, InputMap::key(k.key));
    }
}

void DiagnosticActions::_exit_tree() {
    if (!registered_) return;
    registered_ = false;
    InputMap& map = InputMap::get();
    for (const String& action : actions_)
        if (--holders()[action] <= 0) {
            holders().erase(action);
            map.erase_action(action);
        }
}

ProbePanel::ProbePanel(const String& title) {
    set_name("ProbeUI");
    set_layer(20);
    frame_ = create_child<PanelContainer>("Frame");
    frame_->set_position({16, 16});
    column_ = frame_->create_child<VBoxContainer>("Column");
    if (!title.empty()) add_hint(title);
}

// Placed here and not in the constructor, since the search for "World" needs the tree.
void ProbePanel::_ready() {
    SceneTree* tree = get_tree();
    if (tree && tree->get_root()->find_child("World", false)) frame_->set_position({16, 250});
}

Button* ProbePanel::add_button(const String& text, std::function<void()> on_press) {
    // The number counts every child of the column, so after a title named "Hint0" the first button
    // is "Button1".
    auto* button = column_->create_child<Button>("Button" + std::to_string(column_->get_child_count()));
    button->set_text(text);
    button->set_auto_translate(false);
    button->connect("pressed", Callable([on_press](const Array&) { on_press(); }, button));
    return button;
}

void ProbePanel::add_widget(Node* widget) { column_->add_child(widget); }

Label* ProbePanel::add_hint(const String& text) {
    auto* label = column_->create_child<Label>("Hint" + std::to_string(column_->get_child_count()));
    label->set_text(text);
    label->set_auto_translate(false);
    return label;
}

ProbePanel* probe_panel(Node* root, const String& title) {
    // An existing panel is returned as it is, and title is then ignored.
    if (auto* p = object_cast<ProbePanel>(root->find_child("ProbeUI", false))) return p;
    auto* panel = new ProbePanel(title);
    root->add_child(panel);
    return panel;
}

Node2D* probe_stage(const String& name) {
    auto* root = new Node2D();
    root->set_name(name);
    diagnostic_stage::add_backdrop(root);
    return root;
}
