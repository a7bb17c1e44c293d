// One headless frame of the battle minigame (process and fixed-rate physics, no drawing) with
// both fighters and 20 projectiles in flight: spears on their arcs and darts across the sky,
// thrown again as they land. Goal: under 0.5 ms.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/core/print.h"
#include "engine/core/random.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "game/activities/battle/battle_ai.h"
#include "game/activities/battle/battle_arrow.h"
#include "game/activities/battle/battle_dart.h"
#include "game/activities/battle/battle_field.h"
#include "game/activities/battle/battle_game.h"

#include "bench_goal.h"
#include "frame_bench_support.h"

namespace {

constexpr double GOAL_MS = 0.5;
constexpr int PROJECTILES = 20;

std::vector<double>& frame_ms() {
    static std::vector<double> v;
    return v;
}

int in_flight(Node* holder) {
    int n = 0;
    for (Node* c : holder->get_children()) n += !c->is_queued_for_deletion();
    return n;
}

// Tops the field up to PROJECTILES: spears thrown up over the middle, darts high across.
void top_up(Node* holder) {
    for (int i = in_flight(holder); i < PROJECTILES; ++i) {
        bool dart = i % 4 == 0;
        Node* made = SceneRegistry::instantiate(String("scene/minigame/battle_game/") + (dart ? "BattleDart" : "BattleArrow"));
        auto* node = dynamic_cast<Node2D*>(made);
        auto* projectile = dynamic_cast<BattleProjectile*>(made);
        projectile->setup(dart ? Vector2(1, 0) : Vector2(Random::randf_range(-0.3, 0.3), -1),
                          dart ? 600.0 : Random::randf_range(500, 800), true);
        holder->add_child(std::unique_ptr<Node>(made));
        node->set_global_position({Random::randf_range(300, 1000), dart ? 80.0 : 560.0});
    }
}

void BM_BattleFrame(benchmark::State& state) {
    set_print_to_console(false);
    Random::seed(3);
    SceneTree tree;
    auto* game = dynamic_cast<BattleGame*>(SceneRegistry::instantiate(BattleGame::SCENE));
    tree.get_root()->add_child(game);
    tree.step_frames(3, 1.0 / 60);
    BattleField* field = game->get_field();
    // The enemy walks, shields and falls, but throws nothing that could end the round.
    field->get_enemy()->attack_chance = 0.0;
    Node* holder = field->get_node(NodePath("Projectiles"));
    for (auto _ : state) {
        top_up(holder);
        auto t0 = std::chrono::steady_clock::now();
        tree.step(1.0 / 60);
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        frame_ms().push_back(ms);
        state.SetIterationTime(ms / 1000.0);
        if (game->is_game_over()) {
            state.SkipWithError("the round ended");
            break;
        }
    }
    state.counters["projectiles"] = double(in_flight(holder));
}
// 3000 frames: 50 s of a 60 s round.
BENCHMARK(BM_BattleFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3000);

}  // namespace

int main(int argc, char** argv) {
    if (!bench_goal::run(&argc, argv)) return 1;
    if (frame_ms().empty()) return 1;
    double ms = bench_goal::median(frame_ms());
    std::printf("battle frame (2 fighters, %d projectiles, physics, headless): median %.3f ms, goal %.1f ms: %s (%s)\n",
                PROJECTILES, ms, GOAL_MS, bench_goal::verdict(ms < GOAL_MS), bench_goal::build_kind());
    return 0;
}
