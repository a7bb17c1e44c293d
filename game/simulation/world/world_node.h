// The world scene's own node: registers the world's spawn markers and parents in GameSystem
// when it starts, hands the NPC system its event points one frame later, and with the developer
// tools on adds the hidden developer panel under the tree root (once: later starts reuse it).
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/scene/node_2d.h"

class WorldNode : public Node2D {
    OBJ_CLASS(WorldNode, Node2D)

public:
    static constexpr const char* MOXI_SCENE = "scene/manager/MOXI/MOXI";

    void _ready() override;

    static void bind_members(ClassBinder& b);

private:
    Task finish_start();
    Node* unique(const char* name) const;
};
