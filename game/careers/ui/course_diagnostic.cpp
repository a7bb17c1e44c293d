// Diagnostic views of the course screens over the world, for screenshots:
//   lifesim --scene res://diagnostics/course_board --screenshot out.png --quit-after-frames 30
// "course_board" shows the board, "course_progress" the progress panel after a few studies,
// "course_training" the training courses.
#include "engine/scene/canvas_layer.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/center_container.h"
#include "game/careers/ui/course_choice_panel.h"
#include "game/careers/ui/course_progress_panel.h"
#include "game/careers/ui/training_course_panel.h"
#include "game/characters/course_progress.h"
#include "game/characters/player.h"
#include "game/interface/menu_manager.h"
#include "game/simulation/game_logic_scene.h"
#include "game/simulation/game_system.h"
#include "game/simulation/world/world_scene.h"

namespace {

// Root node of the diagnostic views. Once it is ready it starts arrange(), which puts sample
// points into the player's ledger so that the progress panel has something to draw.
class CourseDiagnostic : public Node {
    OBJ_CLASS(CourseDiagnostic, Node)

public:
    void _ready() override { start_task(this, arrange()); }
    static void bind_members(ClassBinder&) {}

private:
    // Waits one frame before touching the ledger, the same delay that CourseProgressPanel::fill()
    // uses before reading it. With no player ledger it adds nothing and the view still opens.
    Task arrange() {
        co_await next_frame();
        if (CourseProgress* cp = CourseProgress::of_player())
            cp->add_course_point(Dictionary{{"resource/course/course1", 35},
                                            {"resource/course/course2", 62},
                                            {"resource/course/course13", 18},
                                            {"resource/course/course33", 100}});
    }
};
REGISTER_CLASS(CourseDiagnostic);

// Builds the whole view under one root: logic, world and player first, then a canvas layer holding
// the panel and a place for message boxes.
Node* make_view(const char* panel_scene) {
    auto* root = new CourseDiagnostic();
    root->set_name("World");
    if (Node* logic = SceneRegistry::instantiate(GAME_LOGIC_SCENE)) root->add_child(logic);
    if (Node* world = SceneRegistry::instantiate(WORLD_SCENE)) root->add_child(world);
    root->add_child(Player::create());
    auto* layer = new CanvasLayer();
    layer->set_name("CanvasLayer");
    layer->set_layer(10);
    root->add_child(layer);
    auto* center = new CenterContainer();
    center->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    // The container covers the full screen, so it must ignore the mouse or it would catch clicks
    // meant for what lies beneath it.
    center->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    layer->add_child(center);
    center->add_child(SceneRegistry::instantiate(panel_scene));
    // Comes after the centred panel in the same layer, so message boxes placed here are drawn over
    // it.
    auto* dialogs = new Control();
    dialogs->set_name("Dialogs");
    dialogs->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    dialogs->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    layer->add_child(dialogs);
    // The menu manager gets a weak reference, so it does not keep this node alive once the view is
    // gone.
    if (MenuManager* menu = MenuManager::get()) menu->onetime_confirm_panel_parent = WeakRef<Node>(dialogs);
    return root;
}

}  // namespace

REGISTER_SCENE("res://diagnostics/course_board", false, [] { return make_view(CourseChoicePanel::SCENE); });
REGISTER_SCENE("res://diagnostics/course_progress", false, [] { return make_view(CourseProgressPanel::SCENE); });
REGISTER_SCENE("res://diagnostics/course_training", false, [] { return make_view(TrainingCoursePanel::SCENE); });
