// One symbol of the scratch card: its node name is the symbol's name, its icon the picture a
// card shows for it. The panel's symbols are the children of its "lucky_element_parent".
#pragma once

#include "engine/render/texture.h"
#include "engine/scene/node.h"

class LuckyElement : public Node {
    OBJ_CLASS(LuckyElement, Node)

public:
    Ref<Texture> element_icon;

    static void bind_members(ClassBinder&) {}
};
