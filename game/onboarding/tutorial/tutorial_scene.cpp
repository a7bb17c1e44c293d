/*
 * Builds the tutorial's root node and runs its steps one after another. The timer triggers
 * show_current_step(), which puts a panel on the canvas layer and registers this node as its
 * target; the panel's call to _on_step_action_done() then advances current_step and shows the
 * next. The layer and the timer are found by name, so the names given in build_tutorial_scene()
 * must match those in the accessors.
 */
#include "game/onboarding/tutorial/tutorial_scene.h"

#include "engine/scene/canvas_layer.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/timer.h"
#include "game/onboarding/tutorial/tutorial_step.h"
#include "game/onboarding/tutorial/tutorial_steps.h"
#include "game/simulation/game_system.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(TutorialScene);

CanvasLayer* TutorialScene::cache_scene_parent() const { return get_node_as<CanvasLayer>("cache_scene_parent"); }

Timer* TutorialScene::tutorial_timer() const { return get_node_as<Timer>("tutorial_timer"); }

void TutorialScene::_ready() {
    if (GameSystem* gs = GameSystem::get()) gs->tutorial_system = WeakRef<Node>(this);
    if (Timer* timer = tutorial_timer()) timer->connect("timeout", Callable(this, "show_current_step"));
}

void TutorialScene::show_current_step() {
    // Freeing is deferred because this can run inside a call that came from the old panel or one
    // of its buttons, which must live until that call returns.
    if (Node* shown = panel_.get()) shown->queue_free();
    panel_ = WeakRef<Node>();
    CanvasLayer* parent = cache_scene_parent();
    // A step scene that is not registered is passed over.
    while (current_step >= 0 && current_step < int64_t(tutorial_scene_list.size())) {
        const String scene = tutorial_scene_list[size_t(current_step)].to_string();
        Node* step = SceneRegistry::exists(scene) ? SceneRegistry::instantiate(scene) : nullptr;
        // The index moves with each entry passed over: if entry 3 is not registered and entry 4
        // is, current_step ends at 4. Without the canvas layer the whole rest of the list is
        // passed over.
        if (!step || !parent) {
            Logger::warn("[tutorial_scene] 教程步骤场景不存在，已跳过: %s", scene);
            if (step) step->queue_free();
            ++current_step;
            continue;
        }
        parent->add_child(step);
        panel_ = WeakRef<Node>(step);
        // Registration follows add_child, so a step has no target yet while it enters the tree. A
        // TutorialStep is called through its virtual method, so its overrides run; another node is
        // called by method name.
        if (auto* s = dynamic_cast<TutorialStep*>(step))
            s->register_action_done(this, STEP_DONE);
        else if (step->has_method("register_action_done"))
            step->call("register_action_done", Array{Variant(static_cast<Object*>(this)), STEP_DONE});
        return;
    }
}

void TutorialScene::_on_step_action_done() {
    ++current_step;
    show_current_step();
}

Dictionary TutorialScene::get_save_data() const {
    return Dictionary{{"self", get_path().str()}, {"current_step", current_step}};
}

void TutorialScene::bind_members(ClassBinder& b) {
    b.property("tutorial_scene_list", &TutorialScene::tutorial_scene_list, PROPERTY_NONE);
    b.property("current_step", &TutorialScene::current_step, PROPERTY_NONE);
    b.method("show_current_step", &TutorialScene::show_current_step);
    b.method("_on_step_action_done", &TutorialScene::_on_step_action_done);
    b.method("get_save_data", &TutorialScene::get_save_data);
}

namespace {

Node* build_tutorial_scene() {
    auto* scene = new TutorialScene();
    scene->set_name("tutorial_scene");
    scene->tutorial_scene_list = tutorial_steps::step_scenes();
    auto* layer = new CanvasLayer();
    layer->set_name("cache_scene_parent");
    layer->set_layer(TutorialScene::LAYER);
    scene->add_child(layer);
    auto* timer = new Timer();
    timer->set_name("tutorial_timer");
    timer->set_wait_time(1.0);
    // One shot is enough: the timer only brings up the first panel, and later ones follow from
    // finished steps.
    timer->set_one_shot(true);
    timer->set_autostart(true);
    scene->add_child(timer);
    scene->add_to_group(SavingManager::PERSIST_GROUP);
    return scene;
}

}  // namespace

REGISTER_SCENE(TutorialScene::SCENE, false, [] { return build_tutorial_scene(); });
