// Diagnostic scenes of the job screens over the world, for screenshots:
// "res://diagnostics/jobs/board" shows the job board with a fresh draw of offers;
// "res://diagnostics/jobs/payday" takes the first basic job through the work bag's start path,
// runs the shift through the event queue and shows the current job panel after its payday.
#include "engine/scene/canvas_layer.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/control.h"
#include "game/careers/job_shift.h"
#include "game/careers/ui/current_job_panel.h"
#include "game/careers/ui/job_type_choice_panel.h"
#include "game/characters/job_progress.h"
#include "game/characters/player.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_logic_scene.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/world/world_scene.h"

namespace {

// Root node that plays the script: build() puts the logic, world, player and panels under it, and
// run() then drives them from inside the tree.
class JobsDiagnostic : public Node2D {
    OBJ_CLASS(JobsDiagnostic, Node2D)

public:
    // Set by build() before the root enters the tree; run() reads it once the board is filled.
    bool run_shift = false;

    void _ready() override { start_task(this, run()); }

    static void bind_members(ClassBinder&) {}

private:
    Task run() {
        // Gives the nodes added by build() two frames to start up before they are looked up.
        co_await frames(2);
        GameSystem* gs = GameSystem::get();
        Player* player = Player::current();
        auto* board = dynamic_cast<JobTypeChoicePanel*>(find_child("job_type_choice_panel"));
        if (!player || !board) co_return;
        // Filled in both modes, since the shift is started against this same board.
        board->update_job_list();
        if (!run_shift) {
            board->show();
            co_return;
        }
        Array basic = player->job_progress()->basic_job_list();
        GameLogic* logic = gs->game_logic.get();
        if (basic.empty() || !logic) co_return;
        const String job = basic[0].to_string();
        if (!JobShift::checkdo_start_job(job, board)) co_return;
        // The call inside the log arguments does real work: it executes the current event context,
        // so it must stay even if the message goes.
        Logger::info("[JobsDiagnostic] shift queued: %d", gs->execute_current_event_context());
        // Running events may queue more, so the queue is worked off in up to three passes with two
        // frames after each. If one event queues one follow-up, the first pass runs the event, the
        // second the follow-up, and the empty queue ends the loop. The limit stops a queue that
        // keeps refilling.
        for (int pass = 0; pass < 3 && !logic->event_queue.empty(); ++pass) {
            logic->execute_events_now();
            co_await frames(2);
        }
    }
};

REGISTER_CLASS(JobsDiagnostic);

Node* build(bool run_shift) {
    auto* root = new JobsDiagnostic();
    root->set_name("World");
    root->run_shift = run_shift;
    if (Node* logic = SceneRegistry::instantiate(GAME_LOGIC_SCENE)) root->add_child(logic);
    if (Node* world = SceneRegistry::instantiate(WORLD_SCENE)) root->add_child(world);
    Player* player = Player::create();
    player->set_position({0, 285});
    root->add_child(player);
    auto* layer = new CanvasLayer();
    layer->set_name("CanvasLayer");
    root->add_child(layer);
    if (auto* panel = dynamic_cast<Control*>(SceneRegistry::instantiate(CurrentJobPanel::SCENE))) {
        panel->set_position({24, 24});
        layer->add_child(panel);
    }
    // Needed in the payday scene as well, where run() gives up if it cannot find the board.
    if (Node* board = SceneRegistry::instantiate(JobTypeChoicePanel::SCENE)) layer->add_child(board);
    return root;
}

}  // namespace

REGISTER_SCENE("res://diagnostics/jobs/board", false, [] { return build(false); });
REGISTER_SCENE("res://diagnostics/jobs/payday", false, [] { return build(true); });
