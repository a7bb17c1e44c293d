// What the small diagnostic scenes share: the input actions only they use (registered with their
// keys while such a scene is in the tree, removed when the last one leaves), and an on-screen
// strip of buttons and key hints standing in for inspector buttons.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/canvas_layer.h"
#include "engine/ui/control.h"

class BoxContainer;
class Button;
class Label;
class Node2D;

// Registers its actions on entering the tree and removes them when it leaves; actions held by
// another scene in the tree stay until that one leaves too.
class DiagnosticActions : public Node {
    OBJ_CLASS(DiagnosticActions, Node)

public:
    DiagnosticActions() = default;
    explicit DiagnosticActions(std::vector<String> actions) : actions_(std::move(actions)) {}

    // "play_animation" P, "talk" T, "slower_time" comma, "quicker_time" full stop,
    // "test_button1" 1, "test_button2" 2.
    static String key_name(const String& action);

    void _enter_tree() override;
    void _exit_tree() override;

    static void bind_members(ClassBinder&) {}

private:
    std::vector<String> actions_;
    bool registered_ = false;
};

// An interface layer ("ProbeUI", at 20) with a column of buttons and hints at the top left, or
// below the main interface's menu buttons when it runs inside the main world.
class ProbePanel : public CanvasLayer {
    OBJ_CLASS(ProbePanel, CanvasLayer)

public:
    explicit ProbePanel(const String& title = "");

    Button* add_button(const String& text, std::function<void()> on_press);
    Label* add_hint(const String& text);
    // Any other control, below the last.
    void add_widget(Node* widget);

    void _ready() override;

    static void bind_members(ClassBinder&) {}

private:
    Control* frame_ = nullptr;
    BoxContainer* column_ = nullptr;
};

// The probe's panel, made on first use under root.
ProbePanel* probe_panel(Node* root, const String& title = "");

// A probe's root named name, on the diagnostic backdrop.
Node2D* probe_stage(const String& name);
