// A warning shown over a panel: a text in a framed box that stays until the player closes it.
// Two looks, chosen by number: 1 the gentle theme, 2 the urgent one; the look chosen last is
// kept for later warnings. The global instance of the main interface registers itself as
// warning_panel of MenuManager; other panels may hold one of their own.
#pragma once

#include "engine/ui/control.h"

class WarningPanel : public Control {
    OBJ_CLASS(WarningPanel, Control)

public:
    static constexpr const char* SCENE = "scene/ui/common/warning_panel";
    static constexpr const char* GLOBAL_SCENE = "scene/ui/common/global_warning_panel";
    // Theme number to theme record.
    static const std::map<int, String>& style_table();

    // Whether this instance writes itself into MenuManager when it starts.
    bool register_global = false;

    WarningPanel();

    // Takes the theme of theme_id when the table has it (else keeps the current one), sets the
    // text and shows the panel.
    void show_warning(const String& warning_text, int theme_id = -1);
    void update_ui(const String& warning_text);
    // The theme number in use (-1 while the layout's own look is used).
    int current_theme_id() const { return theme_id_; }

    void _ready() override;

    static void bind_members(ClassBinder& b);

private:
    int theme_id_ = -1;
};
