#include "game/simulation/sound/button_sfx_component.h"

#include "engine/ui/base_button.h"
#include "game/simulation/services/sound_manager.h"

REGISTER_CLASS(ButtonSFXComponent);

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
