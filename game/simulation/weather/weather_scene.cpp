/*
 * Builds the node tree of the weather system in code from a JSON table. build_weather_system adds
 * the sunlight with its tint, the state machine and a parent for the layers, then gives each named
 * row a visual layer and a state, and adds the timer last. A layer hangs under "Layers" and its
 * state under the machine, joined only by a weak reference. The child names given here must match
 * the paths that the weather classes look up, since those classes quietly do without a child they
 * cannot find.
 */
#include "game/simulation/weather/weather_scene.h"

#include <cmath>

#include "engine/core/paths.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/timer.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/utils/file_utils.h"
#include "game/simulation/weather/sun_light_change.h"
#include "game/simulation/weather/weather.h"
#include "game/simulation/weather/weather_state.h"
#include "game/simulation/weather/weather_state_machine.h"
#include "game/simulation/weather/weather_system.h"
#include "game/simulation/world/scenery.h"

namespace {

// Draw order of the weather layers above the world.
constexpr int LAYER_Z = 40;

// A fog sheet whose strength is the "alpha" its layer fades.
class FogSheet : public Node2D {
    OBJ_CLASS(FogSheet, Node2D)

public:
    Rect2 area;
    double alpha = 0.0;
    void _draw(Renderer& r) override {
        // Thicker towards the ground, in many thin bands so that it has no hard edges.
        constexpr int BANDS = 40;
        for (int i = 0; i < BANDS; ++i) {
            // Band 0 starts 30% down the area with 0.1 of alpha; band 20 has t = 0.5 and starts
            // 65% down with 0.3 of alpha.
            double t = double(i) / BANDS;
            double y = area.position.y + area.size.y * (0.3 + 0.7 * t);
            // The extra unit of height makes neighbouring bands overlap, so that rounding leaves
            // no gaps between them.
            r.draw_rect(Rect2(area.position.x, y, area.size.x, area.size.y * 0.7 / BANDS + 1),
                        Color(0.93, 0.94, 0.96, alpha * (0.1 + 0.4 * t)));
        }
        // A thin veil over the whole area, which also covers the top 30% that the bands leave
        // clear.
        r.draw_rect(area, Color(0.9, 0.92, 0.95, alpha * 0.2));
    }
    // FogWeather sets and tweens alpha by name, so it must be bound as a property.
    static void bind_members(ClassBinder& b) { b.property("alpha", &FogSheet::alpha); }
};
REGISTER_CLASS(FogSheet);

// Soft cloud puffs across the sky: count clouds of a colour.
Scenery* clouds(const Rect2& area, int count, const Color& c, double scale) {
    auto* s = new Scenery();
    s->set_name("Clouds");
    for (int i = 0; i < count; ++i) {
        // Fixed multiples scatter the clouds the same way at each build. Cloud 0 has u = 0.13 and
        // v = 0.29, so it sits 13% across the area and 360 + 87 = 447 units below its top. At
        // scale 0.9 its k is 0.9 x 0.945 = 0.85; a larger v means a lower and bigger cloud.
        double u = std::fmod(0.13 + i * 0.6180339887, 1.0), v = std::fmod(0.29 + i * 0.7548776662, 1.0);
        Vector2 p(area.position.x + u * area.size.x, area.position.y + 360 + v * 300);
        double k = scale * (0.8 + 0.5 * v);
        s->circle(p, 48 * k, c).circle(p + Vector2(55, 12) * k, 40 * k, c).circle(p + Vector2(-55, 14) * k, 36 * k, c);
        // The bar fills the dips between the three circles along the bottom of the puff.
        s->rect(Rect2(p.x - 80 * k, p.y + 5 * k, 160 * k, 40 * k), c);
    }
    return s;
}

// A light of the layer, dark until the layer turns it up.
PointLight2D* add_light(Node* layer, const char* name, const Color& color, double radius, Vector2 at) {
    auto* light = new PointLight2D();
    light->set_name(name);
    light->color = color;
    light->radius = radius;
    light->energy = 0.0;
    light->set_position(at);
    layer->add_child(light);
    return light;
}

// Clouds over the area under a tint of the whole area.
void add_overcast(Node* layer, const Rect2& area, int clouds_count, const Color& cloud, double scale,
                  const Color& tint) {
    // The order matters: the tint is added second so that it lies over the clouds.
    layer->add_child(clouds(area, clouds_count, cloud, scale));
    // rect returns a reference to the Scenery it was called on, so taking the address gives the
    // new node itself.
    layer->add_child(&(new Scenery())->rect(area, tint));
}

// Makes the layer for one kind of weather and gives it its name and draw order. An unknown kind is
// logged and still yields a plain layer without a picture, so the caller gets a layer it can add
// and link without a null check.
Weather* make_layer(const String& kind, const Rect2& area) {
    Weather* w = nullptr;
    if (kind == "sunny") {
        auto* sunny = new SunnyWeather();
        sunny->add_child(clouds(area, 4, Color(1, 1, 1, 0.85), 0.9));
        add_light(sunny, "SunLight", Color(1.0, 0.86, 0.55, 1.0), 1300, area.center() - Vector2(0, 350));
        w = sunny;
    } else if (kind == "cloudy") {
        w = new Weather();
        add_overcast(w, area, 9, Color(0.86, 0.88, 0.92, 0.95), 1.2, Color(0.6, 0.64, 0.7, 0.12));
    } else if (kind == "rainy") {
        w = new Weather();
        add_overcast(w, area, 14, Color(0.55, 0.6, 0.68, 0.97), 1.4, Color(0.38, 0.44, 0.54, 0.42));
    } else if (kind == "stormy") {
        auto* storm = new StormWeather();
        add_overcast(storm, area, 12, Color(0.36, 0.38, 0.46, 0.97), 1.4, Color(0.2, 0.22, 0.32, 0.38));
        add_light(storm, "Lightning", Color(0.92, 0.95, 1.0, 1.0), 1400, area.center() - Vector2(0, 250));
        auto* timer = new Timer();
        timer->set_name("LightningTimer");
        timer->set_wait_time(4.5);
        timer->set_autostart(true);
        storm->add_child(timer);
        w = storm;
    } else if (kind == "foggy") {
        auto* fog = new FogWeather();
        auto* sheet = new FogSheet();
        sheet->set_name("Fog");
        sheet->area = area;
        fog->add_child(sheet);
        w = fog;
    } else {
        Logger::warn("[weather] 未知的天气图层: " + kind);
        w = new Weather();
    }
    w->set_name(kind + "_layer");
    w->set_z_index(LAYER_Z);
    return w;
}

}  // namespace

WeatherSystem* build_weather_system(const Rect2& area) {
    auto* system = new WeatherSystem();
    system->set_name("WeatherSystem");

    auto* sun = new SunLightChange();
    sun->set_name("SunLightChange");
    // WeatherSystem asks for the unique name first and then for the plain child path, so this node
    // should stay a direct child of the system.
    sun->set_unique_name_in_owner(true);
    auto* sun_light = new PointLight2D();
    sun_light->set_name("SunLight");
    // A faint warm wash over the whole world by day.
    sun_light->color = Color(1.0, 0.92, 0.7, 0.12);
    sun_light->radius = 1500;
    sun_light->set_position(area.center() - Vector2(0, 300));
    // One below the weather layers, so that their clouds and tints are drawn over this light.
    sun_light->set_z_index(LAYER_Z - 1);
    sun->add_child(sun_light);
    auto* tint = new CanvasModulate();
    tint->set_name("Daylight");
    sun->add_child(tint);
    system->add_child(sun);

    auto* machine = new WeatherStateMachine();
    machine->set_name("WeatherStateMachine");
    system->add_child(machine);
    auto* layers = new Node2D();
    layers->set_name("Layers");
    system->add_child(layers);

    Variant table = FileUtils::read_json(WEATHER_TABLE);
    Array rows = table.as_dict().get("weathers", Array()).as_array();
    // Building goes on after this error: the machine then has no states and no initial state,
    // while the sunlight still works.
    if (rows.empty()) Logger::error(String("[weather] 天气表为空或无法读取: ") + WEATHER_TABLE);
    String initial = table.as_dict().get("initial", "").as_string();
    for (const Variant& row : rows) {
        Dictionary d = row.as_dict();
        String name = d.get("name", "").as_string();
        if (name.empty()) {
            Logger::warn("[weather] 天气表中有一行缺少 name，已跳过");
            continue;
        }
        // A row without "layer" uses its own name as the kind. A weather with another name can
        // borrow a look, for example by giving "rainy" as its layer.
        Weather* layer = make_layer(d.get("layer", name).as_string(), area);
        layers->add_child(layer);
        auto* state = new WeatherState();
        state->set_name(name);
        // A missing duration or chance reads as 0. Such a weather asks for a successor at its
        // first step of positive length, or adds no weight to the draw.
        state->weather_duration = d.get("duration", 0).to_float();
        state->weather_chance = d.get("chance", 0).to_float();
        state->weather_scene = WeakRef<Weather>(layer);
        machine->add_child(state);
        // The first usable row serves as a fallback until the row named by "initial" replaces it.
        // With rows cloudy and sunny and initial "sunny", cloudy is set first and sunny then takes
        // over; if no row matches, cloudy stays.
        if (name == initial || !machine->initial_state.get()) machine->initial_state = WeakRef<State>(state);
    }

    auto* timer = new Timer();
    timer->set_name("WeatherTimer");
    timer->set_wait_time(1.0);
    // The timer is neither started nor set to start by itself here; update_weather reads its wait
    // time as the length of one step.
    system->add_child(timer);
    return system;
}
