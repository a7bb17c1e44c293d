/*
 * Shows the player's gold and plays a gain or loss effect with each update, starting one frame
 * after the node is ready.
 */
#include "game/interface/hud/hud_gold.h"

#include "engine/scene/animated_sprite_2d.h"
#include "engine/ui/label.h"
#include "game/characters/player.h"

void HudGold::_ready() { start_task(this, subscribe()); }

Task HudGold::subscribe() {
    co_await next_frame();
    Player* player = Player::current();
    if (!player) co_return;
    player->connect("update_current_gold_ui", Callable(this, "update_gold"));
    // The first draw passes true, so the gain animations also play at the start.
    update_gold(player->current_gold(), true);
}

void HudGold::update_gold(int64_t amount, bool increased) {
    if (auto* label = dynamic_cast<Label*>(find_child("GoldLabel"))) label->set_text(format("%d", amount));
    // Names and animations are matched by index; a missing sprite is skipped.
    for (int i = 0; i < 2; ++i)
        if (auto* effect = dynamic_cast<AnimatedSprite2D*>(find_child(EFFECT_NAMES[i]))) {
            effect->show();
            effect->play(increased ? GAIN_ANIMATIONS[i] : LOSE_ANIMATIONS[i]);
        }
}

void HudGold::bind_members(ClassBinder& b) { b.method("update_gold", &HudGold::update_gold); }

REGISTER_CLASS(HudGold);
