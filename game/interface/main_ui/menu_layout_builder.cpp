/*
 * Turns a menu definition into buttons and hidden submenu panels by walking it recursively. The
 * walk starts at a node the layout already has, whose children count as level 2. Each entry adds
 * its button to the column it was handed, then settles which column its own children use before
 * going one level deeper. Nodes are only created and named here; no press is connected.
 */
#include "game/interface/main_ui/menu_layout_builder.h"

#include "engine/render/texture.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/panel_container.h"
#include "game/interface/game_theme.h"
#include "game/interface/main_ui/submenu_scroll.h"
#include "game/simulation/services/logger.h"

namespace {

Button* make_button(Node* parent, const String& name, const Dictionary& entry) {
    auto* button = new Button(entry.get("button_text", "").to_string());
    button->set_name(name);
    const String picture = entry.get("button_texture", "").to_string();
    // A picture that doesn't exist leaves the button with its text alone.
    if (!picture.empty() && TextureCache::exists(picture)) button->set_icon(TextureCache::load(picture));
    button->set_custom_minimum_size({150, 48});
    button->set_default_cursor_shape(CURSOR_POINTING_HAND);
    // Menus are tapped: a button kept focused after its menu closed would open it again on the
    // next Space or Enter.
    button->set_focus_mode(Control::FOCUS_NONE);
    parent->add_child(button);
    return button;
}

// Buttons go into a child called "Buttons" when the node has one, otherwise straight into the
// node.
Node* button_column(Node* node) {
    if (Node* column = node->get_node_or_null(NodePath("Buttons"))) return column;
    return node;
}

}  // namespace

bool MenuLayoutBuilder::build(Node* root, const Dictionary& top, const std::vector<Control*>& levels) {
    const String name = top.get("node_name", "").to_string();
    Node* top_node = root ? root->find_child(name, true) : nullptr;
    if (!top_node) {
        Logger::warn("[MainUI] menu tree %s has no node in the layout", name);
        return false;
    }
    const Variant submenu = top.get("submenu", Array());
    // A top without a submenu array still counts as built; entries that aren't dictionaries are
    // skipped.
    if (submenu.is_array())
        for (const Variant& entry : submenu.as_array())
            if (entry.is_dict()) build_entry(button_column(top_node), entry.as_dict(), 2, levels);
    return true;
}

void MenuLayoutBuilder::build_entry(Node* button_parent, const Dictionary& entry, int level,
                                    const std::vector<Control*>& levels) {
    const String name = entry.get("node_name", "").to_string();
    make_button(button_parent, name + "_button", entry);
    // These extra buttons take their node_name as it stands, without the "_button" suffix, and
    // their own submenus are not followed.
    for (const Variant& extra : entry.get("other_buttons", Array()).as_array())
        if (extra.is_dict())
            make_button(button_parent, extra.as_dict().get("node_name", "").to_string(), extra.as_dict());

    const Variant submenu = entry.get("submenu", Variant());
    if (!submenu.is_array() || levels.empty()) return;
    // Without a caption or picture key the entry gets no panel: its children's buttons join the
    // column of its own button, though the level still rises by one.
    const bool own_panel = entry.has("button_text") || entry.has("button_texture");
    Node* children_parent = button_parent;
    if (own_panel) {
        // With two columns, level 2 takes index 0, level 3 index 1, and level 4 is held at 1 by
        // the minimum. The empty check above keeps size() - 1 from wrapping.
        Control* column = levels[std::min<size_t>(size_t(level - 2), levels.size() - 1)];
        auto* panel = new PanelContainer();
        panel->set_name(name);
        panel->set_theme_type_variation(GameTheme::BUBBLE);
        column->add_child(panel);
        auto* scroll = new SubmenuScroll();
        scroll->set_name("Scroll");
        // The height is read once, so the column must have its size before the build; a height of
        // 0 leaves the panel without a limit.
        scroll->max_panel_height = column->get_size().y;
        panel->add_child(scroll);
        auto* buttons = new VBoxContainer();
        buttons->set_name("Buttons");
        buttons->add_theme_constant_override("separation", 6);
        scroll->add_child(buttons);
        panel->hide();
        children_parent = buttons;
    }
    for (const Variant& child : submenu.as_array())
        if (child.is_dict()) build_entry(children_parent, child.as_dict(), level + 1, levels);
}
