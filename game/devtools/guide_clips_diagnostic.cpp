// The scripted scenes the video guide's pictures are captured from (scripts/make-guide-clips):
// res://diagnostics/guide_clips/<clip>/<step>, each the main world with its new-game overlay done,
// caught at one moment of a short action: a tap walking the player, the camera zooming into the
// rooms, the bag opened from the home menu. The scene shows the saved language, so that each
// language's pictures are captured in it, and the world as a player sees it, without the
// developer tools.
#include "engine/core/translation.h"
#include "engine/input/input_router.h"
#include "engine/render/texture.h"
#include "engine/scene/canvas_layer.h"
#include "engine/scene/camera_2d.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/base_button.h"
#include "engine/ui/texture_rect.h"
#include "game/devtools/dev_tools.h"
#include "game/devtools/diagnostic_stage.h"
#include "game/items/item_manager.h"
#include "game/simulation/menu/language_button.h"
#include "game/onboarding/start_ui.h"
#include "game/simulation/services/config_utils.h"
#include "game/simulation/services/zoom_manager.h"

namespace {

// Where the tap lands on the screen: the pavement left of the house.
const Vector2 TAP_POINT(330, 640);

void show_tap(Node* world, Vector2 at) {
    auto* layer = world->create_child<CanvasLayer>("TapLayer");
    layer->set_layer(50);
    auto* marker = layer->create_child<TextureRect>("TapMarker");
    marker->set_texture(TextureCache::load("resource/guide/tap_marker"));
    marker->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    marker->set_size({64, 64});
    marker->set_position(at - Vector2(20, 4));
    marker->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
}

void press(Node* world, const char* button_name) {
    if (auto* button = dynamic_cast<BaseButton*>(world->find_child(button_name, true))) button->press();
}

// The player walks towards a tap: the tap itself (step 2) and the arrival (step 3).
Task walk(Node* world, int step) {
    co_await next_frame();
    if (step == 1) co_return;
    co_await seconds(0.5);
    if (step == 2) show_tap(world, TAP_POINT);
    InputRouter::dispatch(InputEvent::mouse_button(TAP_POINT, MOUSE_BUTTON_LEFT, true));
    InputRouter::dispatch(InputEvent::mouse_button(TAP_POINT, MOUSE_BUTTON_LEFT, false));
}

// From the street with the house closed to a room close up.
Task zoom(Node* world, int step) {
    co_await next_frame();
    co_await seconds(0.3);
    const double zoom_of_step[] = {0.45, 0.8, 1.15};
    ZoomManager* zooms = ZoomManager::get();
    if (Camera2D* cam = zooms ? zooms->main_cam.get() : nullptr) {
        const double z = zoom_of_step[step - 1];
        cam->set_zoom({z, z});
    }
}

// The home menu opened (step 2), then the bag from it (step 3), holding the welcome gifts.
Task bag(Node* world, int step) {
    co_await next_frame();
    if (ItemManager* items = ItemManager::get())
        for (const auto& [id, amount] : StartUI::gifts()) (void)items->add_item(id, amount);
    if (step == 1) co_return;
    co_await seconds(0.5);
    press(world, "home_menu_button");
    if (step == 2) co_return;
    co_await seconds(0.4);
    press(world, "menu_inventory_button");
}

struct Clip {
    const char* name;
    Task (*script)(Node*, int);
};
const Clip CLIPS[] = {{"move", walk}, {"rooms", zoom}, {"bag", bag}};
constexpr int STEPS = 3;

const bool registered [[maybe_unused]] = [] {
    for (const Clip& clip : CLIPS)
        for (int step = 1; step <= STEPS; ++step) {
            auto script = clip.script;
            SceneRegistry::register_scene(
                String("res://diagnostics/guide_clips/") + clip.name + "/" + std::to_string(step), [script, step] {
                    DevTools::set_enabled(false);
                    TranslationServer::get()->set_locale(
                        ConfigUtils::get_setting(LanguageButton::SETTINGS_SECTION, LanguageButton::SETTINGS_KEY, "zh")
                            .to_string());
                    Node* world = SceneRegistry::instantiate("World");
                    diagnostic_stage::skip_new_game(world);
                    if (world) start_task(world, script(world, step));
                    return world;
                });
        }
    return true;
}();

}  // namespace
