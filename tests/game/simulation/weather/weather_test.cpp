/*
 * Runs weather changes, layers, rain, sunlight and lamps in a scene tree whose clock is moved by
 * hand. Setting the logic's last update time lengthens the current weather, may lead to a new draw
 * and moves the light. The random source is replaced by a function returning g_draw, so a test
 * decides which weather a draw gives. Fades need stepped frames instead of clock updates. The
 * fixture builds a fresh tree for each of its tests, and the last test uses a weather object
 * without any tree.
 */
#include "game/simulation/weather/weather.h"

#include <cmath>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

#include "engine/scene/scene_tree.h"
#include "engine/scene/timer.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/simulation_autoloads.h"
#include "game/simulation/weather/house_lamp.h"
#include "game/simulation/weather/moon_sun.h"
#include "game/simulation/weather/rain_layer.h"
#include "game/simulation/weather/sun_light_change.h"
#include "game/simulation/weather/weather_state.h"
#include "game/simulation/weather/weather_state_machine.h"
#include "game/simulation/weather/weather_system.h"

#include "tests/game/stopped_clock.h"

namespace {

// A point on the scale of summed chances: up to 3 means sunny, above 3 and up to 4 means rainy.
// SetUp does not reset it, so a test that relies on a draw sets it first.
double g_draw = 0.0;
// Ignores the range it is given, so g_draw has to lie within the total chance by itself.
double fixed_draw(double, double) { return g_draw; }

// A world with game logic (clock stopped), a weather system with three weathers (sunny 3,
// rainy 1, stormy 0; each lasting 10 clock units), a rain layer, a lamp and the moon.
class WeatherWorld : public ::testing::Test {
protected:
    void SetUp() override {
        tree = new SceneTree();
        register_simulation_autoloads(tree);
        gs = GameSystem::get();
        logic = stopped_game_logic();
        logic->get_node_as<Timer>("GameTimer")->set_wait_time(1.0);
        tree->get_root()->add_child(logic);
        // Set before the weather nodes, the rain and the lamp join the tree, so the logic can
        // already be found when they enter.
        gs->game_logic = WeakRef<GameLogic>(logic);

        // The whole branch is put together before it joins the tree, so its nodes enter with their
        // children, names and references in place.
        system = new WeatherSystem();
        auto* sun = new SunLightChange();
        sun->set_name("SunLightChange");
        sun_light = new PointLight2D();
        sun_light->set_name("SunLight");
        sun->add_child(sun_light);
        system->add_child(sun);
        machine = new WeatherStateMachine();
        machine->set_name("WeatherStateMachine");
        system->add_child(machine);
        // Each weather gets two nodes: a layer below the system and a state below the machine,
        // tied by a weak reference. The state's name is the weather's name used in
        // available_weathers and change_state.
        for (auto [name, chance] : {std::pair{"sunny", 3.0}, {"rainy", 1.0}, {"stormy", 0.0}}) {
            auto* layer = new Weather();
            layer->set_name(String(name) + "_layer");
            system->add_child(layer);
            auto* state = new WeatherState();
            state->set_name(name);
            state->weather_chance = chance;
            state->weather_duration = 10;
            state->weather_scene = WeakRef<Weather>(layer);
            machine->add_child(state);
            // name is a C string here, so it is converted first; a plain == would compare pointers
            // and not text.
            if (String(name) == "sunny") machine->initial_state = WeakRef<State>(state);
        }
        machine->available_weathers = Array{"sunny", "rainy", "stormy"};
        tree->get_root()->add_child(system);
        rain = new RainLayer();
        lamp = new HouseLamp();
        tree->get_root()->add_child(rain);
        tree->get_root()->add_child(lamp);
        // Installed before any frame is stepped, so no draw during the start can be random. The
        // hook is static, which is why TearDown clears it.
        WeatherStateMachine::random_range = fixed_draw;
        tree->step_frames(10);  // past the machine's 0.1 s start and every one-frame wait
    }
    void TearDown() override {
        WeatherStateMachine::random_range = nullptr;
        delete tree;
    }
    String current() const { return machine->get_current_weather_name(); }

    SceneTree* tree = nullptr;
    GameSystem* gs = nullptr;
    GameLogic* logic = nullptr;
    WeatherSystem* system = nullptr;
    WeatherStateMachine* machine = nullptr;
    PointLight2D* sun_light = nullptr;
    RainLayer* rain = nullptr;
    HouseLamp* lamp = nullptr;
};

}  // namespace

TEST_F(WeatherWorld, DrawIsWeightedAmongTheAllowedWeathersInOrder) {
    machine->available_weathers = Array{"sunny", "rainy"};
    const std::vector<std::pair<double, String>> cases = {
        {0.0, "sunny"}, {2.99, "sunny"}, {3.0, "sunny"}, {3.01, "rainy"}, {4.0, "rainy"}};
    // The draw is compared with a running total that includes its upper end: 3.0 still fits
    // sunny's 3, while 3.01 needs 3 + 1 and gives rainy.
    for (const auto& [f, name] : cases) EXPECT_EQ(machine->pick_weather(f), name) << f;
    EXPECT_DOUBLE_EQ(machine->total_chance(), 4.0);
    // Names that are no weather take no part.
    machine->available_weathers = Array{"snowy", "rainy"};
    // Only rainy counts, so the total is 1 and a draw of 0.5 falls to it even though another name
    // stands first.
    EXPECT_EQ(machine->pick_weather(0.5), "rainy");
    EXPECT_DOUBLE_EQ(machine->total_chance(), 1.0);
}

TEST_F(WeatherWorld, WeatherLastsItsDurationThenUntilAnotherIsDrawn) {
    ASSERT_EQ(current(), "sunny");
    g_draw = 1.0;  // sunny again
    // Ten steps of one unit bring the duration to exactly 10. A draw needs strictly more than
    // that, so none has happened yet.
    for (int i = 0; i < 10; ++i) logic->set_last_update_time(double(i + 1));
    auto* sunny = machine->get_current_weather();
    EXPECT_DOUBLE_EQ(sunny->current_duration, 10.0);  // not past its duration yet
    logic->set_last_update_time(11);
    EXPECT_EQ(current(), "sunny");  // drawn again: keeps running, not reset
    EXPECT_DOUBLE_EQ(sunny->current_duration, 11.0);
    g_draw = 3.5;
    // The draw at 11 kept sunny, and this update draws again: once past its duration, a weather
    // faces a draw on later updates too.
    logic->set_last_update_time(12);
    EXPECT_EQ(current(), "rainy");
    EXPECT_DOUBLE_EQ(machine->get_current_weather()->current_duration, 0.0);
    // The weather that was left is reset as well, so it starts from 0 when it returns.
    EXPECT_DOUBLE_EQ(sunny->current_duration, 0.0);

    // An empty list keeps the current weather for good.
    system->set_available_weathers(Array());
    // Thirty units are well past rainy's ten, so the duration alone would have allowed a change
    // long ago.
    for (int i = 0; i < 30; ++i) logic->set_last_update_time(13.0 + i);
    EXPECT_EQ(current(), "rainy");
}

TEST_F(WeatherWorld, RainShowsExactlyInRainyAndStormyWeather) {
    std::vector<String> announced;
    system->connect("on_update_weather", Callable([&](const Array& a) { announced.push_back(a.get(0).as_string()); }));
    g_draw = 3.5;
    // Four steps of one unit stay below the ten-unit duration, so no draw interferes with the
    // forced changes.
    double t = 0;
    for (const char* weather : {"sunny", "rainy", "stormy", "sunny"}) {
        // Stormy has chance 0 and is not reached by a draw, so the state is set directly.
        machine->change_state(weather);
        logic->set_last_update_time(++t);
        EXPECT_EQ(rain->is_visible(), String(weather) != "sunny") << weather;
        EXPECT_EQ(announced.back(), weather);
    }
    // The layers fade: the one left is hidden after its fade, the one entered shown.
    tree->step_frames(30);
    // Sunny was left and entered again with no frame in between, so its fade out must not hide it
    // in the end.
    EXPECT_TRUE(system->get_node_as<Weather>(NodePath("sunny_layer"))->is_visible());
    EXPECT_FALSE(system->get_node_as<Weather>(NodePath("stormy_layer"))->is_visible());
    EXPECT_FALSE(system->get_node_as<Weather>(NodePath("rainy_layer"))->is_visible());
}

TEST_F(WeatherWorld, SunAndLampsFollowTheTimeOfDay) {
    // clock value, sunlight, lamp on
    const std::vector<std::tuple<double, double, bool>> cases = {
        {0, 0.0, true},
        {86.4, std::sin(M_PI * 0.24), true},
        {90, std::sin(M_PI / 4), false},  // 06:00: dark
        {180, 1.0, false},
        {270, std::sin(M_PI * 0.75), false},  // 18:00: dark
        {273.6, std::sin(M_PI * 0.76), true},
        {360, 0.0, true},
        {360 + 180, 1.0, false},  // the next day's noon
    };
    for (const auto& [t, sun, lit] : cases) {
        SCOPED_TRACE(t);
        logic->set_last_update_time(t);
        // The tolerance absorbs rounding in the day fraction and the sine.
        EXPECT_NEAR(sun_light->energy, sun, 1e-9);
        // The lamp has two levels only, with no fade between them.
        EXPECT_DOUBLE_EQ(lamp->energy, lit ? 2.0 : 0.0);
    }
    lamp->set_turnon_time(0.2);  // kept within 0.5..1
    EXPECT_DOUBLE_EQ(lamp->get_turnon_time(), 0.5);
}

TEST_F(WeatherWorld, MoonAndSunAreInStepAfterALoad) {
    auto* moon = new MoonSun();
    auto* player = new AnimationPlayer();
    player->set_name("moon_sun_ani");
    Ref<Animation> anim(new Animation());
    // The animation is as long as one day, so its position equals the seconds passed in that day.
    anim->set_length(360);
    player->add_animation(MoonSun::ANIMATION, anim);
    moon->add_child(player);
    tree->get_root()->add_child(moon);
    // Loading alone must place the animation: no frame is stepped and no clock update follows
    // before the check.
    logic->load_save_data(Dictionary{{"last_update_time", 1000.0}});
    // 1000 lies in the third day: 1000 - 2 * 360 = 280.
    EXPECT_NEAR(player->get_current_animation_position(), 280.0, 1e-9);
    EXPECT_TRUE(player->is_playing());
}

TEST(SunnyWeather, LightFollowsTheDay) {
    SunnyWeather sunny;
    for (double f : {0.0, 0.25, 0.5, 1.0}) {
        sunny.on_current_time_changed(f);
        // The same half wave as the sunlight, scaled to a peak of 0.2 at noon. At 1.0 the computed
        // sine is tiny but not exactly 0, hence the tolerance.
        EXPECT_NEAR(sunny.sun_light_energy, 0.2 * std::sin(M_PI * f), 1e-12);
    }
}
