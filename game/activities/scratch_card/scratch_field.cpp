/*
 * Runs the reveal of one field: do_scratch starts the fade, locks the button and sets a tween that
 * emits post_scratch after the delay, and reset_scratch undoes all of it. The disabled state is
 * the lock, so presses during or after a scratch count for nothing until the reset. The signal is
 * timed by the tween, not by the end of the animation, which is why both use SCRATCH_DELAY.
 */
#include "game/activities/scratch_card/scratch_field.h"

#include "engine/scene/animation_player.h"
#include "game/interface/game_theme.h"

REGISTER_CLASS(ScratchField);

namespace {

// The cover fades away while it is scratched; "default" shows it whole.
Ref<Animation> cover_animation(bool scratch) {
    Ref<Animation> a(new Animation());
    a->set_length(scratch ? ScratchField::SCRATCH_DELAY : 0.01);
    // The path means the field itself, so its caption fades along with the cover.
    const int track = a->add_track(Animation::TYPE_VALUE, NodePath(".:modulate"));
    a->track_insert_key(track, 0.0, Color(1, 1, 1, 1));
    if (scratch) {
        // With a delay of 0.8 s the opacity is 0.45 at 0.4 s and 0 at 0.8 s.
        a->track_insert_key(track, ScratchField::SCRATCH_DELAY * 0.5, Color(1, 1, 1, 0.45));
        a->track_insert_key(track, ScratchField::SCRATCH_DELAY, Color(1, 1, 1, 0));
    }
    return a;
}

}  // namespace

ScratchField::ScratchField() {
    set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    set_text("SCRATCH_CARD_FIELD");
    set_focus_mode(FOCUS_NONE);
}

void ScratchField::_ready() {
    // A scene that brings its own AnimatedCover keeps it; it then has to hold both animation
    // names.
    if (!cover()) {
        auto* player = create_child<AnimationPlayer>("AnimatedCover");
        player->add_animation(SCRATCH_ANIMATION, cover_animation(true));
        player->add_animation(DEFAULT_ANIMATION, cover_animation(false));
    }
    connect("pressed", Callable(this, "do_scratch"));
}

AnimationPlayer* ScratchField::cover() const { return get_node_as<AnimationPlayer>(NodePath("AnimatedCover")); }

void ScratchField::play(const char* animation) {
    if (AnimationPlayer* p = cover()) p->play(animation);
}

void ScratchField::do_scratch() {
    if (is_disabled()) return;
    play(SCRATCH_ANIMATION);
    set_disabled(true);
    if (delay_.is_valid()) delay_->kill();
    delay_ = create_tween(this);
    delay_->tween_interval(SCRATCH_DELAY);
    // The field passes itself along, so one listener can serve several fields and tell them apart.
    delay_->tween_callback(Callable([this](const Array&) { emit("post_scratch", Variant(static_cast<Object*>(this))); }, this));
}

void ScratchField::reset_scratch() {
    // Cancels an announcement still on its way: a field reset 0.5 s after the press would
    // otherwise report itself scratched 0.3 s later, while covered.
    if (delay_.is_valid()) delay_->kill();
    delay_.reset();
    play(DEFAULT_ANIMATION);
    // Set directly as well, so full opacity does not depend on the player or its animation being
    // there.
    set_modulate(Color(1, 1, 1, 1));
    set_disabled(false);
}

void ScratchField::bind_members(ClassBinder& b) {
    b.method("do_scratch", &ScratchField::do_scratch);
    b.method("reset_scratch", &ScratchField::reset_scratch);
    b.signal("post_scratch");
}
