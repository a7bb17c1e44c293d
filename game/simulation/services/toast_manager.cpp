/*
 * A request enters through show_toast, which hands it to display or parks it in pending_; display
 * builds the view, starts its timer and records it in active_. The timer leads to
 * on_toast_expired, which drops the record, closes the gap and fades the view; the end of that
 * fade leads to on_fade_out_finished, which frees the view and pulls in the next waiting request.
 * Places are worked out from the order of active_, so no toast stores its own index. Callbacks
 * find views by object id or weak reference, since a view may be gone before they run.
 */
#include "game/simulation/services/toast_manager.h"

#include <algorithm>

#include "engine/core/message_queue.h"
#include "engine/scene/canvas_layer.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/timer.h"
#include "engine/scene/tween.h"
#include "engine/ui/label.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/toast_view.h"

ToastManager::ToastManager() : GlobalSingleton(this) {
    set_name("ToastManager");
    // Toasts keep their pace while the game is paused.
    set_process_mode(PROCESS_MODE_ALWAYS);
    // Built in the constructor, so container_ is set before _ready has run.
    make_layer();
}

const char* ToastManager::style_path(ToastType type) {
    switch (type) {
        case SUCCESS:
            return "scene/ui/toast/toast_styles/success_toast";
        case WARNING:
            return "scene/ui/toast/toast_styles/warn_toast";
        case ERROR:
            return "scene/ui/toast/toast_styles/error_toast";
        case INFO:
            break;
    }
    return "scene/ui/toast/toast_styles/info_toast";
}

void ToastManager::make_layer() {
    auto* layer = create_child<CanvasLayer>("ToastLayer");
    layer->set_layer(LAYER);
    auto* container = layer->create_child<Control>("ToastContainer");
    container->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    // The container covers the whole screen; without this it would catch the clicks meant for what
    // lies beneath it.
    container->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    layer_ = WeakRef<CanvasLayer>(layer);
    container_ = WeakRef<Control>(container);
}

Control* ToastManager::get_container() const { return container_.get(); }

void ToastManager::_ready() { Logger::info("[ToastManager] Toast 管理器初始化完成"); }

// The duration is repaired before the request can be queued, so a waiting request needs no second
// check when it is displayed.
void ToastManager::show_toast(const String& message, double duration, Position position, ToastType type) {
    if (message.empty()) {
        Logger::warn("[ToastManager] 尝试显示空消息，已忽略");
        return;
    }
    if (duration < 0) {
        duration = DEFAULT_DURATION;
        Logger::warn("[ToastManager] 负数时长已重置为默认值: %.1f秒", DEFAULT_DURATION);
    }
    // A fading toast has already left active_, so it takes up none of the five places here.
    if (int(active_.size()) >= MAX_VISIBLE_COUNT) {
        pending_.push_back({message, duration, position, type});
        Logger::info("[ToastManager] 消息加入等待队列: %s (队列长度: %d)", message, int64_t(pending_.size()));
        return;
    }
    display(message, duration, position, type);
}

void ToastManager::show_success(const String& message, double duration, Position position) {
    show_toast(message, duration, position, SUCCESS);
}

void ToastManager::show_warning(const String& message, double duration, Position position) {
    show_toast(message, duration, position, WARNING);
}

void ToastManager::show_error(const String& message, double duration, Position position) {
    show_toast(message, duration, position, ERROR);
}

void ToastManager::show_info(const String& message, double duration, Position position) {
    show_toast(message, duration, position, INFO);
}

void ToastManager::display(const String& message, double duration, Position position, ToastType type) {
    Control* container = container_.get();
    Node* node = SceneRegistry::exists(TOAST_SCENE_PATH) ? SceneRegistry::instantiate(TOAST_SCENE_PATH) : nullptr;
    auto* view = dynamic_cast<ToastView*>(node);
    // Every part is checked before the view enters the tree, so a failure only has to delete the
    // node and active_ stays untouched.
    if (!view || !container || !view->get_label() || !view->get_timer()) {
        // Deletes node, not view: view is null when the scene made some other type. Deleting a
        // null node does nothing.
        delete node;
        Logger::error("[ToastManager] 无法加载 Toast 场景: %s", TOAST_SCENE_PATH);
        Logger::error("[ToastManager] Toast 节点创建失败");
        return;
    }
    Label* label = view->get_label();
    label->set_text(message);
    // One opaque text colour for every kind, over whatever the panel's style is.
    Color text = label->get_theme_color("font_color");
    text.a = 1.0;
    label->add_theme_color_override("font_color", text);
    if (Ref<StyleBox> style = ResourceLoader::load_as<StyleBox>(style_path(type)); style.is_valid())
        view->add_theme_stylebox_override("panel", style);

    container->add_child(view);
    fade_in(view);
    // A zero duration still ends, after a short stay.
    const double stay = duration > 0 ? duration : MIN_DURATION;
    Timer* timer = view->get_timer();
    // The tweens ignore the time scale as well; a scaled timer would stretch the stay but not the
    // fades.
    timer->set_ignore_time_scale(true);
    timer->set_wait_time(stay);
    // The callback carries the id, so a view freed early gives a failed lookup and not a dangling
    // pointer.
    const ObjectID id = view->get_instance_id();
    timer->connect("timeout", Callable([this, id](const Array&) { on_toast_expired(id); }, this), CONNECT_ONE_SHOT);
    timer->start();

    // The entry must be in active_ before place_all, which lays out only what it finds there.
    // Added at the end, it gets the last index of its stack.
    active_.push_back({message, WeakRef<ToastView>(view), position});
    place_all(false);
    Logger::info("[ToastManager] 显示消息: %s, 时长: %.1f秒, 当前数量: %d", message, stay, int64_t(active_.size()));
}

void ToastManager::fade_in(ToastView* view) {
    // The start values must be set before the tween runs: it takes opacity from 0 and scale from
    // 0.8 up to 1 together.
    view->set_modulate(Color(1, 1, 1, 0));
    view->set_scale(Vector2(0.8, 0.8));
    Ref<Tween> tween = create_tween(view);
    tween->set_ignore_time_scale(true);
    tween->set_parallel(true);
    tween->tween_property(view, "modulate:a", 1.0, FADE_IN_TIME)
        .set_trans(Tween::TRANS_CUBIC)
        .set_ease(Tween::EASE_OUT);
    tween->tween_property(view, "scale", Vector2(1.0, 1.0), FADE_IN_TIME)
        .set_trans(Tween::TRANS_CUBIC)
        .set_ease(Tween::EASE_OUT);
}

double ToastManager::anchor_of(Position position) { return position == TOP ? 0.0 : position == CENTER ? 0.5 : 1.0; }

// With height 40 and spacing 8 one step is 48. TOP gives 50, 98, 146; CENTER gives -20, 28, 76, so
// the first toast sits in the middle and later ones below it; BOTTOM gives -148, -196, -244, so
// the stack grows upward.
double ToastManager::top_edge(Position position, int index, double height) {
    const double step = double(index) * (height + VERTICAL_SPACING);
    switch (position) {
        case TOP:
            return 50 + step;
        case CENTER:
            return -height / 2 + step;
        case BOTTOM:
            break;
    }
    return -100 - (double(index) + 1) * (height + VERTICAL_SPACING);
}

void ToastManager::place_all(bool animate) {
    // One counter per Position value, 0 to 2. Toasts at bottom, top, bottom get the indexes 0, 0,
    // 1.
    int counters[3] = {0, 0, 0};
    for (const ActiveToast& entry : active_) {
        ToastView* view = entry.view.get();
        // Skipped before the counter moves, so a view that is gone leaves no gap in its stack.
        if (!view) continue;
        const int index = counters[entry.position]++;
        const double anchor = anchor_of(entry.position);
        if (animate) {
            const double h = view->get_size().y > 0 ? view->get_size().y : TOAST_HEIGHT;
            const double from = view->get_offset(SIDE_TOP);
            const double to = top_edge(entry.position, index, h);
            // Two slides on one view would both write its offsets. The new one starts from
            // wherever the old one left the toast.
            if (view->slide_tween.is_valid()) view->slide_tween->kill();
            Ref<Tween> tween = create_tween(view);
            tween->set_ignore_time_scale(true);
            const WeakRef<ToastView> weak(view);
            tween
                ->tween_method(Callable([weak, h](const Array& a) {
                                   // Both edges are set from one value, so the height stays h
                                   // during the slide.
                                   if (ToastView* v = weak.get()) {
                                       const double top = a.get(0).to_float();
                                       v->set_offset(SIDE_TOP, top);
                                       v->set_offset(SIDE_BOTTOM, top + h);
                                   }
                               }),
                               from, to, REPOSITION_ANIM_TIME)
                .set_trans(Tween::TRANS_CUBIC)
                .set_ease(Tween::EASE_OUT);
            view->slide_tween = tween;
            continue;
        }
        if (view->slide_tween.is_valid()) view->slide_tween->kill();
        view->set_anchor(SIDE_LEFT, 0.5);
        view->set_anchor(SIDE_RIGHT, 0.5);
        view->set_anchor(SIDE_TOP, anchor);
        view->set_anchor(SIDE_BOTTOM, anchor);
        // The real size is not known yet, so the toast first gets the nominal height and width;
        // place_measured corrects both.
        const double top = top_edge(entry.position, index, TOAST_HEIGHT);
        view->set_offset(SIDE_LEFT, -UNMEASURED_WIDTH / 2);
        view->set_offset(SIDE_RIGHT, UNMEASURED_WIDTH / 2);
        view->set_offset(SIDE_TOP, top);
        view->set_offset(SIDE_BOTTOM, top + TOAST_HEIGHT);
    }
    // Several toasts shown in one frame share one measuring pass, since that pass covers all of
    // active_.
    if (!animate && !measure_queued_) {
        measure_queued_ = true;
        MessageQueue::push(Callable([this](const Array&) { place_measured(); }, this));
    }
}

void ToastManager::place_measured() {
    // Cleared so that the next toast shown can queue a new pass.
    measure_queued_ = false;
    int counters[3] = {0, 0, 0};
    for (const ActiveToast& entry : active_) {
        ToastView* view = entry.view.get();
        if (!view) continue;
        const int index = counters[entry.position]++;
        // A slide still running would overwrite the offsets set below.
        if (view->slide_tween.is_valid()) view->slide_tween->kill();
        const Vector2 size = view->get_combined_minimum_size();
        // For a toast of 200 by 60 at TOP with index 1, the top is 50 + 68 = 118 and the bottom
        // 178, with the sides at -100 and 100.
        const double top = top_edge(entry.position, index, size.y);
        view->set_offset(SIDE_LEFT, -size.x / 2);
        view->set_offset(SIDE_RIGHT, size.x / 2);
        view->set_offset(SIDE_TOP, top);
        view->set_offset(SIDE_BOTTOM, top + size.y);
        // Scaling works about the pivot, so the fade-in grows the toast from its centre once the
        // size is known.
        view->set_pivot_offset(size / 2);
    }
}

void ToastManager::on_toast_expired(ObjectID view_id) {
    for (auto it = active_.rbegin(); it != active_.rend(); ++it) {
        if (it->view.id() == view_id) {
            // The base of a reverse iterator lies one element further on, so stepping once first
            // gives the forward iterator of this same entry. The loop must end here, as erase
            // invalidates the iterator.
            active_.erase(std::next(it).base());
            break;
        }
    }
    // Runs after the erase, so the remaining toasts close the gap while the expired one fades.
    place_all(true);
    auto* view = dynamic_cast<ToastView*>(ObjectDB::get_instance(view_id));
    // With no view there is no fade to wait for, so the last step runs at once and the queue still
    // moves on.
    if (!view) {
        on_fade_out_finished(view_id);
        return;
    }
    Ref<Tween> tween = create_tween(view);
    tween->set_ignore_time_scale(true);
    tween->tween_property(view, "modulate:a", 0.0, FADE_OUT_TIME)
        .set_trans(Tween::TRANS_CUBIC)
        .set_ease(Tween::EASE_IN);
    tween->tween_callback(Callable([this, view_id](const Array&) { on_fade_out_finished(view_id); }, this));
}

void ToastManager::on_fade_out_finished(ObjectID view_id) {
    if (auto* view = dynamic_cast<ToastView*>(ObjectDB::get_instance(view_id))) view->queue_free();
    // A new request may have taken the place during the fade, so the limit is checked again.
    if (pending_.empty() || int(active_.size()) >= MAX_VISIBLE_COUNT) return;
    // A copy, because pop_front destroys the element that front refers to.
    const PendingToast next = pending_.front();
    pending_.pop_front();
    Logger::info("[ToastManager] 从等待队列取出消息: %s (剩余: %d)", next.message, int64_t(pending_.size()));
    display(next.message, next.duration, next.position, next.type);
}

void ToastManager::bind_members(ClassBinder& b) {
    b.method_v("show_toast", [](Object* o, const Array& a) {
        static_cast<ToastManager*>(o)->show_toast(
            a.get(0).to_string(), a.size() > 1 ? a.get(1).to_float() : DEFAULT_DURATION,
            a.size() > 2 ? Position(a.get(2).to_int()) : BOTTOM, a.size() > 3 ? ToastType(a.get(3).to_int()) : INFO);
    });
    // The inner lambda copies fn and def because it outlives this call; b is used only while
    // binding. The default position differs by kind: errors go to the centre, infos to the top,
    // the others to the bottom.
    auto kind = [&b](const char* name, void (ToastManager::*fn)(const String&, double, Position), Position def) {
        b.method_v(name, [fn, def](Object* o, const Array& a) {
            (static_cast<ToastManager*>(o)->*fn)(a.get(0).to_string(),
                                                 a.size() > 1 ? a.get(1).to_float() : DEFAULT_DURATION,
                                                 a.size() > 2 ? Position(a.get(2).to_int()) : def);
        });
    };
    kind("show_success", &ToastManager::show_success, BOTTOM);
    kind("show_warning", &ToastManager::show_warning, BOTTOM);
    kind("show_error", &ToastManager::show_error, CENTER);
    kind("show_info", &ToastManager::show_info, TOP);
    b.method("get_active_count", &ToastManager::get_active_count);
    b.method("get_pending_count", &ToastManager::get_pending_count);
}

REGISTER_CLASS(ToastManager);
