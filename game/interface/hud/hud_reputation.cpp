/*
 * Keeps the reputation label in step with the player. A coroutine started in _ready connects to
 * the player's signal, then sends the current value through the same handler, so the label need
 * not wait for a first change.
 */
#include "game/interface/hud/hud_reputation.h"

#include "engine/ui/label.h"
#include "game/characters/player.h"

void HudReputation::_ready() { start_task(this, subscribe()); }

Task HudReputation::subscribe() {
    co_await next_frame();
    Player* player = Player::current();
    if (!player) co_return;
    player->connect("update_current_reputation_ui", Callable(this, "update_reputation"));
    update_reputation(player->current_reputation());
}

void HudReputation::update_reputation(double value) {
    // The cast drops the fraction, so 12.9 shows as 12.
    if (auto* label = dynamic_cast<Label*>(find_child("ReputationLabel")))
        label->set_text(format("%d", int64_t(value)));
}

void HudReputation::bind_members(ClassBinder& b) { b.method("update_reputation", &HudReputation::update_reputation); }

REGISTER_CLASS(HudReputation);
