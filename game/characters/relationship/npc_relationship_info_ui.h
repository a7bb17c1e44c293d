// A card of the relationship panel: one NPC's face, name, description, relationship bar,
// percentage and level, and the choose button that picks it (one card at a time, through the
// shared button group). Hidden while the NPC has never been met.
//
// Signal on_choose_npc(npc_data): the card's NPC record.
#pragma once

#include "engine/ui/panel_container.h"
#include "engine/ui/button_group.h"

class NPCData;

class NPCRelationshipInfoUI : public PanelContainer {
    OBJ_CLASS(NPCRelationshipInfoUI, PanelContainer)

public:
    static constexpr const char* SCENE = "scene/NPC/ui/npc_relationship_info_ui";
    static constexpr const char* NO_LEVEL = "Nah";

    String bind_npc;
    Ref<NPCData> npc_data;

    // The group every card's choose button joins (scene/NPC/ui/npc_button_group).
    static const Ref<ButtonGroup>& npc_button_group();
    // The key of the levels whose value is the highest not above relationship (the later key on
    // equal values); "Nah" when none qualifies, "" for an NPC without levels.
    static String level_key(const Dictionary& levels, int64_t relationship);

    // Keeps the path, loads the record, shows its fixed parts and the progress.
    void register_ui(const String& npc_path);
    void update_fixed_ui();
    // With a player: hidden while never met; bar, "%d%%" and level otherwise.
    void update_progress_ui();
    void _on_choose_button_pressed();
    void _on_show_npc_desc_button_pressed();

    static void bind_members(ClassBinder& b);
};
