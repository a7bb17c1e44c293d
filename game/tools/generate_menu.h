// The menu generator: builds the node tree of a nested button menu from a menu definition (the
// form of the documents under content/menus/: "node_name", "button_text", "submenu",
// "other_buttons"), each menu an instance of the layout tool/menu_template with its ButtonParent
// and SubMenuParent. The scene res://tool/generate_menu builds the built-in definition under
// itself each time its "hello" button is pressed.
#pragma once

#include "engine/core/dictionary.h"
#include "engine/ui/box_container.h"

class GenerateMenu : public VBoxContainer {
    OBJ_CLASS(GenerateMenu, VBoxContainer)

public:
    static constexpr const char* SCENE = "res://tool/generate_menu";
    static constexpr const char* TEMPLATE = "res://tool/menu_template";

    GenerateMenu();

    // The definition a run builds: "left_panel" holding "school" (上学), which holds
    // "school_arrangement" (学校安排) and the other button "test" (测试).
    static Dictionary menu_data();

    // Prints "Hello world!" and generates the built-in definition under this node.
    void hello();
    // Adds a menu for the definition as the last child of parent: its own button when it has
    // "button_text", its submenus under SubMenuParent, then its other buttons. The menu is named
    // after "node_name" and each button "<node_name>_button"; everything is owned by the current
    // scene. An entry without a text "node_name" is left out with a warning.
    void generate_menu2(Node* parent, const Dictionary& definition);
    // Generates the definition read from a JSON file; a file that is not JSON, or whose root has
    // no "node_name", builds nothing and warns naming the file. False then.
    bool generate_from_file(Node* parent, const String& file);

    static void bind_members(ClassBinder& b);

private:
    Node* scene_root();
    void add_button(Node* menu, const String& node_name, const String& text);
};
