// Buttons drawn on a tutorial step panel that operate the real interface behind it: the player
// presses the highlighted tutorial button and the real action happens. Real elements are found
// by exact node name in the whole tree of the current scene. A proxy whose press the step scene
// wires to its step root completes the step with the same press; tutorial_cook_08 and
// tutorial_cook_11 take that wiring off and complete the step themselves once they succeeded.
#pragma once

#include "engine/input/input_listener.h"
#include "engine/scene/coroutine.h"
#include "engine/ui/button.h"

class TutorialProxyButton : public Button {
    OBJ_CLASS(TutorialProxyButton, Button)

public:
    // A node of the current scene's tree by exact name, or null.
    Node* find_in_world(const String& name) const;
    // Presses the real button of that name as the player would; false (with an error naming
    // the step) when there is none.
    bool press_real_button(const String& step, const String& name) const;

    static void bind_members(ClassBinder&) {}

protected:
    // Takes off the wiring of this button's press to the step root's _on_step_button_pressed.
    void unwire_from_step_root();
    // Completes the step through the step root; false (with the step's error lines) without one.
    bool complete_step(const String& step);
};

// Opens the cooking panel through cook_button.
class TutorialCook02 : public TutorialProxyButton {
    OBJ_CLASS(TutorialCook02, TutorialProxyButton)

protected:
    void _pressed() override;

public:
    static void bind_members(ClassBinder&) {}
};

// Opens the cooking panel and, one frame later, selects the recipe "SP1" in it.
class TutorialCook03 : public TutorialProxyButton {
    OBJ_CLASS(TutorialCook03, TutorialProxyButton)

public:
    static constexpr const char* RECIPE_ID = "SP1";
    static void bind_members(ClassBinder&) {}

protected:
    void _pressed() override;
};

// Clears the cooking panel's recipe through its _on_right_pressed (which also hides it), then
// completes the step.
class TutorialCook08 : public TutorialProxyButton {
    OBJ_CLASS(TutorialCook08, TutorialProxyButton)

public:
    static constexpr const char* CLOSE_METHOD = "_on_right_pressed";
    void _ready() override;
    static void bind_members(ClassBinder&) {}

protected:
    void _pressed() override;
};

// Opens the food panel through eat_food_button.
class TutorialCook09 : public TutorialProxyButton {
    OBJ_CLASS(TutorialCook09, TutorialProxyButton)

protected:
    void _pressed() override;

public:
    static void bind_members(ClassBinder&) {}
};

// Drinks the coffee selected in the food panel; completes the step only when one was drunk.
class TutorialCook11 : public TutorialProxyButton {
    OBJ_CLASS(TutorialCook11, TutorialProxyButton)

public:
    static constexpr const char* EAT_METHOD = "_on_eat_pressed";
    void _ready() override;
    static void bind_members(ClassBinder&) {}

protected:
    void _pressed() override;
};

// Opens the item-crafting bag through craft_button.
class TutorialCraft02 : public TutorialProxyButton {
    OBJ_CLASS(TutorialCraft02, TutorialProxyButton)

protected:
    void _pressed() override;

public:
    static void bind_members(ClassBinder&) {}
};

// Switches furniture placement mode through the main interface's placement button.
class TutoralShop22 : public TutorialProxyButton {
    OBJ_CLASS(TutoralShop22, TutorialProxyButton)

public:
    static constexpr const char* MAIN_UI_GROUP = "main_ui";
    static constexpr const char* METHOD = "_on_bottom_right_menu_placed_button_pressed";
    static constexpr const char* MENU_PATH = "CanvasLayer/BottomRightMenu";
    static constexpr const char* BUTTON_PATH = "HBoxContainer/replacement01_button";
    static void bind_members(ClassBinder&) {}

protected:
    void _pressed() override;
};

// Returns to the main menu and resets the game state the tutorial changed, saving nothing.
class TutorialSmallshop09 : public TutorialProxyButton {
    OBJ_CLASS(TutorialSmallshop09, TutorialProxyButton)

public:
    static constexpr const char* MENU_SCENE = "main_interface";
    // Inventory, crafting, buffs, house and the dialogue runtime, as after the main menu's reset.
    static void reset_tutorial_state(SceneTree* tree);
    static void bind_members(ClassBinder&) {}

protected:
    void _pressed() override;
};

// Hands the window's input events that the interface would take to the player before the
// interface sees them, so that a tap sends the player walking also where a step panel covers the
// world.
class MoveHereButton : public Button, public InputListener {
    OBJ_CLASS(MoveHereButton, Button)

public:
    void _input(const InputEvent& event) override;
    static void bind_members(ClassBinder&) {}
};
