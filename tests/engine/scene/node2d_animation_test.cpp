/*
 * Builds small scene trees, plays animations in them and checks what reaches the target nodes and
 * how often the signals fire. AnimationPlayer is driven directly through advance, so each test
 * picks the exact times at which keys are crossed; AnimatedSprite2D is driven by stepping the
 * whole tree. Track paths start at the player's parent, which is why each player sits under a
 * holder node. The players must be given their animations before they can play or queue them by
 * name.
 */
#include <gtest/gtest.h>

#include "engine/scene/animated_sprite_2d.h"
#include "engine/scene/animation_player.h"
#include "engine/scene/scene_tree.h"

namespace {

// Keeps the raw pointer, so the int must stay alive while the signal can fire. Signal arguments
// are ignored, which lets one helper serve different signals.
Callable counter(int* n) {
    return Callable([n](const Array&) { ++*n; }, nullptr);
}

}  // namespace

TEST(AnimationPlayer, PropertyAndMethodTracksFinishAndLoop) {
    SceneTree tree;
    auto* holder = new Node();
    auto* panel = new Node2D();
    panel->set_name("Panel");
    panel->hide();
    auto* player = new AnimationPlayer();
    holder->add_child(panel);
    holder->add_child(player);
    tree.get_root()->add_child(holder);

    Ref<Animation> anim = Ref<Animation>::make();
    anim->set_length(0.5);
    int vis = anim->add_track(Animation::TYPE_VALUE, "Panel:visible");
    anim->track_insert_key(vis, 0.0, true);
    // The second colon reaches inside the property: only the alpha of modulate is animated, and
    // the other channels are left out of the track.
    int fade = anim->add_track(Animation::TYPE_VALUE, "Panel:modulate:a");
    anim->track_insert_key(fade, 0.0, 0.0);
    anim->track_insert_key(fade, 0.5, 1.0);
    // A method track's path names just the node; the method and its arguments come with each key.
    int calls = anim->add_track(Animation::TYPE_METHOD, "Panel");
    anim->track_insert_method_key(calls, 0.25, "set_position", Array{Vector2(7, 8)});
    player->add_animation("on_enable", anim);
    int finished = 0;
    player->connect("animation_finished", counter(&finished));

    player->play("on_enable");
    EXPECT_TRUE(panel->is_visible());  // the first frame applies at once
    // 0.1 s into a 0.5 s fade from 0 to 1 gives an alpha of 0.2. The method key at 0.25 s is still
    // ahead.
    player->advance(0.1);
    EXPECT_NEAR(panel->get_modulate().a, 0.2, 1e-9);
    EXPECT_EQ(panel->get_position(), Vector2());
    // Time goes from 0.1 to 0.3 s and so crosses the key at 0.25 s, though no step lands on it.
    player->advance(0.2);
    EXPECT_EQ(panel->get_position(), Vector2(7, 8));
    // Moved back so that a second call of set_position would show.
    panel->set_position({});
    // Overshoots the end (0.3 + 0.5 against a length of 0.5): alpha must hold its last value, not
    // run past 1.
    player->advance(0.5);
    EXPECT_DOUBLE_EQ(panel->get_modulate().a, 1.0);
    EXPECT_EQ(panel->get_position(), Vector2());  // the key does not fire twice
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(player->is_playing());

    // Looping wraps and fires the method key on every pass.
    anim->set_loop_mode(Animation::LOOP_LINEAR);
    player->play("on_enable");
    int moves = 0;
    // Ten steps make 1.0 s, two passes of 0.5 s. The key is crossed in the third and the eighth
    // step, and clearing the position after each hit lets the next one count.
    for (int i = 0; i < 10; ++i) {
        player->advance(0.1);
        if (panel->get_position() == Vector2(7, 8)) {
            ++moves;
            panel->set_position({});
        }
    }
    EXPECT_EQ(moves, 2);
    EXPECT_TRUE(player->is_playing());
    // Still 1 from the first run: wrapping around does not emit animation_finished.
    EXPECT_EQ(finished, 1);
}

TEST(AnimatedSprite2D, FramesAdvanceAndFinish) {
    SceneTree tree;
    Ref<SpriteFrames> frames = Ref<SpriteFrames>::make();
    frames->add_animation("gain_gold_effect");
    frames->set_animation_speed("gain_gold_effect", 10.0);
    frames->set_animation_loop("gain_gold_effect", false);
    // Null textures will do, since only frame numbers and signals are checked.
    for (int i = 0; i < 3; ++i) frames->add_frame("gain_gold_effect", Ref<Texture>());
    auto* sprite = new AnimatedSprite2D();
    sprite->set_sprite_frames(frames);
    tree.get_root()->add_child(sprite);
    int finished = 0, changed = 0;
    sprite->connect("animation_finished", counter(&finished));
    sprite->connect("frame_changed", counter(&changed));

    sprite->play("gain_gold_effect");
    tree.step_frames(5, 0.05);  // 0.25 s at 10 frames a second
    EXPECT_EQ(sprite->get_frame(), 2);
    EXPECT_TRUE(sprite->is_playing());
    // 0.4 s in total, past the 0.3 s that three frames last. The sprite stops on its last frame,
    // and frame_changed has fired for 0 to 1 and 1 to 2 only.
    tree.step_frames(3, 0.05);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(changed, 2);
    EXPECT_FALSE(sprite->is_playing());
    EXPECT_EQ(sprite->get_frame(), 2);

    sprite->play("no_such_animation");  // refused, logged
    EXPECT_FALSE(sprite->is_playing());
    sprite->play_backwards("gain_gold_effect");
    tree.step_frames(7, 0.05);  // three frames back, then the end
    EXPECT_EQ(sprite->get_frame(), 0);
    EXPECT_EQ(finished, 2);
}

TEST(AnimationPlayer, AKeyOnTheLastFrameThatPlaysTheNextAnimationKeepsItPlaying) {
    SceneTree tree;
    auto* holder = new Node2D();
    auto* player = new AnimationPlayer();
    player->set_name("Player");
    holder->add_child(player);
    tree.get_root()->add_child(holder);
    Ref<Animation> away = Ref<Animation>::make(), back = Ref<Animation>::make();
    away->set_length(0.2);
    back->set_length(0.2);
    const int move = back->add_track(Animation::TYPE_VALUE, ".:position");
    back->track_insert_key(move, 0.0, Vector2(0, 0));
    back->track_insert_key(move, 0.2, Vector2(10, 0));
    player->add_animation("away", away);
    player->add_animation("back", back);
    // Seen from the holder, "Player" is the player itself, so this key calls play on the player
    // that is being advanced at that moment.
    const int call = away->add_track(Animation::TYPE_METHOD, "Player");
    away->track_insert_method_key(call, 0.2, "play", Array{"back"});
    int finished = 0;
    player->connect("animation_finished", counter(&finished));

    player->play("away");
    // The step passes the end at 0.2 s, where the key also lies. The ending of "away" must not
    // stop "back" or report a finish once the key has switched animations.
    player->advance(0.3);  // "away" ends and its last key starts "back"
    EXPECT_TRUE(player->is_playing());
    EXPECT_EQ(player->get_assigned_animation(), "back");
    player->advance(0.3);
    EXPECT_EQ(holder->get_position(), Vector2(10, 0));
    EXPECT_EQ(finished, 1) << "only \"back\" finished";
}

TEST(AnimationPlayer, QueuedAnimationsPlayInTurnAndStopEmptiesTheQueue) {
    SceneTree tree;
    auto* holder = new Node2D();
    auto* player = new AnimationPlayer();
    holder->add_child(player);
    tree.get_root()->add_child(holder);
    // One key at time 0 is enough: the holder's x then tells which animation was applied last.
    auto anim = [](double length, double x) {
        Ref<Animation> a = Ref<Animation>::make();
        a->set_length(length);
        const int t = a->add_track(Animation::TYPE_VALUE, ".:position");
        a->track_insert_key(t, 0.0, Vector2(x, 0));
        return a;
    };
    player->add_animation("show", anim(0.2, 1));
    player->add_animation("reset", anim(0.1, 0));
    Ref<Animation> loop = anim(0.2, 5);
    loop->set_loop_mode(Animation::LOOP_LINEAR);
    player->add_animation("loop", loop);
    int finished = 0;
    player->connect("animation_finished", counter(&finished));

    player->queue("show");  // nothing plays: at once
    EXPECT_EQ(player->get_current_animation(), "show");
    player->queue("reset");
    player->queue("nope");  // refused, not queued
    EXPECT_EQ(player->get_queue(), std::vector<String>{"reset"});
    // "show" lasts 0.2 s, so "reset" takes over within this step and its key moves x from 1 to 0.
    player->advance(0.25);
    EXPECT_EQ(player->get_current_animation(), "reset");
    EXPECT_EQ(holder->get_position(), Vector2(0, 0));
    EXPECT_EQ(finished, 0) << "handing over is not finishing";
    // Longer than the 0.1 s of "reset". With the queue now empty, its end does count as finishing.
    player->advance(0.2);
    EXPECT_FALSE(player->is_playing());
    EXPECT_EQ(finished, 1);

    // Behind a looping animation the queue waits; stop drops it.
    player->play("loop");
    player->queue("reset");
    // Five full passes of 0.2 s, and still the queued animation gets no turn.
    player->advance(1.0);
    EXPECT_EQ(player->get_current_animation(), "loop");
    player->stop();
    EXPECT_TRUE(player->get_queue().empty());
}
