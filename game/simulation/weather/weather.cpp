/*
 * Fades weather layers in and out with tweens and adds the effects of the fog, storm and sunny
 * layers. enter makes the layer visible before its fade begins, while exit leaves the hiding to a
 * callback at the end of the tween. The plain and fog layers share the handle fade_, and the sunny
 * layer keeps a second one for its light. That light has two writers, the fades and the
 * time-of-day handler, which active_ and light_fade_ keep apart.
 */
#include "game/simulation/weather/weather.h"

#include <cmath>

#include "engine/scene/coroutine.h"
#include "engine/scene/point_light_2d.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/timer.h"
#include "game/simulation/game_system.h"

REGISTER_CLASS(Weather);
REGISTER_CLASS(FogWeather);
REGISTER_CLASS(StormWeather);
REGISTER_CLASS(SunnyWeather);

void Weather::play_noise(bool on) {
    // The scene-unique name is tried before the plain child. has_method lets any type of node
    // serve as the noise if it offers play and stop.
    Node* noise = get_node_or_null(NodePath("%noise"));
    if (!noise) noise = get_node_or_null(NodePath("noise"));
    const char* method = on ? "play" : "stop";
    if (noise && noise->has_method(method)) noise->call(method);
}

void Weather::enter() {
    show();
    Color m = get_modulate();
    m.a = 0.0;
    set_modulate(m);
    // A fade-out still running would end by calling hide on the layer that has just been shown
    // again, so it is stopped first.
    if (fade_) fade_->kill();
    fade_ = create_tween(this);
    fade_->tween_property(this, "modulate:a", 1.0, FADE_TIME);
    play_noise(true);
}

void Weather::exit() {
    Color m = get_modulate();
    m.a = 1.0;
    set_modulate(m);
    if (fade_) fade_->kill();
    fade_ = create_tween(this);
    fade_->tween_property(this, "modulate:a", 0.0, FADE_TIME);
    fade_->tween_callback(Callable(this, "hide"));
    play_noise(false);
}

void Weather::bind_members(ClassBinder& b) {
    b.method("enter", &Weather::enter);
    b.method("exit", &Weather::exit);
    // The exit fades call hide by name through a Callable, so it has to be bound.
    b.method("hide", &Weather::hide);
}

void FogWeather::enter() {
    show();
    Node* fog = get_node_or_null(NodePath("Fog"));
    if (!fog) return;
    fog->set("alpha", 0.0);
    if (fade_) fade_->kill();
    fade_ = create_tween(this);
    fade_->tween_property(fog, "alpha", 1.0, FADE_TIME);
}

void FogWeather::exit() {
    Node* fog = get_node_or_null(NodePath("Fog"));
    if (fade_) fade_->kill();
    // The tween is made even without a fog child, because its callback is what hides the layer; in
    // that case no fade comes before it.
    fade_ = create_tween(this);
    if (fog) {
        fog->set("alpha", 1.0);
        fade_->tween_property(fog, "alpha", 0.0, FADE_TIME);
    }
    fade_->tween_callback(Callable(this, "hide"));
}

void StormWeather::_ready() {
    if (auto* timer = get_node_as<Timer>(NodePath("LightningTimer")))
        timer->connect("timeout", Callable(this, "flash"));
}

void StormWeather::flash() {
    auto* light = get_node_as<PointLight2D>(NodePath("Lightning"));
    SceneTree* tree = get_tree();
    if (!light || !tree) return;
    Ref<Tween> t = create_tween(tree->get_root());
    // The steps run one after another: up to 0.8 and back to 0, twice, at 0.1 s each, so the whole
    // animation takes 0.4 s.
    for (double e : {FLASH_ENERGY, 0.0, FLASH_ENERGY, 0.0}) t->tween_property(light, "energy", e, FLASH_STEP);
}

void StormWeather::bind_members(ClassBinder& b) { b.method("flash", &StormWeather::flash); }

void SunnyWeather::_ready() { start_task(this, connect_later()); }

Task SunnyWeather::connect_later() {
    co_await next_frame();
    GameSystem* gs = GameSystem::get();
    if (Node* ws = gs ? gs->weather_system.get() : nullptr)
        ws->connect("on_current_time_changed", Callable(this, "on_current_time_changed"));
}

void SunnyWeather::on_current_time_changed(double fraction) {
    // Stored even while another weather shows, so that enter knows which strength to fade towards.
    // With the maximum at 0.2, fraction 0.25 gives 0.2 x 0.707 = 0.141 and fraction 0.5 gives the
    // full 0.2.
    sun_light_energy = max_sun_energy * std::sin(M_PI * fraction);
    // A running fade owns the light's energy; writing it here as well would make the light jump.
    // The first time step after the fade sets the current value.
    if (!active_ || (light_fade_ && light_fade_->is_valid())) return;
    if (auto* light = get_node_as<PointLight2D>(NodePath("SunLight"))) light->energy = sun_light_energy;
}

void SunnyWeather::enter() {
    Weather::enter();
    active_ = true;
    auto* light = get_node_as<PointLight2D>(NodePath("SunLight"));
    if (!light) return;
    light->energy = 0.0;
    if (light_fade_) light_fade_->kill();
    light_fade_ = create_tween(this);
    light_fade_->tween_property(light, "energy", sun_light_energy, FADE_TIME);
}

void SunnyWeather::exit() {
    Weather::exit();
    // Cleared so that later time steps do not light the sun again after it has faded out.
    active_ = false;
    auto* light = get_node_as<PointLight2D>(NodePath("SunLight"));
    if (!light) return;
    if (light_fade_) light_fade_->kill();
    light_fade_ = create_tween(this);
    light_fade_->tween_property(light, "energy", 0.0, FADE_TIME);
}

void SunnyWeather::bind_members(ClassBinder& b) {
    b.property("sun_light_energy", &SunnyWeather::sun_light_energy);
    b.property("max_sun_energy", &SunnyWeather::max_sun_energy);
    b.method("on_current_time_changed", &SunnyWeather::on_current_time_changed);
}
