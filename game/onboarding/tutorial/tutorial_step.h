// One step of the tutorial: a panel that explains one thing and watches for one player action.
// The sequencer registers itself as the step's target; a step is done when it calls the method
// named action_done on that target. Steps that watch something extend register_action_done,
// calling the base first.
#pragma once

#include "engine/core/weak_ref.h"
#include "engine/ui/control.h"

class TutorialStep : public Control {
    OBJ_CLASS(TutorialStep, Control)

public:
    TutorialStep();

    WeakRef<Object> target_obj;
    String action_done;

    // Stores whom to tell, and how, when the step is done.
    virtual void register_action_done(Object* target, const String& method);
    // The press of a button wired to the step root; the base does nothing.
    virtual void _on_step_button_pressed() {}

    // Finds a node of the current scene's tree by its exact name; null when there is none.
    Node* find_in_world(const String& name) const;

    static void bind_members(ClassBinder& b);

protected:
    // Tells the target that the step is done.
    void complete();
};
