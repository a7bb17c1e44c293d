/*
 * Routes the presses of many buttons to one shared player. _ready builds the player, then
 * install_button_sfx walks both lists and connect_button removes each button's own sound component
 * before connecting the press.
 */
#include "game/simulation/sound/install_sound.h"

#include "engine/audio/audio_stream_player.h"
#include "engine/core/print.h"
#include "engine/ui/base_button.h"
#include "game/simulation/sound/button_sfx_component.h"

REGISTER_CLASS(InstallSound);

// An empty path is reported in debug builds only; the player is still created, without a stream,
// and the buttons are still connected.
void InstallSound::_ready() {
    if (click_sfx_res.empty()) {
#ifdef LIFESIM_DEBUG_BUILD
        print_error(String("Assertion failed: ") + MISSING_PATH_MESSAGE);
#endif
    }
    auto* player = create_child<AudioStreamPlayer>("ClickSFXPlayer");
    player->set_bus("SFX");
    if (!click_sfx_res.empty()) player->set_stream(ResourceLoader::load_as<AudioStream>(click_sfx_res));
    install_button_sfx();
}

AudioStreamPlayer* InstallSound::get_player() const { return get_node_as<AudioStreamPlayer>("ClickSFXPlayer"); }

// Accepts a node, a string or a node path, and gives null for anything else, which both callers
// tolerate.
Node* InstallSound::resolve(const Variant& entry) const {
    if (Node* n = variant_as<Node>(entry)) return n;
    if (entry.is_string() || entry.get_type() == Variant::NODE_PATH)
        return get_node_or_null(NodePath(entry.to_string()));
    return nullptr;
}

// The cast also filters out null, so unresolved entries and children that are not buttons are
// skipped silently.
void InstallSound::connect_button(Node* node) {
    if (!dynamic_cast<BaseButton*>(node)) return;
    // The installed click is the button's only sound.
    if (ButtonSFXComponent* own = ButtonSFXComponent::of(node)) own->queue_free();
    node->connect("pressed", Callable([this](const Array&) { play_click_sfx(); }, this));
}

// Covers direct children only, not buttons nested deeper. It walks a copy of the child list, so
// the loop does not depend on the parent's list staying unchanged.
void InstallSound::install_button_sfx() {
    for (const Variant& entry : parent_node_list)
        if (Node* parent = resolve(entry))
            for (Node* child : std::vector<Node*>(parent->get_children())) connect_button(child);
    for (const Variant& entry : self_node_list) connect_button(resolve(entry));
}

void InstallSound::play_click_sfx() {
    if (AudioStreamPlayer* player = get_player()) player->play();
}

void InstallSound::bind_members(ClassBinder& b) {
    b.property("parent_node_list", &InstallSound::parent_node_list);
    b.property("self_node_list", &InstallSound::self_node_list);
    b.property("click_sfx_res", &InstallSound::click_sfx_res);
    b.method("install_button_sfx", &InstallSound::install_button_sfx);
    b.method("play_click_sfx", &InstallSound::play_click_sfx);
}
