/*
 * Builds a column of buttons from one table and turns each press into calls on ToastManager. The
 * constructor creates the nodes, _ready connects each button by its name, and on_pressed compares
 * that same name to choose the toast. Presses that need several toasts spaced out in time run as a
 * coroutine owned by the panel. A repeating timer rewrites the status label from the manager's two
 * counts.
 */
#include "game/devtools/toast_diagnostic.h"

#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/timer.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/devtools/diagnostic_stage.h"
#include "game/simulation/services/toast_manager.h"
#include "game/simulation/sound/install_sound.h"

REGISTER_CLASS(ToastDiagnostic);

namespace {
// Node name, then caption. The name ties this table to on_pressed: an entry without a branch there
// makes a button that shows no toast.
constexpr const char* BUTTONS[][2] = {
    {"BtnBasic", "基础消息"},     {"BtnTop", "顶部消息"},          {"BtnCenter", "中央消息"},
    {"BtnSuccess", "成功消息"},   {"BtnWarning", "警告消息"},      {"BtnError", "错误消息"},
    {"BtnDuplicate", "重复消息"}, {"BtnMultiple", "多条消息"},     {"BtnLongText", "长文本"},
    {"BtnQueueTest", "队列测试"}, {"BtnSameItem", "相同物品提示"},
};

constexpr const char* CLICK_SOUND = "res://resource/sound/ui/click.wav";

Node* make_demo() {
    auto* panel = new ToastDiagnostic();
    // The panel is passed as a parameter and not captured: the lambda object is gone after this
    // statement, while a coroutine keeps its parameters in its own frame across the wait.
    start_task(panel, [](ToastDiagnostic* p) -> Task {
        // Presses once the panel has entered the world and connected its buttons.
        co_await frames(2);
        for (const char* name : {"BtnTop", "BtnCenter", "BtnError", "BtnSuccess", "BtnLongText", "BtnWarning"})
            if (auto* b = dynamic_cast<Button*>(p->find_child(name))) b->press();
    }(panel));
    return panel;
}
}  // namespace

REGISTER_SCENE(ToastDiagnostic::SCENE_PATH, false, [] { return static_cast<Node*>(new ToastDiagnostic()); });
REGISTER_SCENE(ToastDiagnostic::DEMO_SCENE_PATH, false, [] { return make_demo(); });

ToastDiagnostic::ToastDiagnostic() {
    set_name("ToastDiagnostic");
    set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    diagnostic_stage::add_backdrop(this)->set_mouse_filter(MOUSE_FILTER_IGNORE);

    auto* box = create_child<VBoxContainer>("VBoxContainer");
    box->set_position(Vector2(24, 24));
    box->set_custom_minimum_size(Vector2(220, 0));
    // Must come after VBoxContainer is created, since add_button looks it up by name.
    for (const auto& b : BUTTONS) add_button(b[0], b[1]);
    auto* status = box->create_child<Label>("StatusLabel");
    status->set_auto_translate(false);
    // Every button clicks.
    auto* clicks = create_child<InstallSound>("InstallSound");
    clicks->click_sfx_res = CLICK_SOUND;
    // The path leads from the InstallSound node up to the panel and down to the button column.
    clicks->parent_node_list = Array{NodePath("../VBoxContainer")};
}

void ToastDiagnostic::add_button(const String& name, const String& text) {
    auto* box = get_node_as<Control>("VBoxContainer");
    auto* button = box->create_child<Button>(name);
    button->set_text(text);
    button->set_auto_translate(false);
}

void ToastDiagnostic::_ready() {
    for (const auto& b : BUTTONS) {
        const String name = b[0];
        // Relies on the constructor having made a Button for each table entry. The name is
        // captured by value, so it outlives the loop.
        dynamic_cast<Button*>(find_child(name))
            ->connect("pressed", Callable([this, name](const Array&) { on_pressed(name); }, this));
    }
    // Fills the label at once; the timer's first timeout comes only after half a second.
    refresh_status();

    auto* timer = create_child<Timer>("StatusTimer");
    timer->set_wait_time(0.5);
    timer->connect("timeout", Callable([this](const Array&) { refresh_status(); }, this));
    timer->start();
}

// Both counts read as 0 when there is no manager.
String ToastDiagnostic::status_text() {
    ToastManager* toasts = ToastManager::get();
    return format("当前显示: %d | 等待队列: %d", int64_t(toasts ? toasts->get_active_count() : 0),
                  int64_t(toasts ? toasts->get_pending_count() : 0));
}

void ToastDiagnostic::refresh_status() {
    if (auto* status = dynamic_cast<Label*>(find_child("StatusLabel"))) status->set_text(status_text());
}

// Does nothing without a manager. Repeated text is tried in two ways: BtnDuplicate sends three
// identical toasts in one frame, while BtnSameItem sends five of them 0.2 s apart.
void ToastDiagnostic::on_pressed(const String& name) {
    ToastManager* toasts = ToastManager::get();
    if (!toasts) return;
    if (name == "BtnBasic")
        toasts->show_toast("这是一条基础消息");
    else if (name == "BtnTop")
        toasts->show_toast("顶部显示的消息", 2.0, ToastManager::TOP);
    else if (name == "BtnCenter")
        toasts->show_toast("中央显示的消息", 2.0, ToastManager::CENTER);
    else if (name == "BtnSuccess")
        toasts->show_success("操作成功！");
    else if (name == "BtnWarning")
        toasts->show_warning("这是一个警告");
    else if (name == "BtnError")
        toasts->show_error("发生错误！");
    else if (name == "BtnDuplicate")
        for (int i = 0; i < 3; ++i) toasts->show_toast("重复消息测试");
    else if (name == "BtnMultiple")
        start_task(this, series(Array{"第一条消息", "第二条消息", "第三条消息", "第四条消息"}, 0.3, false));
    else if (name == "BtnLongText")
        toasts->show_toast("这是一条很长很长的消息文本，用来测试自动换行和最大宽度限制功能是否正常工作。");
    else if (name == "BtnQueueTest") {
        Array messages;
        for (int i = 1; i <= 8; ++i) messages.push_back(format("消息 %d", int64_t(i)));
        // Eight messages with 0.1 s between them: the last one is sent about 0.7 s after the
        // press.
        start_task(this, series(messages, 0.1, false));
    } else if (name == "BtnSameItem")
        start_task(this,
                   series(Array{"物品已添加", "物品已添加", "物品已添加", "物品已添加", "物品已添加"}, 0.2, true));
}

Task ToastDiagnostic::series(Array messages, double gap, bool success) {
    for (size_t i = 0; i < messages.size(); ++i) {
        if (i > 0) co_await signal(get_tree()->create_timer(gap).ptr(), "timeout");
        // Fetched again after each wait, as the manager may have gone in the meantime; the rest of
        // the series is then dropped.
        ToastManager* toasts = ToastManager::get();
        if (!toasts) co_return;
        if (success)
            toasts->show_success(messages[i].to_string());
        else
            toasts->show_toast(messages[i].to_string());
    }
}
