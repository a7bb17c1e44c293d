/*
 * Runs the tooltip checks as one coroutine started from _ready and turns the outcome into the exit
 * code. Each check calls the service through replaceable functions, waits some frames or seconds,
 * and then reads from the node tree which panel is visible. The first phase reports its own
 * failures and asks for the exit; the timed phases print a message and return a code, and
 * _run_test quits for them. The phases share one tooltip panel, so each one that passes leaves it
 * closed for the next.
 */
#include "game/devtools/touch_tooltip_runner.h"

#include "engine/core/print.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/button.h"
#include "game/simulation/services/touch_tooltip_manager.h"

REGISTER_CLASS(TouchTooltipRunner);
REGISTER_SCENE(TouchTooltipRunner::SCENE_PATH, false, [] { return static_cast<Node*>(new TouchTooltipRunner()); });

namespace {
// Path from the runtime node to the panel. It has to follow the node names of the tooltip view, or
// the first phase fails.
constexpr const char* PANEL_PATH = "TooltipLayer/TooltipRoot/TooltipPanel";
}  // namespace

TouchTooltipRunner::Service TouchTooltipRunner::live_service() {
    return {[](const Ref<TouchTooltipData>& d) { TouchTooltipManager::show_tooltip(d); },
            [](const Ref<TouchTooltipData>& d) { TouchTooltipManager::toggle_tooltip(d); },
            [] { TouchTooltipManager::hide_tooltip(); }};
}

TouchTooltipRunner::TouchTooltipRunner() : TouchTooltipRunner(live_service()) {}

TouchTooltipRunner::TouchTooltipRunner(Service service) : service_(std::move(service)) {
    set_name("TestTouchTooltipRunner");
    set_anchors_and_offsets_preset(PRESET_FULL_RECT);
}

void TouchTooltipRunner::_ready() {
    probe_ = create_child<Button>("ProbeButton");
    probe_->set_text("tooltip");
    probe_->set_auto_translate(false);
    probe_->set_position(Vector2(160, 120));
    probe_->set_size(Vector2(120, 48));
    start_task(this, _run_test());
}

// A negative delay leaves auto_hide_delay out of the options, so the default applies; 0.0 is still
// passed on as a delay.
Ref<TouchTooltipData> TouchTooltipRunner::bubble(const String& body, double delay) const {
    Dictionary options{{"body", body},
                       {"mode", int64_t(TouchTooltipManager::BUBBLE)},
                       {"target_node", Variant(static_cast<Object*>(probe_))}};
    if (delay >= 0.0) options["auto_hide_delay"] = delay;
    return TouchTooltipData::create(options);
}

// A missing panel, a missing part or a part that is not a Control counts as closed, the same as a
// hidden one.
bool TouchTooltipRunner::is_open(Node* panel, const char* part) {
    auto* c = panel ? dynamic_cast<Control*>(panel->get_node_or_null(NodePath(part))) : nullptr;
    return c && c->is_visible();
}

// Asks the tree to quit but does not end the calling coroutine, which has to co_return itself.
void TouchTooltipRunner::fail(const String& message) {
    print_error(message);
    if (SceneTree* tree = get_tree()) tree->quit(EXIT_FAIL);
}

Task TouchTooltipRunner::_run_test() {
    Node* runtime = co_await _assert_initial_visibility();
    if (!runtime) co_return;
    Node* panel = runtime->get_node_or_null(NodePath(PANEL_PATH));
    if (!panel) {
        fail("未创建 TooltipPanel");
        co_return;
    }
    // The phases are awaited one after the other, never side by side, because they all open and
    // close the same panel.
    for (auto phase : {&TouchTooltipRunner::_run_default_auto_hide_test,
                       &TouchTooltipRunner::_run_override_auto_hide_test, &TouchTooltipRunner::_run_stale_timer_test}) {
        const int result = co_await (this->*phase)(panel);
        if (result != EXIT_OK) {
            if (SceneTree* tree = get_tree()) tree->quit(EXIT_FAIL);
            co_return;
        }
    }
    print_line("touch tooltip test passed");
    if (SceneTree* tree = get_tree()) tree->quit(EXIT_OK);
}

TaskT<Node*> TouchTooltipRunner::_assert_initial_visibility() {
    Ref<TouchTooltipData> first = bubble("bubble body");
    service_.toggle(first);
    co_await frames(2);

    Node* runtime = get_node_or_null(NodePath(TouchTooltipManager::RUNTIME_NAME));
    if (!runtime) {
        fail("未创建 TouchTooltipRuntime");
        co_return nullptr;
    }
    Node* panel = runtime->get_node_or_null(NodePath(PANEL_PATH));
    if (!panel) {
        fail("未创建 TooltipPanel");
        co_return nullptr;
    }
    if (!is_open(panel, "BubblePanel")) {
        fail("bubble 模式未显示");
        co_return nullptr;
    }

    // The same data, and so the same target, a second time: this toggle has to close the bubble
    // that the first one opened.
    service_.toggle(first);
    co_await next_frame();
    if (is_open(panel, "BubblePanel")) {
        fail("重复点击同目标后未关闭");
        co_return nullptr;
    }

    service_.show(TouchTooltipData::create(Dictionary{{"title", "title"},
                                                      {"body", "drawer body"},
                                                      {"mode", int64_t(TouchTooltipManager::TOP_DRAWER)},
                                                      {"target_node", Variant(static_cast<Object*>(probe_))}}));
    co_await frames(2);
    if (!is_open(panel, "TopDrawerPanel")) {
        fail("top_drawer 模式未显示");
        co_return nullptr;
    }

    // Closes the drawer so that the timed phases start with nothing open.
    service_.hide();
    co_await next_frame();
    co_return runtime;
}

TaskT<int> TouchTooltipRunner::_run_default_auto_hide_test(Node* panel) {
    service_.show(bubble("auto hide body"));
    co_await next_frame();
    // The wait has to stay longer than the service's default delay; a default above about 2.3 s
    // would make this check fail.
    co_await seconds(2.3);
    if (is_open(panel, "BubblePanel")) {
        print_error("默认自动消失未生效");
        co_return EXIT_FAIL;
    }
    co_return EXIT_OK;
}

TaskT<int> TouchTooltipRunner::_run_override_auto_hide_test(Node* panel) {
    service_.show(bubble("override body", 0.2));
    co_await next_frame();
    // Looks at the 0.2 s delay from both sides: after 0.1 s the bubble must still be open, and
    // after 0.2 s more, about 0.3 s in all, it must be closed.
    co_await seconds(0.1);
    if (!is_open(panel, "BubblePanel")) {
        print_error("覆盖时长过早关闭");
        co_return EXIT_FAIL;
    }
    co_await seconds(0.2);
    if (is_open(panel, "BubblePanel")) {
        print_error("覆盖时长未按预期关闭");
        co_return EXIT_FAIL;
    }
    co_return EXIT_OK;
}

TaskT<int> TouchTooltipRunner::_run_stale_timer_test(Node* panel) {
    service_.show(bubble("first body", 0.2));
    co_await next_frame();
    co_await seconds(0.1);
    service_.show(bubble("second body", 0.6));
    co_await next_frame();
    // The first bubble's timer was due at 0.2 s and the second bubble appeared at about 0.1 s.
    // Now, at about 0.3 s, the old deadline has passed while the second has used only 0.2 s of its
    // 0.6 s, so it must still be open.
    co_await seconds(0.2);
    if (!is_open(panel, "BubblePanel")) {
        print_error("旧 timer 提前关闭了新 tooltip");
        co_return EXIT_FAIL;
    }
    service_.hide();
    co_await next_frame();
    co_return EXIT_OK;
}
