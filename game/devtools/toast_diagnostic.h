// A developer panel that exercises the toast service: eleven buttons that send one toast or a
// timed series (positions, kinds, identical messages, bursts, a long text, the queue) and a
// status line that shows twice a second how many toasts are shown and how many wait.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/ui/control.h"

class Label;

class ToastDiagnostic : public Control {
    OBJ_CLASS(ToastDiagnostic, Control)

public:
    static constexpr const char* SCENE_PATH = "res://diagnostics/toast_test";
    // The same panel pressing a few of its buttons by itself, for screenshots.
    static constexpr const char* DEMO_SCENE_PATH = "res://diagnostics/toast_demo";

    ToastDiagnostic();

    void _ready() override;

    // The status line's text now.
    static String status_text();

private:
    void add_button(const String& name, const String& text);
    void on_pressed(const String& name);
    void refresh_status();
    Task series(Array messages, double gap, bool success);
};
