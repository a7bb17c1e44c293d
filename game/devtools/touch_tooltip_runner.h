// A self-contained check of the touch-tooltip service and its view, meant as the main scene of a
// headless run ("res://diagnostics/touch_tooltip/test_touch_tooltip_runner"): four phases
// against a probe button, then the application ends with 0, or with 1 and the failing check's
// message at the first failure.
#pragma once

#include <functional>

#include "engine/scene/coroutine.h"
#include "engine/ui/control.h"
#include "game/simulation/services/touch_tooltip_data.h"

class Button;

class TouchTooltipRunner : public Control {
    OBJ_CLASS(TouchTooltipRunner, Control)

public:
    static constexpr const char* SCENE_PATH = "res://diagnostics/touch_tooltip/test_touch_tooltip_runner";
    static constexpr int EXIT_OK = 0;
    static constexpr int EXIT_FAIL = 1;

    // The service calls the runner makes; TouchTooltipManager's statics unless replaced.
    struct Service {
        std::function<void(const Ref<TouchTooltipData>&)> show;
        std::function<void(const Ref<TouchTooltipData>&)> toggle;
        std::function<void()> hide;
    };
    static Service live_service();

    TouchTooltipRunner();
    explicit TouchTooltipRunner(Service service);

    void _ready() override;

    Button* probe() const { return probe_; }

    static void bind_members(ClassBinder&) {}

private:
    Task _run_test();
    // The runtime node, or null once it has ended the application.
    TaskT<Node*> _assert_initial_visibility();
    TaskT<int> _run_default_auto_hide_test(Node* panel);
    TaskT<int> _run_override_auto_hide_test(Node* panel);
    TaskT<int> _run_stale_timer_test(Node* panel);

    Ref<TouchTooltipData> bubble(const String& body, double delay = -1.0) const;
    static bool is_open(Node* panel, const char* part);
    void fail(const String& message);

    Service service_;
    Button* probe_ = nullptr;
};
