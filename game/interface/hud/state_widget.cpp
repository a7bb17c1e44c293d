/*
 * Shows the player's current state and counts down the time left in it. The state machine's signal
 * brings the icon and name, callers of update_countdown set the time, and the timer lowers it
 * between those calls. Both time paths go through update_countdown, which keeps time_left_ and the
 * label in agreement.
 */
#include "game/interface/hud/state_widget.h"

#include "engine/render/texture.h"
#include "engine/scene/timer.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "game/characters/player.h"
#include "game/characters/player_state_machine.h"
#include "game/simulation/utils/time_format_utils.h"

void StateWidget::_ready() {
    if (auto* timer = dynamic_cast<Timer*>(find_child("CountdownTimer")))
        timer->connect("timeout", Callable(this, "counting_down"));
    // Hides the countdown label until a time above 0 arrives.
    update_countdown(0.0);
    start_task(this, subscribe());
}

Task StateWidget::subscribe() {
    co_await next_frame();
    Player* player = Player::current();
    PlayerStateMachine* sm = player ? player->character_sm() : nullptr;
    if (!sm) co_return;
    sm->connect("on_change_state1", Callable(this, "on_change_state1"));
    // Shows the state already running, which would otherwise stay blank until the next change.
    on_change_state1(sm->get_current_state());
}

void StateWidget::on_change_state1(Object* state) {
    if (!state) return;
    // A field that is not a string reads as empty, and an empty icon or name leaves the previous
    // one on display.
    auto text = [state](const char* field) {
        const Variant v = state->get(field);
        return v.is_string() ? v.as_string() : String();
    };
    const String icon = text("state_icon"), name = text("display_name");
    if (auto* pic = dynamic_cast<TextureRect*>(find_child("StateIcon")); pic && !icon.empty())
        pic->set_texture(TextureCache::load(icon));
    if (auto* label = dynamic_cast<Label*>(find_child("StateLabel")); label && !name.empty()) label->set_text(name);
}

void StateWidget::update_countdown(double time_left) {
    time_left_ = time_left;
    auto* label = dynamic_cast<Label*>(find_child("CountdownLabel"));
    if (!label) return;
    label->set_visible(time_left > 0);
    if (time_left > 0) label->set_text(TimeFormatUtils::convert_to_countdown(time_left));
}

void StateWidget::counting_down() {
    // From 2.5 the steps give 1.5, 0.5 and -0.5; the last hides the label, and the guard then
    // stops further steps.
    if (time_left_ > 0) update_countdown(time_left_ - 1.0);
}

void StateWidget::bind_members(ClassBinder& b) {
    b.property("state_img_dict", &StateWidget::state_img_dict);
    b.method("on_change_state1", &StateWidget::on_change_state1);
    b.method("update_countdown", &StateWidget::update_countdown);
    b.method("counting_down", &StateWidget::counting_down);
}

REGISTER_CLASS(StateWidget);
