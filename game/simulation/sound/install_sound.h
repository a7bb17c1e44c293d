// One click sound for many buttons: when ready it loads click_sfx_res into a sound player of its
// own and connects the press of every button child of each node in parent_node_list and of every
// button in self_node_list to it, in place of their own button sounds. A click restarts the
// sound. Buttons added later are not covered.
#pragma once

#include "engine/scene/node.h"

class AudioStreamPlayer;

class InstallSound : public Node {
    OBJ_CLASS(InstallSound, Node)

public:
    // Nodes (or paths to them, relative to this node).
    Array parent_node_list;
    Array self_node_list;
    // Record path of the click sound ("res://...wav"); required.
    String click_sfx_res;

    static constexpr const char* MISSING_PATH_MESSAGE = "需要指定点击音效路径";

    void _ready() override;
    void install_button_sfx();
    void play_click_sfx();

    AudioStreamPlayer* get_player() const;

    static void bind_members(ClassBinder& b);

private:
    Node* resolve(const Variant& entry) const;
    void connect_button(Node* node);
};
