// The small panel of a pet feeder: how full the shared pet-food store is ("current / max" and a
// bar), a refill button that reads "已满" and is disabled while the store is full, a tooltip line
// and a close button. It follows the store from the moment it is made.
#pragma once

#include "engine/ui/control.h"

class Button;
class Label;
class Node2D;
class ProgressBar;

class FeederUI : public Control {
    OBJ_CLASS(FeederUI, Control)

public:
    static constexpr const char* SCENE = "scene/furniture/ui/components/feeder/feeder_ui";
    static constexpr const char* FULL_TEXT = "已满";
    static constexpr const char* REFILL_TEXT = "补充";
    // Drawn above the world's characters, effects and weather, whatever the piece's own order.
    static constexpr int DRAW_ORDER = 60;

    FeederUI();

    // Shows the store and puts the panel's bottom-right corner on the piece's origin.
    void show_for_feeder(Node2D* feeder);
    // The tooltip line ("" clears it).
    void set_tooltip_line(const String& text);

    Label* title_label() const;
    ProgressBar* progress_bar() const;
    Label* tooltip_label() const;
    Button* refill_button() const;
    Label* refill_label() const;
    Button* close_button() const;

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    void update_ui(int64_t current);
    void on_refill_pressed();
    void on_close_pressed();

    ObjectID feeder_ = 0;
};
