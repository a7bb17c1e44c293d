// The tutorial's sequencer in the tutorial world: shows one step panel at a time, taken in order
// from a list of step scenes, and replaces it with the next one when the step reports that it is
// done. Nothing shows before its timer first fires; past the last step nothing shows. It saves
// the index it is at, but never reads it back: every tutorial run starts at the first step.
#pragma once

#include "engine/core/weak_ref.h"
#include "engine/scene/node.h"

class CanvasLayer;
class Timer;

class TutorialScene : public Node {
    OBJ_CLASS(TutorialScene, Node)

public:
    static constexpr const char* SCENE = "scene/tutorial_scene/tutorial_scene";
    static constexpr const char* STEP_DONE = "_on_step_action_done";
    static constexpr int LAYER = 40;

    // Step scene paths in the order of the tutorial.
    Array tutorial_scene_list;
    int64_t current_step = 0;

    // The step panel shown now, or null.
    Node* get_current_panel() const { return panel_.get(); }
    CanvasLayer* cache_scene_parent() const;
    Timer* tutorial_timer() const;

    // Frees the panel shown and shows the step at current_step (nothing past the list).
    void show_current_step();
    // A step is done: the next one shows in this frame.
    void _on_step_action_done();

    Dictionary get_save_data() const;

    void _ready() override;

    static void bind_members(ClassBinder& b);

private:
    WeakRef<Node> panel_;
};
