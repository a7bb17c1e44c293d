/*
 * Dresses the outside scene of a trip. When the scene is ready, the base scene is set up and the
 * current companion is placed at its spawn point, while picture and music wait for a caller to
 * pass their paths. A missing node or an unloadable sound ends that step with a warning.
 */
#include "game/careers/travel_scene.h"

#include "engine/audio/audio_stream.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/sprite_2d.h"
#include "game/characters/npc_data.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/cached_record.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/sound/world_sound.h"

REGISTER_CLASS(TravelScene);

void TravelScene::_ready() {
    ScaledOWScene::_ready();
    spawn_companion();
}

void TravelScene::change_background(const String& path) {
    if (path.empty()) return;
    auto* background = get_node_as<Sprite2D>(NodePath("background"));
    if (!background) {
        Logger::warn("[TravelScene] %s has no background sprite", get_name());
        return;
    }
    background->set_texture_path(path);
}

void TravelScene::play_bgm(const String& path) {
    auto* sound = get_node_as<AudioStreamPlayer2D>(NodePath("house_sound"));
    Ref<AudioStream> stream = ResourceLoader::load_as<AudioStream>(path);
    // Both are checked before the player is touched, so a path that loads no stream leaves the
    // current music alone.
    if (!sound || stream.is_null()) {
        Logger::warn("[TravelScene] cannot play %s", path);
        return;
    }
    sound->set_stream(stream);
    sound->play();
}

void TravelScene::spawn_companion() {
    GameSystem* gs = GameSystem::get();
    if (!gs || gs->current_companion.empty()) return;
    Ref<NPCData> npc = cached_record<NPCData>(gs->current_companion);
    // A companion without a record gets an empty scene name, which the check below catches too.
    const String scene = npc.is_valid() ? npc->npc_scene : String();
    Node* point = get_node_or_null(NodePath("npc_spawn_point3"));
    if (scene.empty() || !point || !SceneRegistry::exists(scene)) {
        Logger::warn("[TravelScene] companion %s cannot stand in %s", gs->current_companion, get_name());
        return;
    }
    Node* body = SceneRegistry::instantiate(scene);
    if (!body) return;
    // The body is placed under the point before its state changes; without that node or method it
    // keeps its starting state.
    point->add_child(body);
    companion_ = WeakRef<Node>(body);
    if (Node* sm = body->get_node_or_null(NodePath("npc_state_machine_1")); sm && sm->has_method("change_state"))
        sm->call("change_state", Array{"npc_travel"});
}

void TravelScene::bind_members(ClassBinder& b) {
    b.method("change_background", &TravelScene::change_background);
    b.method("play_bgm", &TravelScene::play_bgm);
}
