/*
 * Makes ring actions, which start enabled and check their disabled flag at every run, and
 * registers the plain button scene for them.
 */
#include "game/houses/furniture_action.h"

#include "engine/scene/scene_registry.h"
#include "engine/ui/button.h"
#include "game/interface/game_theme.h"

REGISTER_CLASS(FurnitureAction);

Ref<FurnitureAction> FurnitureAction::make(const String& id, const String& text, Callable execute) {
    Ref<FurnitureAction> action = Ref<FurnitureAction>::make();
    action->id = id;
    action->text = text;
    action->execute_callable = std::move(execute);
    return action;
}

void FurnitureAction::run() const {
    // An action whose callable is not valid does nothing when run.
    if (!disabled && execute_callable.is_valid()) execute_callable.call();
}

void FurnitureAction::bind_members(ClassBinder& b) {
    b.property("id", &FurnitureAction::id);
    b.property("text", &FurnitureAction::text);
    b.property("disabled", &FurnitureAction::disabled);
    b.method("run", &FurnitureAction::run);
}

REGISTER_SCENE(FurnitureAction::BUTTON_SCENE, false, [] {
    auto* button = new Button();
    button->set_name("ActionButton");
    button->set_theme_type_variation(GameTheme::ROUND_BUTTON);
    // Clipping lets the button keep its size when a translated label is too long for it.
    button->set_clip_text(true);
    // Without focus mode, a press leaves the keyboard focus where it was.
    button->set_focus_mode(Control::FOCUS_NONE);
    return static_cast<Node*>(button);
});
