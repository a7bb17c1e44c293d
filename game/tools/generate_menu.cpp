/*
 * Builds nested menus of buttons from a dictionary, either the built-in sample or a JSON file. The
 * hello button adds the sample under this node, while generate_from_file checks a file's
 * definition first and then builds it under a given parent. Both end in generate_menu2, which
 * instantiates the menu template for one entry, fills its button row and calls itself for each
 * submenu. Entries are matched by the keys "node_name", "button_text", "submenu" and
 * "other_buttons", and those without a usable name are left out with a warning.
 */
#include "game/tools/generate_menu.h"

#include "engine/core/file_access.h"
#include "engine/core/json.h"
#include "engine/core/paths.h"
#include "engine/core/print.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel_container.h"
#include "game/interface/game_theme.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(GenerateMenu);
REGISTER_SCENE(GenerateMenu::SCENE, false, [] { return static_cast<Node*>(new GenerateMenu()); });

namespace {

constexpr double MARGIN = 24;
constexpr int INDENT = 28;

// One menu: a card holding its row of buttons above the place of its submenus.
Node* make_menu_template() {
    auto* menu = new PanelContainer();
    menu->set_name("MenuTemplate");
    menu->set_theme_type_variation(GameTheme::CARD);
    auto* body = menu->create_child<VBoxContainer>("Body");
    auto* buttons = body->create_child<HBoxContainer>("ButtonParent");
    // The two unique names are how generate_menu2 and add_button find their places in an instance;
    // renaming one here needs the same change there.
    buttons->set_unique_name_in_owner(true);
    auto* indent = body->create_child<MarginContainer>("Indent");
    // Submenus sit inside this margin, so each level is indented 28 further than its parent.
    indent->add_theme_constant_override("margin_left", INDENT);
    auto* submenus = indent->create_child<VBoxContainer>("SubMenuParent");
    submenus->set_unique_name_in_owner(true);
    return menu;
}

String entry_name(const Dictionary& entry) {
    const Variant name = entry.get("node_name");
    // A missing name and one that is not a string both come back empty, so callers need a single
    // test.
    return name.is_string() ? name.to_string() : String();
}

}  // namespace

REGISTER_SCENE(GenerateMenu::TEMPLATE, false, make_menu_template);

GenerateMenu::GenerateMenu() {
    set_name("GenerateMenu");
    set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    set_offset(SIDE_LEFT, MARGIN);
    set_offset(SIDE_TOP, MARGIN);
    set_offset(SIDE_RIGHT, -MARGIN);
    set_offset(SIDE_BOTTOM, -MARGIN);
    auto* hello = create_child<Button>("HelloButton");
    hello->set_auto_translate(false);
    hello->set_text("hello");
    hello->set_h_size_flags(SIZE_SHRINK_BEGIN);
    hello->connect("pressed", Callable([this](const Array&) { this->hello(); }, this));
}

// The sample covers each key: left_panel has no button of its own, and its submenu school has a
// button, one further submenu and one extra button.
Dictionary GenerateMenu::menu_data() {
    const Dictionary arrangement{{"node_name", "school_arrangement"}, {"button_text", "学校安排"}};
    const Dictionary test{{"node_name", "test"}, {"button_text", "测试"}};
    const Dictionary school{{"node_name", "school"},
                            {"button_text", "上学"},
                            {"submenu", Array{arrangement}},
                            {"other_buttons", Array{test}}};
    return Dictionary{{"node_name", "left_panel"}, {"submenu", Array{school}}};
}

void GenerateMenu::hello() {
    print_line("Hello world!");
    // Nothing is cleared first, so each press adds another menu below the earlier ones.
    generate_menu2(this, menu_data());
}

Node* GenerateMenu::scene_root() {
    SceneTree* tree = get_tree();
    Node* current = tree ? tree->get_current_scene() : nullptr;
    // Without a tree or a current scene, this node takes the part of the owner.
    return current ? current : this;
}

void GenerateMenu::add_button(Node* menu, const String& node_name, const String& text) {
    Node* row = menu->get_node_or_null(NodePath("%ButtonParent"));
    if (!row) return;
    // The suffix keeps the button's name apart from its menu's: "school" gives "school_button".
    auto* button = row->create_child<Button>(node_name + "_button");
    button->set_text(text);
    button->set_owner(scene_root());
}

// Works depth first. For the sample, left_panel gets an empty row; school is built inside it with
// school_button, then school_arrangement inside school with its own button, and last test_button
// joins school's row.
void GenerateMenu::generate_menu2(Node* parent, const Dictionary& definition) {
    const String name = entry_name(definition);
    // Returning before anything is created leaves out the entry with its whole subtree; the
    // caller's loop goes on with the siblings.
    if (name.empty()) {
        Logger::warn("[GenerateMenu] a menu entry without \"node_name\" is left out");
        return;
    }
    Node* menu = SceneRegistry::instantiate(TEMPLATE);
    if (!menu) return;
    menu->set_name(name);
    parent->add_child(menu);
    menu->set_owner(scene_root());
    // The menu's own button is added before the other buttons, so it stands first in the row.
    if (definition.has("button_text")) add_button(menu, name, definition.get("button_text").to_string());
    if (definition.has("submenu")) {
        Node* submenus = menu->get_node_or_null(NodePath("%SubMenuParent"));
        for (const Variant& entry : definition.get("submenu").as_array())
            if (submenus) generate_menu2(submenus, entry.as_dict());
    }
    if (definition.has("other_buttons"))
        for (const Variant& entry : definition.get("other_buttons").as_array()) {
            const Dictionary button = entry.as_dict();
            const String button_name = entry_name(button);
            if (button_name.empty()) {
                Logger::warn("[GenerateMenu] %s: a button without \"node_name\" is left out", name);
                // Only this button is dropped; the menu and its remaining buttons are still built.
                continue;
            }
            add_button(menu, button_name, button.get("button_text").to_string());
        }
}

bool GenerateMenu::generate_from_file(Node* parent, const String& file) {
    String text, error;
    int line = 0;
    Variant data;
    if (FileAccess::read_text(Paths::resolve(file), text, &error)) data = JSON::parse(text, &error, &line);
    // data stays null when the file cannot be read, so this one test covers a failed read, a
    // failed parse and valid JSON of another kind, such as an array.
    if (!data.is_dict()) {
        Logger::warn("[GenerateMenu] %s: not a JSON menu definition (%s); nothing built", file, error);
        return false;
    }
    // Checked here because generate_menu2 returns nothing and could not report a nameless root.
    // True therefore means that the root passed; nested entries may still have been left out.
    if (entry_name(data.as_dict()).empty()) {
        Logger::warn("[GenerateMenu] %s: the definition has no \"node_name\"; nothing built", file);
        return false;
    }
    generate_menu2(parent, data.as_dict());
    return true;
}

void GenerateMenu::bind_members(ClassBinder& b) { b.method("hello", &GenerateMenu::hello); }
