/*
 * Attaches a small child node to a button and plays its sounds on the button's signals.
 * give_default builds the child and _ready connects it to its parent, while of finds it again by
 * its fixed name.
 */
#include "game/simulation/sound/button_sfx_component.h"

#include "engine/scene/resource_loader.h"
#include "engine/ui/button.h"
#include "game/simulation/services/sound_manager.h"

REGISTER_CLASS(ButtonSFXComponent);

// Goes by node name, so a component placed under another name is not found and give_default would
// add a second one.
ButtonSFXComponent* ButtonSFXComponent::of(const Node* button) {
    return button ? dynamic_cast<ButtonSFXComponent*>(button->get_node_or_null(NodePath(NAME))) : nullptr;
}

// Leaves a button that already has a component alone, so sounds chosen in a scene win over the
// defaults.
void ButtonSFXComponent::give_default(Node* node) {
    auto* button = dynamic_cast<BaseButton*>(node);
    if (!button || of(button)) return;
    if (auto* plain = dynamic_cast<Button*>(button); plain && plain->is_flat()) return;
    auto* sounds = new ButtonSFXComponent();
    sounds->set_name(NAME);
    sounds->click_sfx = ResourceLoader::load_as<AudioStream>(DEFAULT_CLICK);
    sounds->hover_sfx = ResourceLoader::load_as<AudioStream>(DEFAULT_HOVER);
    button->add_child(sounds);
}

// The handlers read the sound fields and look up SoundManager when the event fires, so a sound
// replaced later is used from then on.
void ButtonSFXComponent::_ready() {
    auto* button = dynamic_cast<BaseButton*>(get_parent());
    if (!button) return;
    button->connect("mouse_entered", Callable(
                                         [this](const Array&) {
                                             if (SoundManager* sounds = SoundManager::get())
                                                 sounds->play_sfx(hover_sfx);
                                         },
                                         this));
    button->connect("pressed", Callable(
                                   [this](const Array&) {
                                       if (SoundManager* sounds = SoundManager::get())
                                           sounds->play_sfx(click_sfx, true);
                                   },
                                   this));
}

void ButtonSFXComponent::bind_members(ClassBinder& b) {
    b.property("click_sfx", &ButtonSFXComponent::click_sfx);
    b.property("hover_sfx", &ButtonSFXComponent::hover_sfx);
}
