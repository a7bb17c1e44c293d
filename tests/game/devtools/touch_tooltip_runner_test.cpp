/*
 * Runs the touch tooltip runner as an application: the tree is stepped until the runner quits,
 * then its exit code and printed lines are compared. The live service must pass without an error,
 * while services with one changed behaviour must end with the failing code and the matching
 * message. Those faults are put in by replacing the live service's show function with a wrapper.
 */
#include "game/devtools/touch_tooltip_runner.h"

#include <gtest/gtest.h>

#include "engine/core/print.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "game/simulation/services/touch_tooltip_manager.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;

struct RunnerRun {
    SceneTree tree;
    std::vector<String> lines, errors;
    // Declared after the vectors it fills, so they exist before the first line arrives. The
    // callback holds this, so a RunnerRun must stay where it was built until the destructor
    // removes the sink.
    int sink = add_print_sink([this](PrintChannel ch, const String& text) {
        (ch == PrintChannel::ERROR ? errors : lines).push_back(text);
    });
    ~RunnerRun() { remove_print_sink(sink); }

    // Steps until the runner ends the application (at most 20 s); its exit code, -1 if it never did.
    int run(Node* scene) {
        tree.change_scene_to_node(scene);
        // Twenty seconds are 1200 steps; the limit ends the test when the runner does not quit.
        for (int i = 0; i < 20 * 60 && !tree.is_quitting(); ++i) tree.step(FRAME);
        return tree.is_quitting() ? tree.get_exit_code() : -1;
    }
};

bool said(const std::vector<String>& lines, const String& text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

}  // namespace

TEST(TouchTooltipRunner, LiveServicePassesWithItsOneLine) {
    RunnerRun r;
    Node* runner = SceneRegistry::instantiate(TouchTooltipRunner::SCENE_PATH);
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(r.run(runner), TouchTooltipRunner::EXIT_OK);
    EXPECT_TRUE(said(r.lines, "touch tooltip test passed"));
    // front() is evaluated only when the expectation fails, that is, when there is an error to
    // show.
    EXPECT_TRUE(r.errors.empty()) << r.errors.front();
}

TEST(TouchTooltipRunner, FaultyServicesFailInTheirPhase) {
    struct Case {
        const char* message;
        std::function<TouchTooltipRunner::Service(SceneTree*)> service;
    };
    const Case cases[] = {
        {"默认自动消失未生效",
         [](SceneTree*) {
             TouchTooltipRunner::Service s = TouchTooltipRunner::live_service();
             s.show = [](const Ref<TouchTooltipData>& d) {
                 // A negative delay asks for the default; the fixed 3.0 s keeps the tooltip up
                 // past the time the runner allows for it.
                 if (d->auto_hide_delay < 0.0) d->auto_hide_delay = 3.0;  // a late default
                 TouchTooltipManager::show_tooltip(d);
             };
             return s;
         }},
        {"覆盖时长未按预期关闭",
         [](SceneTree*) {
             TouchTooltipRunner::Service s = TouchTooltipRunner::live_service();
             s.show = [](const Ref<TouchTooltipData>& d) {
                 // The tooltip's own positive delay is lost, so it falls back to the default time.
                 if (d->auto_hide_delay > 0.0) d->auto_hide_delay = -1.0;  // ignores the own delay
                 TouchTooltipManager::show_tooltip(d);
             };
             return s;
         }},
        {"旧 timer 提前关闭了新 tooltip",
         [](SceneTree* tree) {
             TouchTooltipRunner::Service s = TouchTooltipRunner::live_service();
             s.show = [tree](const Ref<TouchTooltipData>& d) {
                 // The extra timer is not cancelled when a newer tooltip replaces this one, so it
                 // closes the newer one early.
                 TouchTooltipManager::show_tooltip(d);
                 // Every scheduled hide closes whatever shows then.
                 if (d->auto_hide_delay > 0.0)
                     tree->create_timer(d->auto_hide_delay)
                         ->connect("timeout", Callable([](const Array&) { TouchTooltipManager::hide_tooltip(); }));
             };
             return s;
         }},
    };
    for (const Case& c : cases) {
        RunnerRun r;
        EXPECT_EQ(r.run(new TouchTooltipRunner(c.service(&r.tree))), TouchTooltipRunner::EXIT_FAIL) << c.message;
        // Comparing the whole list also shows that the run gave no second error.
        EXPECT_EQ(r.errors, std::vector<String>{c.message});
        EXPECT_FALSE(said(r.lines, "touch tooltip test passed")) << c.message;
    }
}

TEST(TouchTooltipRunner, InsideAnotherSceneFindsNoRuntime) {
    RunnerRun r;
    auto* scene = new Control();
    scene->set_name("OtherScene");
    // Here the current scene is the Control, and the runner is a child of it.
    scene->add_child(new TouchTooltipRunner());
    EXPECT_EQ(r.run(scene), TouchTooltipRunner::EXIT_FAIL);
    EXPECT_EQ(r.errors, std::vector<String>{"未创建 TouchTooltipRuntime"});
}
