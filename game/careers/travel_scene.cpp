#include "game/careers/travel_scene.h"

#include "engine/audio/audio_stream.h"
#include "engine/audio/audio_stream_player_2d.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/sprite_2d.h"
#include "game/characters/npc_data.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/cached_record.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(TravelScene);

void TravelScene::_ready() {
    ScaledOWScene::_ready();
    spawn_companion();
}

void TravelScene::change_background(const String& path) {
    if (path.empty()) return;
    auto* background = get_node_as<Sprite2D>(NodePath("Background"));
    if (!background) {
        background = create_child<Sprite2D>("Background");
        background->set_z_index(-10);
        move_child(background, 0);
    }
    background->set_texture_path(path);
}

void TravelScene::play_bgm(const String& path) {
    auto* player = get_node_as<AudioStreamPlayer2D>(NodePath("WorldSound"));
    if (!player) {
        player = create_child<AudioStreamPlayer2D>("WorldSound");
        player->set_bus("Music");
    }
    Ref<AudioStream> stream = ResourceLoader::load_as<AudioStream>(path);
    if (stream.is_null()) {
        Logger::warn("[TravelScene] no sound at %s", path);
        return;
    }
    player->set_stream(stream);
    player->play();
}

void TravelScene::spawn_companion() {
    GameSystem* gs = GameSystem::get();
    if (!gs || gs->current_companion.empty()) return;
    Ref<NPCData> npc = cached_record<NPCData>(gs->current_companion);
    const String scene = npc.is_valid() ? npc->npc_scene : String();
    Node* points = get_node_or_null(NodePath("npc_spawn_points"));
    Node2D* point =
        points && points->get_children().size() >= 3 ? dynamic_cast<Node2D*>(points->get_children()[2]) : nullptr;
    if (scene.empty() || !point || !SceneRegistry::exists(scene)) return;
    Node* body = SceneRegistry::instantiate(scene);
    if (!body) return;
    point->add_child(body);
    companion_ = WeakRef<Node>(body);
    if (Node* sm = body->get_node_or_null(NodePath("npc_state_machine_1")); sm && sm->has_method("change_state"))
        sm->call("change_state", Array{"npc_travel"});
}

void TravelScene::bind_members(ClassBinder& b) {
    b.method("change_background", &TravelScene::change_background);
    b.method("play_bgm", &TravelScene::play_bgm);
}
