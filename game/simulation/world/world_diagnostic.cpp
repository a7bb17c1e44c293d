// Diagnostic views of the world at a set hour, weather and zoom, for screenshots:
//   lifesim --scene res://diagnostics/world_night_rain_room --screenshot out.png --quit-after-frames 60
#include "engine/scene/coroutine.h"
#include "engine/scene/scene_registry.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_logic_scene.h"
#include "game/simulation/game_system.h"
#include "game/simulation/weather/moon_sun.h"
#include "game/simulation/weather/weather_state_machine.h"
#include "game/simulation/weather/weather_system.h"
#include "game/simulation/world/touch_camera_controller.h"
#include "game/simulation/world/world_scene.h"

namespace {

struct View {
    const char* name;
    double hour;
    const char* weather;
    double zoom;
    Vector2 focus;  // camera offset
};

// Zoomed out shows the house and street; zoomed in looks into the living room.
const View VIEWS[] = {
    {"world_noon_sun_out", 12, "sunny", 0.6, {0, -40}},      {"world_noon_sun_room", 12, "sunny", 1.8, {-190, 160}},
    {"world_night_sun_out", 22, "sunny", 0.6, {0, -40}},     {"world_night_room", 22, "cloudy", 1.8, {-190, 160}},
    {"world_noon_rain_out", 12, "rainy", 0.6, {0, -40}},     {"world_evening_rain_room", 19, "rainy", 1.8, {-190, 160}},
    {"world_dusk_storm_out", 17.5, "stormy", 0.6, {0, -40}}, {"world_morning_fog_out", 7, "foggy", 0.6, {0, -40}},
};

// Waits for the world to finish starting, then sets the clock, the weather and the camera.
class WorldDiagnostic : public Node {
    OBJ_CLASS(WorldDiagnostic, Node)

public:
    View view{};

    void _ready() override { start_task(this, arrange()); }

private:
    Task arrange() {
        co_await seconds(0.2);  // the weather machine enters its first weather after 0.1 s
        GameSystem* gs = GameSystem::get();
        if (!gs) co_return;
        auto* weather = dynamic_cast<WeatherSystem*>(gs->weather_system.get());
        if (WeatherStateMachine* m = weather ? weather->weather_state_machine.get() : nullptr)
            m->change_state(view.weather);
        double t = view.hour * 15.0;
        if (GameLogic* logic = gs->game_logic.get()) {
            logic->set_last_update_time(t);
            logic->emit("on_load_last_update_time", t);
        }
        auto* cam = get_node_as<TouchCameraController>(NodePath("WorldScene/CameraGroup/main_scene_cam"));
        if (cam) {
            cam->set_zoom({view.zoom, view.zoom});
            cam->set_offset(view.focus);
            cam->clamp_offset();
        }
    }
};
REGISTER_CLASS(WorldDiagnostic);

const bool registered [[maybe_unused]] = [] {
    for (const View& v : VIEWS)
        SceneRegistry::register_scene(String("res://diagnostics/") + v.name, [&v]() -> Node* {
            auto* root = new WorldDiagnostic();
            root->set_name("World");
            root->view = v;
            if (Node* logic = SceneRegistry::instantiate(GAME_LOGIC_SCENE)) root->add_child(logic);
            if (Node* world = SceneRegistry::instantiate(WORLD_SCENE)) root->add_child(world);
            return root;
        });
    return true;
}();

}  // namespace
