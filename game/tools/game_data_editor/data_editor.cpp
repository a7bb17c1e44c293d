/*
 * Builds the editor screen and relays what its tabs report. The constructor makes the tab
 * container and the message strip; _ready then instantiates the three tab layouts by scene path
 * and connects each tab's message_requested to one handler. The handler shows the text and starts
 * a timer that empties the line again, so tabs need no knowledge of this screen.
 */
#include "game/tools/game_data_editor/data_editor.h"

#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/style_box_flat.h"
#include "engine/ui/tab_bar.h"
#include "engine/ui/tab_container.h"
#include "game/interface/game_theme.h"
#include "game/tools/game_data_editor/batch_exporter.h"
#include "game/tools/game_data_editor/item_editor.h"
#include "game/tools/game_data_editor/recipe_editor.h"

REGISTER_CLASS(DataEditor);
REGISTER_SCENE(DataEditor::SCENE, false, [] { return static_cast<Node*>(new DataEditor()); });

namespace {
constexpr double MARGIN = 24;
}

DataEditor::DataEditor() {
    set_name("DataEditor");
    set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    // The offsets count from the parent's edges, so right and bottom are negative to move inwards:
    // a parent 1280 wide leaves 1280 - 24 - 24 = 1232.
    set_offset(SIDE_LEFT, MARGIN);
    set_offset(SIDE_TOP, MARGIN);
    set_offset(SIDE_RIGHT, -MARGIN);
    set_offset(SIDE_BOTTOM, -MARGIN);
    tabs_ = create_child<TabContainer>("TabContainer");
    tabs_->set_v_size_flags(SIZE_EXPAND_FILL);
    tabs_->set_auto_translate(false);
    tabs_->get_tab_bar()->set_auto_translate(false);
    // The message line sits on a dark strip so that its white, red and green all read.
    auto* strip = create_child<PanelContainer>("MessageStrip");
    strip->add_theme_stylebox_override(
        "panel", StyleBoxFlat::make_flat(GameTheme::palette("text"), 6, 0, Color(0, 0, 0, 0), 10, 6));
    strip->set_custom_minimum_size(Vector2(0, 40));
    message_ = strip->create_child<Label>("MessageLabel");
    message_->set_auto_translate(false);
}

void DataEditor::_ready() {
    for (const char* layout : {ItemEditor::LAYOUT, RecipeEditor::LAYOUT, BatchExporter::LAYOUT})
        if (Node* tab = SceneRegistry::instantiate(layout)) tabs_->add_child(tab);
    const Callable handler(this, "_on_message_requested");
    // Children without the signal are passed over, and the is_connected test keeps a repeated
    // _ready from connecting a tab twice.
    for (Node* child : tabs_->get_children())
        if (child->has_signal("message_requested") && !child->is_connected("message_requested", handler))
            child->connect("message_requested", handler);
}

void DataEditor::_on_message_requested(const String& text, const String& type) {
    message_->set_text(text);
    // Any type other than "error" and "success" falls through to white, "info" included.
    const Color color = type == "error"     ? Color(0.95, 0.3, 0.3, 1)
                        : type == "success" ? Color(0.35, 0.85, 0.4, 1)
                                            : Color(1, 1, 1, 1);
    message_->add_theme_color_override("font_color", color);
    SceneTree* tree = get_tree();
    // Outside a tree there is no timer, so the text stays until the next message.
    if (!tree) return;
    Ref<SceneTreeTimer> timer = tree->create_timer(MESSAGE_SECONDS);
    timer->connect("timeout", Callable(
                                  [this, text](const Array&) {
                                      // The timer carries its own copy of the text. With A shown
                                      // at 0 s and B at 2 s, A's timer fires at 3 s, finds B and
                                      // leaves it; B's own timer empties the line at 5 s.
                                      if (message_->get_text() == text) message_->set_text("");
                                  },
                                  this));
}

// _ready names the handler by this string, so the two must stay the same.
void DataEditor::bind_members(ClassBinder& b) { b.method("_on_message_requested", &DataEditor::_on_message_requested); }
