// One toast on screen: a panel around a text label "Label" and a one-shot timer "Timer" that ends
// its stay. A short text keeps its own width; a longer one wraps at MAX_TEXT_WIDTH.
#pragma once

#include "engine/scene/tween.h"
#include "engine/ui/panel_container.h"

class Label;
class Timer;

class ToastView : public PanelContainer {
    OBJ_CLASS(ToastView, PanelContainer)

public:
    static constexpr double MAX_TEXT_WIDTH = 420.0;

    // The view with its two children, as the toast scene makes it.
    ToastView();

    Label* get_label() const;
    Timer* get_timer() const;

    Vector2 _get_minimum_size() const override;

    // The running slide toward a new place, replaced by the next one.
    Ref<Tween> slide_tween;
};
