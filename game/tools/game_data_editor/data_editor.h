// The data editor: a designer's screen of three tabs (item form, recipe form, batch exporter) and
// a message line under them that shows what the tabs report, in red, green or white, for 3 s.
// Started on its own with `lifesim --content DIR --scene res://scene/tools/game_data_editor/data_editor`.
#pragma once

#include "engine/ui/box_container.h"

class Label;
class TabContainer;

class DataEditor : public VBoxContainer {
    OBJ_CLASS(DataEditor, VBoxContainer)

public:
    static constexpr const char* SCENE = "res://scene/tools/game_data_editor/data_editor";
    static constexpr double MESSAGE_SECONDS = 3.0;

    DataEditor();
    void _ready() override;

    // Shows text on the message line in the colour of its type; emptied MESSAGE_SECONDS later
    // unless a newer message replaced it.
    void _on_message_requested(const String& text, const String& type);

    TabContainer* tabs() const { return tabs_; }
    Label* message_label() const { return message_; }

    static void bind_members(ClassBinder& b);

private:
    TabContainer* tabs_ = nullptr;
    Label* message_ = nullptr;
};
