// Builds the nodes of a menu tree from its definition, as the menu generator lays them out:
// every entry below the top gets a button named node_name + "_button" in its parent's button
// column; an entry with a submenu and a caption gets a panel of its own (named node_name) in
// the column of its level, holding its children's buttons. The top's children go into a node
// of the layout that carries the top's name.
#pragma once

#include "engine/core/dictionary.h"
#include "engine/scene/node.h"

class Control;

class MenuLayoutBuilder {
public:
    // root: where the top node is looked up; levels: the parent of the submenu panels of each
    // level (index 0 is level 2), the last one used for deeper levels; a column's height, when
    // set, is the tallest its panels grow, their buttons scrolling beyond it. False when the top
    // node is missing.
    static bool build(Node* root, const Dictionary& top, const std::vector<Control*>& levels);

private:
    static void build_entry(Node* button_parent, const Dictionary& entry, int level,
                            const std::vector<Control*>& levels);
};
