/*
 * Runs whole scene changes through the transition manager and checks the cover, the progress text,
 * the current scene and the input block at each stage. A transition fades the cover in, swaps the
 * scene once the load has ended, then fades out again. Frames are stepped by hand but loading runs
 * on a worker thread in real time, so tests that wait for the gated load sleep between frames. The
 * gate lets a test hold that load open for as long as it needs.
 */
#include "game/simulation/services/transition_manager.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

#include "engine/core/print.h"
#include "engine/input/input_router.h"
#include "engine/runtime/skeleton_sprite.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;
const char* TARGET = "test/transition/target";
const char* GATED = "test/transition/gated";

// Atomic because the test thread writes it while the loading thread reads it. A test that closes
// the gate has to open it again, or the worker keeps waiting.
std::atomic<bool> gate_open{true};

// The initialiser runs before the tests start, so both scenes are registered once for the process.
// The value itself is not used. The inner lambda keeps just the name pointer, which stays valid
// because the names are string literals.
const bool scenes_registered [[maybe_unused]] = [] {
    auto make = [](const char* name) {
        return [name] {
            Node* n = new Node();
            n->set_name(name);
            return n;
        };
    };
    SceneRegistry::register_scene(TARGET, make("Target"));
    SceneRegistry::register_scene(GATED, make("Gated"));
    // The gated scene's records are listed only once the test opens the gate.
    SceneLoader::register_records(GATED, [] {
        while (!gate_open.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return std::vector<String>{};
    });
    return true;
}();

// Starts with a scene named "Old" already current, so tests can tell whether the swap has
// happened. The print sink holds this object's address; the destructor removes it before the lists
// it fills are destroyed.
struct TransitionWorld {
    SceneTree tree;
    TransitionManager* tm = new TransitionManager();
    std::vector<String> errors, warnings;
    int sink;

    TransitionWorld() {
        tree.add_autoload("TransitionManager", tm);
        Node* old_scene = new Node();
        old_scene->set_name("Old");
        tree.change_scene_to_node(old_scene);
        tree.step(FRAME);
        sink = add_print_sink([this](PrintChannel c, const String& line) {
            if (c == PrintChannel::ERROR) errors.push_back(line);
            if (c == PrintChannel::WARNING) warnings.push_back(line);
        });
    }
    ~TransitionWorld() { remove_print_sink(sink); }

    double cover_alpha() const { return tm->get_cover()->get_modulate().a; }
    String text() const { return tm->get_progress_label()->get_text(); }
    // Gives an empty name when there is no current scene, so loops that wait for a name can call
    // it at any moment.
    String scene() const { return tree.get_current_scene() ? tree.get_current_scene()->get_name() : String(); }
    void step_seconds(double s) {
        for (int i = 0; i < int(s / FRAME + 0.5); ++i) tree.step(FRAME);
    }
};

}  // namespace

TEST(TransitionManager, FadesInLoadsSwapsAndFadesOut) {
    TransitionWorld w;
    // The figure's skin is expected to be one of the "NPC/" skins further down, so the list must
    // not be empty.
    ASSERT_FALSE(w.tm->get_npc_skins().empty());
    gate_open = false;
    ASSERT_TRUE(w.tm->start_transition(GATED, 2.0));
    EXPECT_TRUE(w.tm->is_transitioning());
    // Fade-in: the cover rises over two seconds while "0%" shows and the figure runs.
    w.step_seconds(1.0);
    EXPECT_GT(w.cover_alpha(), 0.2);
    EXPECT_LT(w.cover_alpha(), 0.8);
    EXPECT_EQ(w.text(), "0%");
    SkeletonSprite* figure = w.tm->get_figure();
    EXPECT_TRUE(figure->is_visible());
    EXPECT_EQ(figure->get_track(0).animation, "Run");
    EXPECT_EQ(figure->get_skin()->name.rfind("NPC/", 0), 0u);
    // Loading: the cover stays up and the old scene runs on until the load ends.
    w.step_seconds(1.5);
    EXPECT_DOUBLE_EQ(w.cover_alpha(), 1.0);
    EXPECT_EQ(w.text(), "0%");
    EXPECT_EQ(w.scene(), "Old");
    gate_open = true;
    // Up to 200 rounds of 10 ms give the worker at least two real seconds. The loop stops at the
    // swap, so the fade-out times below count from there.
    for (int i = 0; i < 200 && w.scene() != "Gated"; ++i) {  // the worker needs real time to finish
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        w.tree.step(FRAME);
    }
    EXPECT_EQ(w.scene(), "Gated");
    EXPECT_EQ(w.text(), "100%");
    // Fade-out over two seconds, then the figure and the text hide.
    w.step_seconds(1.0);
    EXPECT_GT(w.cover_alpha(), 0.2);
    EXPECT_TRUE(w.tm->is_transitioning());
    // 2.2 s after the swap, just past the two-second fade-out.
    w.step_seconds(1.2);
    EXPECT_DOUBLE_EQ(w.cover_alpha(), 0.0);
    EXPECT_FALSE(figure->is_visible());
    EXPECT_FALSE(w.tm->get_progress_label()->is_visible());
    EXPECT_FALSE(w.tm->is_transitioning());
    EXPECT_TRUE(w.errors.empty());
}

TEST(TransitionManager, TheLoadShowsItsShareWhileTheCoverFadesIn) {
    TransitionWorld w;
    gate_open = false;
    ASSERT_TRUE(w.tm->start_transition(GATED, 2.0));
    w.step_seconds(0.5);
    EXPECT_EQ(w.text(), "0%");
    gate_open = true;
    // The worker needs real time to finish; the cover has 90 frames left to rise.
    for (int i = 0; i < 80 && w.text() != "100%"; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        w.tree.step(FRAME);
    }
    EXPECT_EQ(w.text(), "100%");
    EXPECT_LT(w.cover_alpha(), 1.0) << "the share shows before the cover is up";
    EXPECT_EQ(w.scene(), "Old");
    // At most 1.5 s of the fade-in is left and the fade-out takes 2 s, so 4.5 s leaves about a
    // second to spare.
    w.step_seconds(4.5);
    EXPECT_EQ(w.scene(), "Gated");
    EXPECT_FALSE(w.tm->is_transitioning());
}

TEST(TransitionManager, NoInputReachesAnySceneUntilTheCoverIsGone) {
    TransitionWorld w;
    ASSERT_FALSE(InputRouter::is_input_blocked());
    int seen = 0;
    // The handler counts the events that get through. It refers to the local counter and the
    // router is shared by the process, so it is cleared at the end of the test.
    InputRouter::set_gui_handler([&seen](const InputEvent&) {
        ++seen;
        return true;
    });
    const InputEvent press = InputEvent::mouse_button({40, 40}, MOUSE_BUTTON_LEFT, true);
    ASSERT_TRUE(w.tm->start_transition(TARGET, 0.5));
    for (int i = 0; i < 200 && w.tm->is_transitioning(); ++i) {
        // Input is sent before each frame, the first one included, so a gap in the block at any
        // stage of the transition would raise the count. The limit of 200 frames ends the loop if
        // the transition never does.
        InputRouter::dispatch(press);
        InputRouter::dispatch(InputEvent::key(SDLK_ESCAPE, true));
        w.tree.step(FRAME);
    }
    EXPECT_EQ(w.scene(), "Target");
    EXPECT_EQ(seen, 0);
    InputRouter::dispatch(press);
    EXPECT_GT(seen, 0) << "the new scene takes input once the cover is gone";
    InputRouter::set_gui_handler(nullptr);
}

TEST(TransitionManager, SecondRequestIsLoggedAndDropped) {
    TransitionWorld w;
    ASSERT_TRUE(w.tm->start_transition(TARGET, 0.2));
    // The refused request returns false, and its one warning names the scene that was asked for.
    // The first transition goes on to its own target.
    EXPECT_FALSE(w.tm->start_transition(GATED, 0.2));
    ASSERT_EQ(w.warnings.size(), 1u);
    EXPECT_NE(w.warnings[0].find(GATED), String::npos);
    w.step_seconds(1.0);
    EXPECT_EQ(w.scene(), "Target");
    EXPECT_FALSE(w.tm->is_transitioning());
}

// start_transition still returns true for a path with no scene; the failure appears later as an
// error line. The cover then stays up for FAILURE_MESSAGE_TIME before it fades, so the second wait
// is built from that constant.
TEST(TransitionManager, FailedLoadReportsAndFadesBackOverTheOldScene) {
    TransitionWorld w;
    ASSERT_TRUE(w.tm->start_transition("test/transition/nowhere", 0.2));
    w.step_seconds(0.5);
    ASSERT_FALSE(w.errors.empty());
    EXPECT_NE(w.errors.back().find("Failed to load scene: test/transition/nowhere"), String::npos);
    EXPECT_DOUBLE_EQ(w.cover_alpha(), 1.0);  // the message shows on the cover first
    w.step_seconds(TransitionManager::FAILURE_MESSAGE_TIME + 0.5);
    EXPECT_DOUBLE_EQ(w.cover_alpha(), 0.0);
    EXPECT_EQ(w.scene(), "Old");
    EXPECT_FALSE(w.tm->is_transitioning());
    // A later transition still runs.
    ASSERT_TRUE(w.tm->start_transition(TARGET, 0.2));
    w.step_seconds(1.0);
    EXPECT_EQ(w.scene(), "Target");
}

TEST(TransitionManager, AwaitingCallerResumesAfterTheFadeOutEvenWhenItsSceneIsSwapped) {
    TransitionWorld w;
    Node* old_scene = w.tree.get_current_scene();
    bool resumed = false;
    struct Caller {
        // A static function with pointer parameters: the coroutine keeps its own copies of them,
        // so it can be suspended for many frames. Both pointers must stay valid until it resumes
        // or is dropped.
        static Task run(TransitionManager* tm, bool* resumed) {
            co_await tm->transition_to_scene(TARGET, 0.2);
            *resumed = true;
        }
    };
    // A caller in the old scene dies with it; the transition still completes.
    start_task(old_scene, Caller::run(w.tm, &resumed));
    w.step_seconds(1.0);
    EXPECT_EQ(w.scene(), "Target");
    EXPECT_FALSE(resumed);
    EXPECT_FALSE(w.tm->is_transitioning());
    // A caller that lives on resumes once the cover is gone.
    start_task(w.tm, Caller::run(w.tm, &resumed));
    w.step_seconds(0.1);
    EXPECT_FALSE(resumed);
    w.step_seconds(1.0);
    EXPECT_TRUE(resumed);
    EXPECT_DOUBLE_EQ(w.cover_alpha(), 0.0);
}
