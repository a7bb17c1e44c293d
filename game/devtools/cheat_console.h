// The cheat console of the developer tools: a hidden panel with one text line over the main
// interface. "toggle_debug_panel" opens it and, pressed again, submits the line and closes it;
// Enter submits too and leaves it open. A line is compared whole with the fixed command table
// (exact, case-sensitive, no arguments) and never parsed; a matching command changes the running
// world at once and shows "cheat activated!". Keeps no state and saves nothing.
//
// A command whose target is missing (no player, job, panel, system, ledger entry) logs a warning
// naming the command and changes nothing; the toast still shows, as the text matched.
#pragma once

#include <vector>

#include "engine/scene/coroutine.h"
#include "engine/ui/panel.h"

class LineEdit;

class CheatConsole : public Panel {
    OBJ_CLASS(CheatConsole, Panel)

public:
    static constexpr const char* SCENE = "res://diagnostics/cheat_console";
    static constexpr const char* TOGGLE_ACTION = "toggle_debug_panel";
    static constexpr const char* SUCCESS_TOAST = "cheat activated!";
    static constexpr const char* WAYBILL_PANEL = "scene/travel/ui/waybill_panel";

    CheatConsole();

    // Adds "toggle_debug_panel" on the backquote key, only while the developer tools are on.
    static void register_action();
    // The 49 command texts, in table order.
    static std::vector<String> command_texts();

    // Shown: submits the line, then hides. Hidden: shows.
    void toggle_debug_panel();
    // Logs the line, runs it, clears the line.
    void on_text_submitted(const String& text);
    // Runs the command the text names exactly; false (nothing done, no toast) for any other text.
    bool apply_magic(const String& command);

    LineEdit* line_edit() const { return line_edit_; }

    void _input(const InputEvent& event) override;
    void _visibility_changed() override;
    static void bind_members(ClassBinder& b);

private:
    Task focus_line();

    LineEdit* line_edit_ = nullptr;
};
