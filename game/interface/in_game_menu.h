// The world's gear button in the top-right corner. It (or the ESC action) opens the pause overlay:
// a layer over the current scene with a grey cover and the settings panel, made on first use
// and kept for the life of the world. The guide-book viewer opens in the same layer. The game
// stays paused while either is open.
#pragma once

#include "engine/core/weak_ref.h"
#include "engine/input/input_listener.h"
#include "engine/scene/canvas_layer.h"

class Button;
class CanvasLayer;
class Control;
class SettingsPanel;

class InGameMenu : public CanvasLayer, public InputListener {
    OBJ_CLASS(InGameMenu, CanvasLayer)

public:
    static constexpr const char* SCENE = "scene/ui/in_game_menu";
    static constexpr int LAYER = 90;
    static constexpr const char* OVERLAY_LAYER_NAME = "SettingsPanelLayer";
    static constexpr int OVERLAY_LAYER = 100;

    InGameMenu();

    // The gear: opens the overlay unless it is showing (made on first use).
    void _on_menu_button_pressed();
    // panel_closed: the gear works again, the cover hides.
    void _on_panel_closed();
    // guide_visiting_requested: the panel gives way to the viewer (made on first use).
    void _on_guide_visiting_requested();
    // The viewer closed: the panel shows again.
    void _on_guide_visiting_closed();

    // Whether the panel or the viewer is showing.
    bool is_open() const;
    Button* get_gear() const;
    // The overlay's parts, null before the first opening.
    CanvasLayer* get_overlay() const { return overlay_.get(); }
    SettingsPanel* get_panel() const;
    Control* get_dim() const { return dim_.get(); }
    Control* get_viewer() const { return viewer_.get(); }

    void _ready() override;
    void _unhandled_input(const InputEvent& event) override;
    static void bind_members(ClassBinder& b);

private:
    void make_overlay();
    void open_overlay();

    WeakRef<CanvasLayer> overlay_;
    WeakRef<Control> dim_;
    WeakRef<Control> panel_;
    WeakRef<Control> viewer_;
};
