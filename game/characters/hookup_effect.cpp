/*
 * Advances one wrapped clock and derives the place, size and opacity of all three hearts from it,
 * so no heart has state of its own.
 */
#include "game/characters/hookup_effect.h"

#include <cmath>

#include "engine/render/renderer.h"
#include "engine/scene/scene_registry.h"
#include "game/characters/player.h"
#include "game/characters/player_skeleton.h"

REGISTER_CLASS(HookupEffect);

void HookupEffect::_process(double delta) {
    // Wrapping after three whole cycles leaves the phase below unbroken, since only the fraction
    // of time_ / CYCLE counts.
    time_ = std::fmod(time_ + delta, CYCLE * 3);
    queue_redraw();
}

void HookupEffect::_draw(Renderer& r) {
    // Three hearts a third of a cycle apart, each rising 50 px while it fades.
    for (int i = 0; i < 3; ++i) {
        // At time_ 0.8 the hearts stand at t = 0.5, 0.83 and 0.17. The jump from 1 back to 0 is
        // unseen because alpha is 0 there.
        const double t = std::fmod(time_ / CYCLE + i / 3.0, 1.0);
        const Vector2 at(std::sin((t + i) * 6.0) * 10.0 + (i - 1) * 14.0, -t * 50.0);
        PlayerSkeleton::paint_heart(r, at, 1.4 - 0.4 * t, Color(0.91, 0.33, 0.45, 1.0 - t));
    }
}

REGISTER_SCENE(Player::HOOKUP_EFFECT_SCENE, false, [] {
    auto* effect = new HookupEffect();
    effect->set_name("hookup_effect");
    return static_cast<Node*>(effect);
});
