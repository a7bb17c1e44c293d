/*
 * Asks a question and carries the answer to a target object by method name. show_confirm stores
 * the target and both names and shows the panel; a press runs on_confirm or on_deny, which calls
 * the matching method and hides the panel. The target is held weakly, so a box may outlive the
 * object that asked.
 */
#include "game/interface/confirm_panel.h"

#include "engine/scene/scene_registry.h"
#include "game/interface/confirm_box_layout.h"
#include "game/interface/menu_manager.h"
#include "game/interface/widget_layout.h"

// Keeps the box answering while the scene tree is paused.
ConfirmPanel::ConfirmPanel() { set_process_mode(PROCESS_MODE_ALWAYS); }

Label* ConfirmPanel::confirm_label() const { return widget_layout::unique<Label>(this, "confirm_label"); }
Button* ConfirmPanel::confirm_button() const { return widget_layout::unique<Button>(this, "confirm_button_1"); }
Button* ConfirmPanel::deny_button() const { return widget_layout::unique<Button>(this, "deny_button_1"); }

bool ConfirmPanel::is_deny_visible() const {
    Button* b = deny_button();
    return b && b->is_visible();
}

void ConfirmPanel::_ready() {
    // A box asked for before it entered the tree keeps what it was asked to show.
    if (!shown_once_) hide();
    // Runs once on entering the tree, so register_as must be set before that, as the scene factory
    // below does.
    if (!register_as.empty())
        if (MenuManager* menu = MenuManager::get()) menu->set(register_as, Variant(static_cast<Object*>(this)));
    // Connected by bound name; as on_confirm and on_deny are virtual, a variant's override is the
    // one that runs.
    if (Button* b = confirm_button()) b->connect("pressed", Callable(this, "on_confirm"));
    if (Button* b = deny_button()) b->connect("pressed", Callable(this, "on_deny"));
}

// The base ignores the custom data; it is there for variants to read.
void ConfirmPanel::show_confirm(const String& text, Object* target_object, const String& confirm_action,
                                const String& deny_action, const Dictionary&) {
    confirm_text = text;
    if (Label* l = confirm_label()) l->set_text(text);
    current_target_object = WeakRef<Object>(target_object);
    current_confirm_action = confirm_action;
    current_deny_action = deny_action;
    // Set so that _ready, when it comes after this call, doesn't hide the box again.
    shown_once_ = true;
    show();
}

// Takes the name by value: the called method may lead back to show_confirm, which overwrites the
// member the name came from.
bool ConfirmPanel::call_target(String method, const Array& args) {
    Object* target = current_target_object.get();
    if (!target || method.empty()) return false;
    target->call(method, args);
    return true;
}

void ConfirmPanel::on_confirm() {
    call_target(current_confirm_action);
    hide();
}

void ConfirmPanel::on_deny() {
    call_target(current_deny_action);
    hide();
}

// With both names empty the box is a plain notice and the confirm button alone remains.
void ConfirmPanel::show_deny_when_any_action() {
    if (Button* b = deny_button()) b->set_visible(!current_confirm_action.empty() || !current_deny_action.empty());
}

// A key that is absent leaves that button's caption as it stands.
void ConfirmPanel::apply_captions(const Dictionary& options) {
    if (options.has("confirm_button_text"))
        if (Button* b = confirm_button()) b->set_text(options.get("confirm_button_text").to_string());
    if (options.has("deny_button_text"))
        if (Button* b = deny_button()) b->set_text(options.get("deny_button_text").to_string());
}

void ConfirmPanel::bind_members(ClassBinder& b) {
    b.property("current_confirm_action", &ConfirmPanel::current_confirm_action, PROPERTY_NONE);
    b.property("current_deny_action", &ConfirmPanel::current_deny_action, PROPERTY_NONE);
    b.property("confirm_text", &ConfirmPanel::confirm_text, PROPERTY_READ_ONLY);
    b.property("register_as", &ConfirmPanel::register_as, PROPERTY_NONE);
    b.method("show_confirm", &ConfirmPanel::show_confirm);
    b.method("on_confirm", &ConfirmPanel::on_confirm);
    b.method("on_deny", &ConfirmPanel::on_deny);
}

REGISTER_CLASS(ConfirmPanel);

// The first global panel: the base itself, placed once in the main interface.
REGISTER_SCENE(ConfirmPanel::GLOBAL_SCENE, false, [] {
    auto* panel = new ConfirmPanel();
    panel->set_name("global_confirm_panel");
    panel->register_as = "confirm_panel";
    // Default parts give just the message and the two buttons.
    build_confirm_box(panel, ConfirmBoxParts{});
    return static_cast<Node*>(panel);
});
