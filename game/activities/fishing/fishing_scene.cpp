// The fishing scene "scene/fishing/fishing_ui" ("FishingUI"), added by every world root: the
// fishing manager with its settings and the interface layer that takes the bar and the panels.
#include "engine/audio/audio_stream.h"
#include "engine/scene/canvas_layer.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_registry.h"
#include "game/activities/fishing/fishing_result_ui.h"
#include "game/activities/fishing/qte_bar.h"
#include "game/activities/fishing_manager.h"

namespace {

// Above the main interface, below message boxes and toasts.
constexpr int UI_LAYER = 11;

Ref<AudioStream> sound(const char* path) { return ResourceLoader::load_as<AudioStream>(path); }

Node* make_fishing_ui() {
    auto* root = new Node();
    root->set_name("FishingUI");
    auto* ui = new CanvasLayer();
    ui->set_name("UI");
    ui->set_layer(UI_LAYER);
    root->add_child(ui);
    auto* manager = new FishingManager();
    manager->set_name("FishingManager");
    manager->qte_scene = FishingQTE::SCENE;
    manager->result_ui_scene = FishingResultUI::SCENE;
    manager->ui_parent_path = NodePath("../UI");
    manager->paogan_sfx = sound("resource/sound/fishing/cast.wav");
    manager->fish_bite_sfx = sound("resource/sound/fishing/bite.wav");
    manager->show_fishing_result = sound("resource/sound/fishing/result.wav");
    manager->fishing_BGM = sound("resource/sound/music/fishing.wav");
    root->add_child(manager);
    return root;
}

}  // namespace

REGISTER_SCENE(FishingManager::UI_SCENE, false, make_fishing_ui);
