// The tutorial's generic steps: a button press, the zoom-in action, the home camera's zoom
// passing a threshold, and the view panned to a marker. The per-frame steps test their
// condition once a frame; comparisons are strict.
#pragma once

#include "engine/core/weak_ref.h"
#include "engine/input/input_listener.h"
#include "game/onboarding/tutorial/tutorial_step.h"

class BaseButton;
class Node2D;
class TouchCameraController;

// Done whenever _on_step_button_pressed is called; the step scene wires its buttons to it.
class TutorialStepButtonPress : public TutorialStep {
    OBJ_CLASS(TutorialStepButtonPress, TutorialStep)

public:
    // The scene's uniquely named button "step_button", taken when the step enters the world.
    WeakRef<BaseButton> step_button;

    void _on_step_button_pressed() override;
    void _ready() override;

    static void bind_members(ClassBinder& b);
};

// Done in a frame in which the input action "zoom_in" has just been pressed.
class TutorialStepMouseSu : public TutorialStep {
    OBJ_CLASS(TutorialStepMouseSu, TutorialStep)

public:
    void _process(double delta) override;
    static void bind_members(ClassBinder&) {}
};

// The home camera of the world, or null.
TouchCameraController* home_camera();
// Whether the event is a pointer event over a control that takes it (the interface handles it
// and nothing behind it sees it).
bool gui_takes_pointer(const InputEvent& event);

// Done in a frame in which the home camera's horizontal zoom is above the threshold.
class TutorialStepZoomIn : public TutorialStep {
    OBJ_CLASS(TutorialStepZoomIn, TutorialStep)

public:
    double zoom_detect_thres = 1.4;
    void _process(double delta) override;
    static void bind_members(ClassBinder& b);
};

// Done in a frame in which the home camera's horizontal zoom is below the threshold.
class TutorialStepZoomOut : public TutorialStep {
    OBJ_CLASS(TutorialStepZoomOut, TutorialStep)

public:
    double zoom_detect_thres = 1.1;
    void _process(double delta) override;
    static void bind_members(ClassBinder& b);
};

// Hands the input events that the interface would take to the home camera before the interface
// sees them, so the view moves also under the step's card; done in a frame in which the camera's pan offset is closer to the
// marker than dist_thres.
class TutorialStepMoveScreen : public TutorialStep, public InputListener {
    OBJ_CLASS(TutorialStepMoveScreen, TutorialStep)

public:
    double dist_thres = 100.0;
    // The marker's world position is the place to pan to; the scene's "%target_marker".
    WeakRef<Node2D> target_marker;

    void _ready() override;
    void _input(const InputEvent& event) override;
    void _process(double delta) override;

    static void bind_members(ClassBinder& b);
};
