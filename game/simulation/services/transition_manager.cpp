/*
 * Runs a scene change as a chain of coroutines guarded by one flag. A request passes begin, which
 * claims the flag and blocks input; a task started on the manager then fades the cover in, obtains
 * the new scene and finishes through swap_and_fade_out or fail_and_fade_out, which both release
 * flag and input through end. Callers that wait only poll the flag and hold no part of the work.
 * The cover, figure and label are child nodes looked up by path at each use, and most steps carry
 * on without one that is gone.
 */
#include "game/simulation/services/transition_manager.h"

#include "engine/core/print.h"
#include "engine/core/random.h"
#include "engine/core/translation.h"
#include "engine/input/input_router.h"
#include "engine/runtime/figure_skeleton.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/tween.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "game/interface/game_theme.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(TransitionManager);

namespace {

// Where the figure runs on the cover, in screen pixels.
const Vector2 FIGURE_POSITION{640, 420};
const Vector2 FIGURE_SCALE{1.8, 1.8};

}  // namespace

// The figure and label are children of the cover, so tweening the cover's modulate alpha fades all
// three together. It starts at alpha 0, which leaves the screen clear until the first transition.
TransitionManager::TransitionManager() : GlobalSingleton(this) {
    set_name("TransitionManager");
    set_layer(LAYER);
    set_process_mode(PROCESS_MODE_ALWAYS);

    auto* cover = new ColorRect();
    cover->set_name("ColorRect");
    cover->set_theme_type_variation(GameTheme::TRANSITION_COVER);
    cover->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    cover->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    cover->set_modulate(Color(1, 1, 1, 0));
    add_child(cover);

    auto* figure = new SkeletonSprite();
    figure->set_name("Figure");
    figure->set_skeleton_data(FigureSkeleton::shared());
    figure->set_position(FIGURE_POSITION);
    figure->set_scale(FIGURE_SCALE);
    figure->hide();
    cover->add_child(figure);

    auto* progress = new Label("0%");
    progress->set_name("ProgressLabel");
    // The text set here is either a percentage or already passed through tr, so the label must not
    // translate it again.
    progress->set_auto_translate(false);
    progress->set_theme_type_variation(GameTheme::TRANSITION_PROGRESS);
    progress->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    progress->set_anchors_and_offsets_preset(Control::PRESET_CENTER_BOTTOM);
    // Offsets count from the bottom centre of the cover: a box 600 wide and 50 high whose lower
    // edge sits 150 above the bottom.
    progress->set_offset(SIDE_LEFT, -300);
    progress->set_offset(SIDE_RIGHT, 300);
    progress->set_offset(SIDE_TOP, -200);
    progress->set_offset(SIDE_BOTTOM, -150);
    progress->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    progress->hide();
    cover->add_child(progress);
}

ColorRect* TransitionManager::get_cover() const { return get_node_as<ColorRect>("ColorRect"); }
Label* TransitionManager::get_progress_label() const { return get_node_as<Label>("ColorRect/ProgressLabel"); }
SkeletonSprite* TransitionManager::get_figure() const { return get_node_as<SkeletonSprite>("ColorRect/Figure"); }

// Keeps the skins whose name starts with NPC_SKIN_PREFIX: "NPC/Cook" would stay, "Cook" would not.
// The cover takes its colour from the theme once, here.
void TransitionManager::_ready() {
    _npc_skins.clear();
    if (SkeletonSprite* figure = get_figure(); figure && figure->get_skeleton_data().is_valid())
        for (const String& name : figure->get_skeleton_data()->get_skin_names())
            if (name.rfind(NPC_SKIN_PREFIX, 0) == 0) _npc_skins.push_back(name);
    if (ColorRect* cover = get_cover()) {
        const String type = cover->get_theme_type_variation();
        cover->color = cover->get_theme_color("color", type);
    }
}

// True means the caller now owes a matching end, otherwise every later request is refused and
// input stays blocked. The argument serves the log line only.
bool TransitionManager::begin(const String& what) {
    if (_is_transitioning) {
        Logger::warn("[TransitionManager] a transition is running; ignored the request for " + what);
        return false;
    }
    _is_transitioning = true;
    // The old scene takes no input from here until the new one is shown.
    InputRouter::block_input(get_instance_id());
    return true;
}

void TransitionManager::end() {
    _is_transitioning = false;
    InputRouter::unblock_input(get_instance_id());
}

// The flag is claimed before the task starts, so a second request in the same frame is already
// refused.
bool TransitionManager::start_transition(const String& scene_path, double duration) {
    if (!begin(scene_path)) return false;
    start_task(this, run_to_scene(scene_path, duration));
    return true;
}

// scene_path is taken by value because a coroutine keeps its own copy across suspensions, where a
// reference could outlive the caller's string.
Task TransitionManager::transition_to_scene(String scene_path, double duration) {
    if (!start_transition(scene_path, duration)) co_return;
    co_await wait_until_done();
}

// Owns scene from the call on, so a refused request deletes it. A null scene is let through and
// handled once the cover is up.
Task TransitionManager::transition_to_packed(Node* scene, double duration) {
    if (!begin(scene ? scene->get_name() : String("a missing scene"))) {
        delete scene;
        co_return;
    }
    start_task(this, run_to_packed(scene, duration));
    co_await wait_until_done();
}

// Checks once per frame and returns without suspending when no transition runs.
Task TransitionManager::wait_until_done() {
    while (_is_transitioning) co_await next_frame();
}

// Loads and covers at the same time and goes on only when both are done, so a quick load still
// waits for the full cover. _covered is cleared before the fade task starts; a true left from the
// previous transition would let the swap happen in plain view.
Task TransitionManager::run_to_scene(String scene_path, double duration) {
    const bool requested = SceneLoader::load_threaded_request(scene_path);
    // The load runs while the cover fades in: its share done shows from the first frame.
    _covered = false;
    start_task(this, cover_then_mark(duration));
    for (;;) {
        float p = 1.0f;
        const bool loading =
            requested && SceneLoader::load_threaded_get_status(scene_path, &p) == ResourceLoader::THREAD_LOAD_IN_PROGRESS;
        // The cast cuts off the fraction: 0.999 shows as 99%.
        if (Label* progress = get_progress_label()) progress->set_text(format("%d%%", int64_t(p * 100.0f)));
        if (!loading && _covered) break;
        co_await next_frame();
    }
    // Asked for only after the load has left the in-progress state. Up to this point the old scene
    // is untouched, so a null result can still fall back to it.
    Node* scene = requested ? SceneLoader::load_threaded_get(scene_path) : nullptr;
    if (!scene) {
        co_await fail_and_fade_out(scene_path, duration);
        co_return;
    }
    co_await swap_and_fade_out(scene, duration);
}

Task TransitionManager::cover_then_mark(double duration) {
    co_await fade_in(duration);
    _covered = true;
}

// The null check waits for the fade-in so that the failure message has an opaque cover to appear
// on.
Task TransitionManager::run_to_packed(Node* scene, double duration) {
    co_await fade_in(duration);
    if (!scene) {
        co_await fail_and_fade_out("a missing scene", duration);
        co_return;
    }
    co_await swap_and_fade_out(scene, duration);
}

Task TransitionManager::swap_and_fade_out(Node* scene, double duration) {
    if (SceneTree* tree = get_tree()) tree->change_scene_to_node(scene);
    // Lets one frame pass under the full cover before the new scene is uncovered.
    co_await next_frame();
    co_await fade_out(duration);
    end();
}

Task TransitionManager::fail_and_fade_out(String scene_path, double duration) {
    print_error("Failed to load scene: " + scene_path);
    // Looked up by name and checked for the method, so a missing ToastManager costs only the
    // notice. The toast receives the key, the label the translated text.
    if (Object* toasts = GameSystem::find_singleton("ToastManager"); toasts && toasts->has_method("show_error"))
        toasts->call("show_error", Array{LOAD_FAILED_KEY});
    if (Label* progress = get_progress_label()) progress->set_text(tr(LOAD_FAILED_KEY));
    co_await seconds(FAILURE_MESSAGE_TIME, false, false);
    co_await fade_out(duration);
    end();
}

// Picks a random skin for each fade-in. The empty case returns first because the index range would
// otherwise be 0 to -1; with 4 skins it is 0 to 3.
void TransitionManager::dress_figure() {
    SkeletonSprite* figure = get_figure();
    if (!figure) return;
    if (_npc_skins.empty()) {
        figure->hide();
        return;
    }
    const String& skin = _npc_skins[size_t(Random::randi_range(0, int64_t(_npc_skins.size()) - 1))];
    figure->set_skin_by_name(skin);
    // Changing the skin alone can leave slots with attachments from the previous one, so they are
    // reset before the animation starts.
    figure->set_slots_to_setup_pose();
    figure->set_animation(RUN_ANIMATION, true, 0);
    figure->show();
}

// Resets the label first, since it may still hold the last percentage or failure message. It
// neither claims the flag nor blocks input; begin does that.
Task TransitionManager::fade_in(double duration) {
    dress_figure();
    if (Label* progress = get_progress_label()) {
        progress->set_text("0%");
        progress->show();
    }
    co_await tween_cover(1.0, duration);
}

// Figure and label are hidden after the tween, so they fade away with the cover instead of
// vanishing at its start.
Task TransitionManager::fade_out(double duration) {
    co_await tween_cover(0.0, duration);
    if (SkeletonSprite* figure = get_figure()) figure->hide();
    if (Label* progress = get_progress_label()) progress->hide();
}

// Moves from the cover's current alpha to the given one. A duration of 0 or less sets it directly
// and returns without waiting for a frame.
Task TransitionManager::tween_cover(double alpha, double duration) {
    ColorRect* cover = get_cover();
    if (!cover) co_return;
    if (duration <= 0.0) {
        Color m = cover->get_modulate();
        m.a = alpha;
        cover->set_modulate(m);
        co_return;
    }
    Ref<Tween> tween = create_tween(this);
    // With the next setting, keeps the fade at its real length while the game is paused or its
    // time scale changed.
    tween->set_pause_mode(Tween::TWEEN_PAUSE_PROCESS);
    tween->set_ignore_time_scale(true);
    tween->tween_property(cover, "modulate:a", alpha, duration)
        .set_trans(Tween::TRANS_CUBIC)
        .set_ease(Tween::EASE_IN_OUT);
    co_await signal(tween.ptr(), "finished");
}

void TransitionManager::bind_members(ClassBinder& b) {
    // Bound callers get the immediate true or false of start_transition, not a task to await.
    b.method_v("transition_to_scene", [](Object* o, const Array& args) -> Variant {
        double duration = args.size() > 1 ? args.get(1).to_float() : 0.5;
        return static_cast<TransitionManager*>(o)->start_transition(args.get(0).to_string(), duration);
    });
    b.method("is_transitioning", &TransitionManager::is_transitioning);
}
