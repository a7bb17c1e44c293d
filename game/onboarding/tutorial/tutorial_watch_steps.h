// Tutorial step roots that watch the real interface and complete when a condition holds: an
// ingredient dropped on the cutting board, a coffee chosen in the food panel, furniture counted,
// an activity allowed by the furniture at hand, and the player's store opened. The signal-driven
// ones report once and take their connections off when they leave.
#pragma once

#include <vector>

#include "engine/core/weak_ref.h"
#include "game/houses/furniture_requirement_service.h"
#include "game/onboarding/tutorial/tutorial_step.h"

class Timer;

// What a signal-driven step connected, to take it off again when it leaves.
class WatchingStep : public TutorialStep {
    OBJ_CLASS(WatchingStep, TutorialStep)

public:
    bool completed = false;

    void _exit_tree() override;
    static void bind_members(ClassBinder& b);

protected:
    void watch(Object* source, const String& signal, const Callable& callable);
    // Completes the step the first time only.
    void complete_once();

private:
    struct Connection {
        WeakRef<Object> source;
        String signal;
        Callable callable;
    };
    std::vector<Connection> connections_;
};

// Done the first time an ingredient is dropped on the cooking panel's cutting board.
class TutorialCook04 : public WatchingStep {
    OBJ_CLASS(TutorialCook04, WatchingStep)

public:
    void register_action_done(Object* target, const String& method) override;
    void on_dropped(Object* slot, int64_t quantity);
    static void bind_members(ClassBinder& b);
};

// Gives one coffee (WP104) when shown; done when the food panel is open with a coffee chosen.
class TutorialCook10 : public WatchingStep {
    OBJ_CLASS(TutorialCook10, WatchingStep)

public:
    static constexpr const char* COFFEE_ID = "WP104";
    static constexpr const char* COFFEE_TAG = "coffee";

    void _ready() override;
    void register_action_done(Object* target, const String& method) override;
    // The press of a button of the step scene does not complete this step.
    void _on_step_button_pressed() override {}
    void check();
    static void bind_members(ClassBinder& b);

private:
    void watch_entry(Node* entry);
    WeakRef<Node> food_;
};

// Counts the placed furniture every second; done in a frame in which the last count is enough.
class FurnitureCountStep : public TutorialStep {
    OBJ_CLASS(FurnitureCountStep, TutorialStep)

public:
    static constexpr double COUNT_PERIOD = 1.0;
    int64_t last_count = 0;

    virtual bool enough(int64_t count) const = 0;
    void refresh_count();

    void _ready() override;
    void _process(double delta) override;
    static void bind_members(ClassBinder& b);

private:
    Timer* timer_ = nullptr;
};

// Four pieces or more.
class TutorialShoppingStep23 : public FurnitureCountStep {
    OBJ_CLASS(TutorialShoppingStep23, FurnitureCountStep)

public:
    bool enough(int64_t count) const override { return count >= 4; }
    static void bind_members(ClassBinder&) {}
};

// Exactly five pieces.
class TutorialShoppingStep28 : public FurnitureCountStep {
    OBJ_CLASS(TutorialShoppingStep28, FurnitureCountStep)

public:
    bool enough(int64_t count) const override { return count == 5; }
    static void bind_members(ClassBinder&) {}
};

// Done in a frame in which the furniture at hand allows the activity.
class ActivityAllowedStep : public TutorialStep {
    OBJ_CLASS(ActivityAllowedStep, TutorialStep)

public:
    virtual const char* activity() const = 0;
    void _ready() override;
    void _process(double delta) override;
    static void bind_members(ClassBinder&) {}

private:
    Ref<FurnitureRequirementService> service_;
};

// Cooking: a stove within reach.
class TutorialShoppingStep26 : public ActivityAllowedStep {
    OBJ_CLASS(TutorialShoppingStep26, ActivityAllowedStep)

public:
    const char* activity() const override { return "cooking"; }
    static void bind_members(ClassBinder&) {}
};

// Coffee: a coffee machine within reach.
class TutorialShoppingStep30 : public ActivityAllowedStep {
    OBJ_CLASS(TutorialShoppingStep30, ActivityAllowedStep)

public:
    const char* activity() const override { return "coffee"; }
    static void bind_members(ClassBinder&) {}
};

// Done when a store panel UIStore under the store parent shows.
class TutorialShoppingStep29 : public WatchingStep {
    OBJ_CLASS(TutorialShoppingStep29, WatchingStep)

public:
    static constexpr const char* STORE_GROUP = "store_group";
    static constexpr const char* STORE_NAME = "UIStore";

    void register_action_done(Object* target, const String& method) override;
    void check();
    static void bind_members(ClassBinder& b);

private:
    void watch_store(Node* child);
    WeakRef<Node> store_parent_;
};
