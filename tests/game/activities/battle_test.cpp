/*
 * Plays the battle minigame in a headless scene tree and checks its controls, projectiles,
 * shields, enemy states and ends. BattleTest runs the duel on its own and collects printed
 * messages, while BattleWorldTest runs it in the street world with player needs and message boxes.
 * Time moves only when a test steps frames of 1/60 s, except for the spear's charge, which reads
 * the overridable Clock. Most tests stop the enemy's processing first, so that its own decisions
 * cannot disturb the counts. Nodes are freed when frames run, so pointers are read before the next
 * step.
 */
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/print.h"
#include "engine/core/random.h"
#include "engine/core/translation.h"
#include "engine/runtime/skeleton_sprite.h"
#include "engine/scene/area_2d.h"
#include "engine/scene/line_2d.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/label.h"
#include "game/activities/battle/battle_ai.h"
#include "game/activities/battle/battle_ai_state_machine.h"
#include "game/activities/battle/battle_arrow.h"
#include "game/activities/battle/battle_controller.h"
#include "game/activities/battle/battle_dart.h"
#include "game/activities/battle/battle_field.h"
#include "game/activities/battle/battle_game.h"
#include "game/activities/battle/battle_player.h"
#include "game/activities/battle/battle_spear.h"
#include "game/characters/character_status.h"
#include "game/interface/confirm_panel.h"
#include "game/interface/hud/play_game_button.h"
#include "game/interface/menu_manager.h"
#include "game/simulation/event_data.h"

#include "tests/game/activities/street_world.h"

namespace {

// A duel without the rest of the game: no game logic, no menus, no sounds.
class BattleTest : public ::testing::Test {
protected:
    // The order matters: the seed and the print sink come before the game is created, so that
    // messages from its start are logged too. Two frames then pass before the field, controller
    // and fighters are fetched.
    void SetUp() override {
        Random::seed(7);
        sink_ = add_print_sink([this](PrintChannel, const String& text) { log.push_back(text); });
        game = dynamic_cast<BattleGame*>(SceneRegistry::instantiate(BattleGame::SCENE));
        ASSERT_NE(game, nullptr);
        tree.get_root()->add_child(game);
        step(2);
        field = game->get_field();
        controller = game->get_controller();
        player = field->get_player();
        enemy = field->get_enemy();
        // A fatal failure here keeps the test body from running, so tests may use these pointers
        // without checking them.
        ASSERT_TRUE(player && enemy && controller);
    }
    // The sink's lambda holds this fixture, so it must be removed before the fixture dies. The
    // clock is reset for every test, because an override would carry over into the next one.
    void TearDown() override {
        remove_print_sink(sink_);
        Clock::clear_override();
    }

    void step(int frames = 1) { tree.step_frames(frames, 1.0 / 60); }
    // Rounds to the nearest frame. Without the 0.5, a product such as 17.999 would be cut to 17
    // frames; 0.25 s gives 15.
    void step_seconds(double s) { tree.step_frames(int(s * 60 + 0.5), 1.0 / 60); }
    // Counts log entries that contain the text, not occurrences: an entry that holds it twice adds
    // one.
    int logged(const String& part) const {
        int n = 0;
        for (const String& l : log) n += l.find(part) != String::npos;
        return n;
    }
    Node* projectiles() const { return field->get_node(NodePath("Projectiles")); }
    // What flies: the enemy throws into the field's Projectiles, the player beside itself.
    template <typename T>
    std::vector<T*> flying() const {
        // Collected anew on each call. A spent projectile stays in the tree until its deletion is
        // carried out, so queued ones are left out.
        std::vector<T*> out;
        for (Node* holder : {projectiles(), field->get_node(NodePath("Characters"))})
            for (Node* n : holder->get_children())
                if (auto* t = dynamic_cast<T*>(n); t && !n->is_queued_for_deletion()) out.push_back(t);
        return out;
    }
    // Keeps the enemy from deciding or throwing on its own.
    void hold_enemy() { enemy->set_process(false); }
    // The name of the animation now set on one track of the fighter's sprite.
    String track(BattleCharacter* f, int t) const { return f->get_sprite()->get_track(t).animation; }

    SceneTree tree;
    std::vector<String> log;
    BattleGame* game = nullptr;
    BattleField* field = nullptr;
    BattleController* controller = nullptr;
    BattlePlayer* player = nullptr;
    BattleAI* enemy = nullptr;

private:
    int sink_ = 0;
};

}  // namespace

TEST_F(BattleTest, ControlsFollowTheLastDirectionAndRefuseCoolingWeapons) {
    hold_enemy();
    BattleController* c = controller;
    struct Row {
        const char* what;
        std::function<void()> op;
        int direction;
        const char* walk_track;
    };
    // The rows form one sequence, and each starts from the buttons the previous row left held.
    // With left held, pressing right gives 1, and releasing right falls back to -1. Both
    // directions use the same walk track.
    const Row rows[] = {
        {"left", [c] { c->press_left(); }, -1, "walk_R"},
        {"then right", [c] { c->press_right(); }, 1, "walk_R"},
        {"right released", [c] { c->release_right(); }, -1, "walk_R"},
        {"left released", [c] { c->release_left(); }, 0, "Idle_R"},
        {"right again", [c] { c->press_right(); }, 1, "walk_R"},
        {"and left", [c] { c->press_left(); }, -1, "walk_R"},
        {"left released", [c] { c->release_left(); }, 1, "walk_R"},
        {"both released", [c] { c->release_right(); }, 0, "Idle_R"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        r.op();
        EXPECT_EQ(player->get_move_direction(), r.direction);
        EXPECT_EQ(track(player, BattlePlayer::IDLE_WALK), r.walk_track);
    }

    // A spear press refused while cooling makes its release do nothing.
    player->reset_weapon_cooldown(BattlePlayer::SPEAR);
    // In spite of its name, reset_weapon_cooldown starts the wait anew: the spear is locked right
    // after it and its button is dimmed to an alpha of 0.4.
    EXPECT_TRUE(controller->is_spear_locked());
    EXPECT_NEAR(controller->find_child("SpearButton")->get("modulate").as_color().a, 0.4, 1e-9);
    controller->press_spear();
    EXPECT_FALSE(player->is_charging);
    step_seconds(1.0);
    EXPECT_FALSE(controller->is_spear_locked());
    // By now the spear is ready again, yet the release must not throw, because the refused press
    // never began a charge.
    controller->release_spear();
    step();
    EXPECT_TRUE(flying<BattleArrow>().empty());
    EXPECT_FALSE(player->is_charging);

    // A dart while the dart cools does nothing; once cool it flies after the throw.
    controller->press_dart();
    // The lock starts with the press itself, although the dart leaves the hand only later in the
    // throw.
    EXPECT_TRUE(controller->is_dart_locked());
    // The second press comes 0.3 s after the first, and the check 0.5 s after that. Had the second
    // press been accepted or queued, a second dart could show up here or in the later check.
    step_seconds(0.3);
    controller->press_dart();  // still cooling
    step_seconds(0.5);
    EXPECT_EQ(flying<BattleDart>().size(), 1u);
    step_seconds(0.7);
    // At most one rather than exactly one, as the first dart may have ended its flight by now.
    EXPECT_LE(flying<BattleDart>().size(), 1u);
}

TEST_F(BattleTest, SpearPowerFollowsTheWallClockAndThePreviewShowsItsArc) {
    hold_enemy();
    struct Row {
        uint64_t held_ms;
        double power;
    };
    // The rows fit held_ms / 600 limited to the range 0.3 to 0.8: 300 ms gives 0.5 and 480 ms
    // gives 0.8. At 100 ms the quotient of about 0.17 is raised to 0.3, and 1000 ms is cut to 0.8.
    for (const Row& r : {Row{100, 0.3}, Row{480, 0.8}, Row{1000, 0.8}, Row{300, 0.5}}) {
        SCOPED_TRACE(r.held_ms);
        // Removes the arrow of the previous row, so that the count after the release is this row's
        // alone.
        for (BattleArrow* a : flying<BattleArrow>()) a->free();
        player->reset_weapon_cooldown(BattlePlayer::SPEAR);
        // From the second row on, the clock still stands where the last row froze it. The cooldown
        // ends all the same, so it runs on stepped frames and not on the clock.
        step_seconds(1.0);
        Clock::set_override(std::nullopt, 50000);
        controller->press_spear();
        ASSERT_TRUE(player->is_charging);
        // Moves the clock by the whole holding time while a single frame passes. Power counted in
        // frames would come out the same in every row.
        Clock::set_override(std::nullopt, 50000 + r.held_ms);
        step();
        EXPECT_NEAR(player->charge_power(), r.power, 1e-9);
        auto* line = object_cast<Line2D>(player->find_child("TrajectoryPreview"));
        ASSERT_TRUE(line->is_visible());
        // The arc: start + d * v * t + (0, g t^2 / 2), in the fighter's frame.
        const Vector2 start = player->to_local(player->get_spawn_position());
        // With power 0.5 the speed is 600 px/s, so 0.4 s carries the spear 240 px along its
        // direction. Gravity of 980 * 0.8 = 784 adds 0.5 * 784 * 0.16 = 62.72 px downwards.
        const double v = r.power * 1200.0, g = 980.0 * 0.8, t = 0.4;
        ASSERT_EQ(line->points.size(), 5u);
        const Vector2 want = start + BattlePlayer::SPEAR_DIRECTION * v * t + Vector2(0, 0.5 * g * t * t);
        EXPECT_NEAR(line->points[4].x, want.x, 1e-6);
        EXPECT_NEAR(line->points[4].y, want.y, 1e-6);
        EXPECT_TRUE(line->find_child("ArrowHead")->get("visible").to_bool());

        // No frame is stepped between the release and the checks, so the arrow still has its
        // launch speed. It must equal the v behind the preview, or the drawn arc would mislead the
        // player.
        controller->release_spear();
        EXPECT_FALSE(line->is_visible());
        std::vector<BattleArrow*> arrows = flying<BattleArrow>();
        ASSERT_EQ(arrows.size(), 1u);
        EXPECT_NEAR(arrows[0]->linear_velocity.length(), v, 1e-6);
        EXPECT_TRUE(arrows[0]->is_player_projectile);
    }
}

TEST_F(BattleTest, EnemyThrowsOncePerAttackAndMovesRightAfter) {
    hold_enemy();
    BattleAIStateMachine* sm = enemy->get_node_as<BattleAIStateMachine>(NodePath("StateMachine"));
    ASSERT_EQ(sm->get_current_state(), sm->move_state());
    // Ends the cooldown by hand, so that entering the attack state may throw at once.
    enemy->current_cooldown = 0.0;
    sm->change_state(sm->attack_state());
    // Entering the state throws within change_state itself; no frame has run since.
    EXPECT_EQ(flying<BattleSpear>().size(), 1u);
    EXPECT_FALSE(flying<BattleSpear>()[0]->is_player_projectile);
    // The decision right after a throw is always a move.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(sm->decide(), sm->move_state());
    // Choosing attack while attacking throws nothing, even once the cooldown is over.
    enemy->current_cooldown = 0.0;
    // The machine is in the attack state already, so this is no new entry and the count stays at
    // 1.
    sm->change_state(sm->attack_state());
    EXPECT_EQ(flying<BattleSpear>().size(), 1u);
    // Leaving and entering again does throw. The cooldown is still 0, since nothing was thrown
    // after it was cleared.
    sm->change_state(sm->move_state());
    sm->change_state(sm->attack_state());
    EXPECT_EQ(flying<BattleSpear>().size(), 2u);
}

TEST_F(BattleTest, ShieldsBlockOnlyThePlayersProjectiles) {
    hold_enemy();
    auto* front = enemy->get_node_as<Area2D>(NodePath("ShieldFront"));
    // Raises the front shield only. The upper one is not monitorable, so areas do not detect it.
    enemy->set_defend(BattleAI::FRONT);
    EXPECT_TRUE(front->is_visible());
    EXPECT_FALSE(enemy->get_node_as<Area2D>(NodePath("ShieldUp"))->monitorable);
    // The second argument tells whether the projectile is the player's. The enemy's own spears
    // pass its shield.
    EXPECT_TRUE(BattleProjectile::blocks(front, true));
    EXPECT_FALSE(BattleProjectile::blocks(front, false));
    // A successful block writes one message and a refused one writes none, so two calls leave a
    // count of 1. The dart below brings it to 2.
    EXPECT_EQ(logged("格挡成功"), 1);

    // A dart flown into the raised front shield is stopped there; the enemy is unhurt.
    auto* dart = dynamic_cast<BattleDart*>(SceneRegistry::instantiate("scene/minigame/battle_game/BattleDart"));
    dart->setup({1, 0}, 600.0, true);
    projectiles()->add_child(dart);
    // At 600 px/s the 80 px to the shield take about 0.13 s, so 0.3 s is enough for the contact.
    dart->set_global_position(front->get_global_position() - Vector2(80, 0));
    step_seconds(0.3);
    EXPECT_EQ(enemy->hp, enemy->max_hp);
    EXPECT_TRUE(flying<BattleDart>().empty());
    EXPECT_EQ(logged("格挡成功"), 2);

    // A blocked spear harms nothing it touches afterwards.
    auto* arrow = dynamic_cast<BattleArrow*>(SceneRegistry::instantiate("scene/minigame/battle_game/BattleArrow"));
    projectiles()->add_child(arrow);
    arrow->setup({1, 0}, 500.0, true);
    // Emits the contact signals by hand, so the order of shield first and body second is certain
    // and does not hang on the physics step.
    arrow->get_node(NodePath("ShieldDetector"))->emit("area_entered", static_cast<Object*>(front));
    EXPECT_FALSE(arrow->active);
    // The y axis points down, so a negative speed throws the blocked spear upwards.
    EXPECT_EQ(arrow->linear_velocity.y, -300.0);
    // The spear touches the enemy after the block. Being inactive, it must do no damage.
    arrow->emit("body_entered", static_cast<Object*>(enemy));
    EXPECT_EQ(enemy->hp, enemy->max_hp);
    step_seconds(0.6);
    EXPECT_TRUE(flying<BattleArrow>().empty());
}

TEST_F(BattleTest, ARaisedShieldStaysInsideTheFieldWhereverTheEnemyStands) {
    hold_enemy();
    auto* right_wall = field->get_node_as<CollisionObject2D>(NodePath("WallRight"));
    ASSERT_NE(right_wall, nullptr);
    // The inner edge of the wall, that is the left side of its first shape, is where the field
    // ends.
    const double field_right = right_wall->get_world_shapes().front().bounds().position.x;
    // Half the body's width, so that the enemy can be placed with its side touching the wall.
    const double body_half = enemy->get_world_shapes().front().bounds().size.x / 2;
    const Vector2 start = enemy->get_global_position();
    // Against the right wall, where the enemy backs off to after each throw.
    enemy->set_global_position({field_right - body_half, start.y});
    for (BattleAI::DefendDirection dir : {BattleAI::FRONT, BattleAI::UP}) {
        SCOPED_TRACE(dir == BattleAI::FRONT ? "front" : "up");
        enemy->set_defend(dir);
        auto* raised = enemy->get_node_as<Area2D>(NodePath(dir == BattleAI::FRONT ? "ShieldFront" : "ShieldUp"));
        ASSERT_NE(raised, nullptr);
        // Every shape of the raised shield is checked, as one reaching past the wall would be
        // enough to break the rule. The 1e-6 allows for rounding in the sum of positions.
        for (const WorldShape& shape : raised->get_world_shapes()) {
            EXPECT_LE(shape.bounds().end().x, field_right + 1e-6);
            EXPECT_GE(shape.bounds().position.x, 0.0);
        }
    }
}

TEST_F(BattleTest, ProjectilesHurtOnlyTheOtherSide) {
    hold_enemy();
    struct Row {
        const char* what;
        bool by_player;
        BattleCharacter* touched;
        // Whether the hit uses the projectile up, which goes together with doing damage.
        bool spent;
    };
    const Row rows[] = {
        {"player's at enemy", true, enemy, true},
        {"player's at player", true, player, false},
        {"enemy's at enemy", false, enemy, false},
        {"enemy's at player", false, player, true},
    };
    // The ground also uses a projectile up, while a node that is neither a fighter nor ground does
    // not.
    EXPECT_TRUE(BattleProjectile::hit_body(field->get_node(NodePath("Ground")), true, 10.0));
    EXPECT_FALSE(BattleProjectile::hit_body(projectiles(), true, 10.0));
    // The last row ends the round, which frees the duel.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Hits are compared with the health just before, since the enemy and the player each
        // appear in two rows.
        double before = r.touched->hp;
        EXPECT_EQ(BattleProjectile::hit_body(r.touched, r.by_player, 10.0), r.spent);
        // Still readable after the hit that ends the round, because the duel is not freed until a
        // frame runs.
        EXPECT_EQ(r.touched->hp, r.spent ? before - 10.0 : before);
    }
    EXPECT_TRUE(game->is_game_over());
}

TEST_F(BattleTest, ASecondHitRestartsTheHurtAndTheFirstToEndLiftsTheStun) {
    // The times below are built on this length, so a changed animation fails here first.
    EXPECT_NEAR(enemy->hurt_time(), 0.5, 1e-9);  // the length of "hit_B"
    enemy->take_damage(5);
    EXPECT_TRUE(enemy->is_hurting);
    // A hit drops the enemy's guard for as long as the stun lasts.
    EXPECT_EQ(enemy->defend_direction, BattleAI::NONE);
    EXPECT_EQ(track(enemy, BattleAI::HURT), "hit_B");
    EXPECT_EQ(logged("命中AI"), 1);
    // The first stun would end at 0.5 s and the second at 0.8 s. The check comes at about 0.55 s,
    // when only the first has run out, and the enemy is free already.
    step_seconds(0.3);
    enemy->take_damage(5);
    step_seconds(0.25);
    EXPECT_FALSE(enemy->is_hurting);
    // This test leaves the enemy's processing on, so it can raise a shield again once the stun is
    // lifted.
    EXPECT_NE(enemy->defend_direction, BattleAI::NONE);
    // Both hits of 5 count, even though the second came during the stun: 100 - 5 - 5 = 90.
    EXPECT_EQ(enemy->hp, 90.0);
}

TEST_F(BattleTest, ADartSetUpOutsideTheTreeStartsItsLifetimeOnEntering) {
    hold_enemy();
    auto* dart = dynamic_cast<BattleDart*>(SceneRegistry::instantiate("scene/minigame/battle_game/BattleDart"));
    // Called before the dart is in a tree, so the lifetime and the animation have to wait until it
    // enters.
    dart->setup({0, -1}, 100.0, true);  // straight up, into nothing
    EXPECT_FALSE(dart->is_lifetime_started());
    EXPECT_FALSE(dart->is_animating());
    projectiles()->add_child(dart);
    dart->set_global_position({300, 300});
    EXPECT_TRUE(dart->is_lifetime_started());
    EXPECT_TRUE(dart->is_animating());
    // The lifetime is about 3 s from entering the tree: the dart is alive at 2.9 s and gone at 3.1
    // s.
    step_seconds(2.9);
    ASSERT_EQ(flying<BattleDart>().size(), 1u);
    step_seconds(0.2);
    EXPECT_TRUE(flying<BattleDart>().empty());
}

TEST_F(BattleTest, WithoutGameLogicTheRoundLastsSixtySeconds) {
    // SetUp has already run two frames of the countdown; three frames are allowed.
    EXPECT_NEAR(game->get_time_left(), 60.0, 3.0 / 60);
    EXPECT_EQ(logged("未找到 GameSystem.game_logic, 使用默认时间60秒"), 1);
    struct Row {
        double left;
        bool unlimited;
        const char* shown;
    };
    // Part of a second is rounded up, so 0.2 shows as 00:01 and 61.2 as 62 s, or 01:02. The clock
    // therefore reads 00:00 only when no time is left. The unlimited flag wins over any value,
    // even 0.
    for (const Row& r : {Row{90, false, "01:30"}, Row{0.2, false, "00:01"}, Row{61.2, false, "01:02"},
                         Row{0, false, "00:00"}, Row{0, true, "--:--"}})
        EXPECT_EQ(BattleGame::format_time(r.left, r.unlimited), r.shown) << r.left;
}

// The duel in the game world, with the player's needs and the message boxes.
class BattleWorldTest : public StreetWorld {
protected:
    // The base world must exist first, since the boxes node is created inside it. Confirm panels
    // are sent to that node, where messages() can find them.
    void SetUp() override {
        StreetWorld::SetUp();
        boxes = world->create_child<Node>("Boxes");
        MenuManager::get()->onetime_confirm_panel_parent = WeakRef<Node>(boxes);
        // The round lasts until the next queued event.
        Ref<EventData> next = Ref<EventData>::make();
        // The event lies 90 after the last update, which becomes the length of the round in
        // seconds.
        next->execute_time = logic->get_last_update_time() + 90;
        logic->event_queue.push_back(next);
    }
    // Creates a duel in the world and lets two frames pass before the enemy is reached and
    // stopped. The world owns the game; it frees itself after its end, so callers must not keep
    // the pointer past the next step.
    BattleGame* open() {
        auto* g = dynamic_cast<BattleGame*>(SceneRegistry::instantiate(BattleGame::SCENE));
        world->add_child(g);
        step(2);
        g->get_field()->get_enemy()->set_process(false);
        return g;
    }
    // The texts of the confirm panels now open, in the order of the children. Other nodes are
    // ignored.
    std::vector<String> messages() const {
        std::vector<String> out;
        for (Node* n : boxes->get_children())
            if (auto* b = dynamic_cast<ConfirmPanel*>(n)) out.push_back(b->confirm_text);
        return out;
    }
    Node* boxes = nullptr;
};

TEST_F(BattleWorldTest, TheFirstEndStandsAndFreesTheGame) {
    struct Row {
        const char* what;
        std::function<void(BattleGame*)> end;
        String message;
    };
    // The first two rows end the round twice in opposite orders, and the message must belong to
    // the first end. A hit of 0.01 is enough for a defeat, so the player loses by being hit at
    // all.
    const Row rows[] = {
        {"hit, then time", [](BattleGame* g) { g->get_field()->get_player()->take_damage(0.01); g->end_game(false, "time_up"); },
         tr("GAME_BATTLE_RESULT_DEFEAT")},
        {"time, then hit", [](BattleGame* g) { g->end_game(false, "time_up"); g->get_field()->get_player()->take_damage(50); },
         tr("GAME_BATTLE_RESULT_TIME_UP")},
        {"enemy dies", [](BattleGame* g) { g->get_field()->get_enemy()->_die(); }, tr("GAME_BATTLE_RESULT_VICTORY")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Removes the boxes of the previous row, so that messages() holds just this row's result.
        for (Node* n : boxes->get_children()) n->free();
        BattleGame* g = open();
        int closed = 0;
        // Counts the closings; a second end must not close the game again.
        g->connect("game_closed", Callable([&closed](const Array&) { ++closed; }));
        r.end(g);
        EXPECT_TRUE(g->is_game_over());
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(messages(), std::vector<String>{r.message});
        // Taken while the game is still alive. After the step g may dangle, and only the weak
        // reference can tell that the object is gone.
        WeakRef<BattleGame> gone(g);
        step();
        EXPECT_EQ(gone.get(), nullptr);
    }
}

TEST_F(BattleWorldTest, RoundTimeComesFromTheNextEventAndHitsLiftEmotionUpToItsMaximum) {
    BattleGame* g = open();
    EXPECT_NEAR(g->get_time_left(), 90.0, 3.0 / 60);
    EXPECT_EQ(object_cast<Label>(g->get_node(NodePath("TopDisplay/TimeUI/TimeLabel")))->get_text(), "01:30");
    CharacterStatus* status = player->character_status();
    // Starts 0.3 below the maximum, so that the lift from two hits would go past it without a
    // limit.
    status->set_current_emotion(status->max_emotion - 0.3);
    BattleAI* enemy = g->get_field()->get_enemy();
    enemy->take_damage(1);
    // The second hit lands during the first stun, yet it counts: the enemy's label shows 2 at the
    // end.
    step_seconds(0.2);
    enemy->take_damage(1);
    step_seconds(0.6);
    EXPECT_EQ(status->current_emotion(), status->max_emotion);
    EXPECT_EQ(object_cast<Label>(g->get_node(NodePath("TopDisplay/EnemyUI/EnemyLabel")))->get_text(), "2");
    EXPECT_FALSE(g->is_game_over());
}

TEST_F(BattleWorldTest, ThePlayGameButtonOpensTheRegisteredDuel) {
    auto* button = new PlayGameButton();
    world->add_child(button);
    // Calls the handler directly instead of clicking the button, so no layout or input is needed.
    button->_open_battle_game();
    EXPECT_EQ(logged("无法加载对战游戏场景"), 0);
    // Searched from the root, so the test holds wherever the button attaches the game.
    EXPECT_EQ(tree->get_root()->find_children_of_class("BattleGame").size(), 1u);
}
