// The menu generator's trees: the built-in definition, pressed twice, and definitions from files.
#include <filesystem>
#include <gtest/gtest.h>

#include "engine/core/file_access.h"
#include "engine/core/print.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/button.h"
#include "game/tools/generate_menu.h"

namespace {

namespace fs = std::filesystem;

// The menu as text: "name[button:text ...]{submenu ...}".
String shape(Node* menu) {
    // A space precedes each button and submenus nest in the braces, so a menu "solo" with one
    // button reads "solo[ solo_button:Solo]{}". A missing parent node looks the same as one
    // without children.
    String out = menu->get_name() + "[";
    if (Node* row = menu->get_node_or_null(NodePath("%ButtonParent")))
        for (Node* child : row->get_children())
            out += " " + child->get_name() + ":" + static_cast<Button*>(child)->get_text();
    out += "]{";
    if (Node* subs = menu->get_node_or_null(NodePath("%SubMenuParent")))
        for (Node* child : subs->get_children()) out += shape(child);
    return out + "}";
}

std::vector<Node*> menus(GenerateMenu* generator) {
    std::vector<Node*> out;
    // HelloButton is the generator's own child, not a generated menu. The rest keep child order,
    // so an index here is the order in which the menus were generated.
    for (Node* child : generator->get_children())
        if (child->get_name() != "HelloButton") out.push_back(child);
    return out;
}

}  // namespace

TEST(GenerateMenu, HelloBuildsTheBuiltInTreeEachTime) {
    SceneTree tree;
    auto* generator = new GenerateMenu();
    tree.get_root()->add_child(generator);
    // hello() takes no target; the owner checks below expect this current scene.
    tree.set_current_scene(generator);
    generator->hello();
    // A second press adds another tree beside the first instead of replacing it.
    generator->hello();
    const std::vector<Node*> built = menus(generator);
    ASSERT_EQ(built.size(), 2u);
    const String expected =
        "[]{school[ school_button:上学 test_button:测试]{school_arrangement[ school_arrangement_button:学校安排]{}}}";
    EXPECT_EQ(shape(built[0]), "left_panel" + expected);
    // The two roots are siblings, and the second need not keep the name "left_panel", so its text
    // is compared from the first bracket on.
    EXPECT_EQ(shape(built[1]).substr(shape(built[1]).find('[')), expected);
    // Everything generated belongs to the scene being built.
    Node* button = built[0]->find_child("school_button", true);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->get_owner(), generator);
    EXPECT_EQ(built[1]->get_owner(), generator);
}

TEST(GenerateMenu, DefinitionsFromFiles) {
    const String dir = String(LIFESIM_BINARY_DIR) + "/test-generate-menu";
    fs::remove_all(dir);
    fs::create_directories(dir);
    FileAccess::write_text(dir + "/one.json", R"({"node_name": "solo", "button_text": "Solo", "bag_name": "x"})");
    FileAccess::write_text(dir + "/broken.json", "{");
    FileAccess::write_text(dir + "/nameless.json", R"({"button_text": "Nobody"})");
    FileAccess::write_text(dir + "/nested.json",
                           R"({"node_name": "top", "submenu": [{"button_text": "no name"}, {"node_name": "kept"}],
                               "other_buttons": [{"button_text": "no name"}]})");
    std::vector<String> warnings;
    const int sink = add_print_sink([&](PrintChannel ch, const String& t) {
        if (ch == PrintChannel::WARNING) warnings.push_back(t);
    });
    SceneTree tree;
    auto* generator = new GenerateMenu();
    tree.get_root()->add_child(generator);

    EXPECT_TRUE(generator->generate_from_file(generator, dir + "/one.json"));
    ASSERT_EQ(menus(generator).size(), 1u);
    EXPECT_EQ(shape(menus(generator)[0]), "solo[ solo_button:Solo]{}");
    for (const char* bad : {"/broken.json", "/nameless.json", "/missing.json"}) {
        // Emptied for each file, so the single warning counted below belongs to this one.
        warnings.clear();
        EXPECT_FALSE(generator->generate_from_file(generator, dir + bad));
        ASSERT_EQ(warnings.size(), 1u) << bad;
        EXPECT_NE(warnings[0].find(dir + bad), String::npos) << warnings[0];
    }
    // None of the three bad files left a partly built menu behind.
    EXPECT_EQ(menus(generator).size(), 1u);

    warnings.clear();
    EXPECT_TRUE(generator->generate_from_file(generator, dir + "/nested.json"));
    // Nameless entries inside a named menu do not fail the file: the submenu and the button
    // without names are dropped with one warning each, and the named submenu stays.
    EXPECT_EQ(shape(menus(generator)[1]), "top[]{kept[]{}}");
    EXPECT_EQ(warnings.size(), 2u);

    // The main interface's own definition: menus and buttons by the names its wiring looks up.
    warnings.clear();
    ASSERT_TRUE(generator->generate_from_file(generator, String(LIFESIM_CONTENT_DIR) + "/menus/left_panel.json"));
    // Third in order, after "solo" and "top", since the failed files added nothing.
    Node* left = menus(generator)[2];
    EXPECT_EQ(left->get_name(), "left_panel");
    Node* home = left->find_child("home_menu", true);
    ASSERT_NE(home, nullptr);
    // Searched from home_menu, so a button of that name elsewhere in the panel would not do.
    EXPECT_NE(home->find_child("menu_sleep_button", true), nullptr);
    EXPECT_TRUE(warnings.empty());
    remove_print_sink(sink);
}
