// The scene-change screen: a cover fades in over the old scene, the new scene loads in the
// background while a running figure and the load percentage show, the scene is swapped and the
// cover fades out. A global singleton (autoload "TransitionManager"), alive until exit.
//
//   co_await TransitionManager::get()->transition_to_scene("World", 2.0);
//
// From the start of a transition until its cover has faded out, no input reaches any scene
// (the cover stops every press, key and back request). One transition at a time: a request
// during one is logged and dropped. A scene that cannot be
// loaded is reported (error line and an error notice) and the cover fades back over the old scene.
#pragma once

#include "engine/core/global_singleton.h"
#include "engine/scene/canvas_layer.h"
#include "engine/scene/coroutine.h"

class ColorRect;
class Label;
class SkeletonSprite;

class TransitionManager : public GlobalSingleton<TransitionManager, CanvasLayer> {
    OBJ_CLASS(TransitionManager, CanvasLayer)

public:
    static constexpr const char* NPC_SKIN_PREFIX = "NPC/";
    static constexpr const char* RUN_ANIMATION = "Run";
    // Below the toasts (100) so that an error notice shows over the cover.
    static constexpr int LAYER = 95;
    // Seconds the failure message stays on the cover before it fades back.
    static constexpr double FAILURE_MESSAGE_TIME = 1.5;
    static constexpr const char* LOAD_FAILED_KEY = "TRANSITION_LOAD_FAILED";

    TransitionManager();

    // Fades in, loads scene_path in the background, swaps it in and fades out. The transition
    // runs as the manager's own task, so it finishes even when the awaiting caller's scene is
    // swapped away. Returns when the cover has faded out, at once when a transition is already
    // running.
    Task transition_to_scene(String scene_path, double duration = 0.5);
    // The same with a scene already built (ownership passes to the tree); null fades back.
    Task transition_to_packed(Node* scene, double duration = 0.5);
    // Starts a transition without waiting for it; false when one is running.
    bool start_transition(const String& scene_path, double duration = 0.5);
    Task fade_in(double duration = 0.5);
    Task fade_out(double duration = 0.5);
    bool is_transitioning() const { return _is_transitioning; }

    // The parts, for callers and tests.
    ColorRect* get_cover() const;
    Label* get_progress_label() const;
    SkeletonSprite* get_figure() const;
    const std::vector<String>& get_npc_skins() const { return _npc_skins; }

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    Task run_to_scene(String scene_path, double duration);
    Task run_to_packed(Node* scene, double duration);
    // fade_in, then sets _covered.
    Task cover_then_mark(double duration);
    Task wait_until_done();
    Task swap_and_fade_out(Node* scene, double duration);
    Task fail_and_fade_out(String scene_path, double duration);
    Task tween_cover(double alpha, double duration);
    void dress_figure();
    bool begin(const String& what);
    void end();

    bool _is_transitioning = false;
    bool _covered = false;
    std::vector<String> _npc_skins;
};
