// The global toast service (autoload "ToastManager"): short notices that fade in, stay a while
// and fade out, stacked at the top, the centre or the bottom of the screen on layer 100. At most
// five show at once, all positions together; later requests wait in a queue and one enters each
// time a toast has faded out. Toasts run on real time: they keep going while the game is paused
// and ignore the time scale.
#pragma once

#include <deque>
#include <vector>

#include "engine/core/global_singleton.h"
#include "engine/core/weak_ref.h"
#include "engine/scene/node.h"
#include "engine/ui/style_box.h"

class CanvasLayer;
class Control;
class ToastView;

class ToastManager : public GlobalSingleton<ToastManager, Node> {
    OBJ_CLASS(ToastManager, Node)

public:
    enum ToastType { INFO = 0, SUCCESS = 1, WARNING = 2, ERROR = 3 };
    enum Position { TOP = 0, CENTER = 1, BOTTOM = 2 };

    static constexpr double DEFAULT_DURATION = 2.0;
    static constexpr int MAX_VISIBLE_COUNT = 5;
    static constexpr double FADE_IN_TIME = 0.2;
    static constexpr double FADE_OUT_TIME = 0.5;
    static constexpr double VERTICAL_SPACING = 8;
    static constexpr double TOAST_HEIGHT = 40;
    static constexpr double REPOSITION_ANIM_TIME = 0.3;
    static constexpr const char* TOAST_SCENE_PATH = "scene/ui/toast/toast_container";
    // A zero duration would hold one of the five places for ever; it stays this long instead.
    static constexpr double MIN_DURATION = 0.5;
    // Width a toast is placed with before it has been measured.
    static constexpr double UNMEASURED_WIDTH = 150;
    static constexpr int LAYER = 100;

    ToastManager();

    // The style record of a kind ("scene/ui/toast/toast_styles/info_toast", ...).
    static const char* style_path(ToastType type);

    // Shows message (a translation key or finished text) for duration seconds; an empty message
    // is dropped, a negative duration becomes the default; with five shown the request waits.
    void show_toast(const String& message, double duration = DEFAULT_DURATION, Position position = BOTTOM,
                    ToastType type = INFO);
    void show_success(const String& message, double duration = DEFAULT_DURATION, Position position = BOTTOM);
    void show_warning(const String& message, double duration = DEFAULT_DURATION, Position position = BOTTOM);
    void show_error(const String& message, double duration = DEFAULT_DURATION, Position position = CENTER);
    void show_info(const String& message, double duration = DEFAULT_DURATION, Position position = TOP);

    // Toasts shown whose time has not run out (a fading toast no longer counts).
    int get_active_count() const { return int(active_.size()); }
    // Requests waiting for a place.
    int get_pending_count() const { return int(pending_.size()); }

    // The screen-space container every toast view is a child of.
    Control* get_container() const;

    void _ready() override;

    static void bind_members(ClassBinder& b);

private:
    struct ActiveToast {
        String message;
        WeakRef<ToastView> view;
        Position position;
    };
    struct PendingToast {
        String message;
        double duration;
        Position position;
        ToastType type;
    };

    void make_layer();
    void display(const String& message, double duration, Position position, ToastType type);
    void fade_in(ToastView* view);
    // Places every shown toast: at once (then again with its measured size at the end of the
    // frame), or sliding its vertical edges.
    void place_all(bool animate);
    void place_measured();
    void on_toast_expired(ObjectID view_id);
    void on_fade_out_finished(ObjectID view_id);
    // The top edge of the index-th toast of a stack, relative to the stack's anchor.
    static double top_edge(Position position, int index, double height);
    static double anchor_of(Position position);

    WeakRef<CanvasLayer> layer_;
    WeakRef<Control> container_;
    std::vector<ActiveToast> active_;
    std::deque<PendingToast> pending_;
    bool measure_queued_ = false;
};
