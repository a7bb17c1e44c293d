// Diagnostic views of the relationship panel in the main world, for screenshots:
//   lifesim --scene res://diagnostics/relationship/panel --screenshot out.png --quit-after-frames 400
// Every view first meets three NPCs (one a lover). "panel" opens the panel with one picked,
// "date_map" says yes to a date and shows the date map, "date" books the first date and runs it.
#include "engine/scene/coroutine.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "game/characters/npc_data.h"
#include "game/characters/npc_progress.h"
#include "game/characters/player.h"
#include "game/characters/relationship/ds_choice_button.h"
#include "game/characters/relationship/ds_map.h"
#include "game/characters/relationship/relationship_panel.h"
#include "game/interface/menu_manager.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/menu/world_roots.h"
#include "game/simulation/services/cached_record.h"

namespace {

class RelationshipDiagnostic : public Node {
    OBJ_CLASS(RelationshipDiagnostic, Node)

public:
    String view;

    void _ready() override { start_task(this, arrange()); }

private:
    Task arrange() {
        co_await seconds(1.5);
        Player* player = Player::current();
        MenuManager* menu = MenuManager::get();
        NPCProgress* ledger = player ? player->npc_progress() : nullptr;
        auto* panel = menu ? object_cast<RelationshipPanel>(menu->relationship_panel.get()) : nullptr;
        if (!ledger || !panel) co_return;
        ledger->add_relationship_progress(Dictionary{{"resource/npc_data/npcd1", 46},
                                                     {"resource/npc_data/npcd2", 21},
                                                     {"resource/npc_data/npcd3", 12}},
                                          false, false);
        ledger->set_lover("resource/npc_data/npcd2", true);
        ledger->add_relationship_progress(Dictionary{{"resource/npc_data/npcd2", 70}}, false, false);
        Array groups;
        for (const String& group : panel->get_groups()) groups.push_back(group);
        menu->open_submenu_ingroup(panel, groups);
        co_await next_frame();
        panel->on_choose_npc(cached_record<NPCData>("resource/npc_data/npcd1"));
        if (view == "panel") co_return;
        RelationshipPanel::random_percent = [] { return int64_t(0); };
        panel->_on_date_pressed();
        RelationshipPanel::random_percent = nullptr;
        if (view == "date_map") co_return;
        auto* map = object_cast<DSMap>(menu->ds_map.get());
        Node* container = map ? map->get_node_or_null(NodePath(DSMap::BUTTONS)) : nullptr;
        auto* first = container ? object_cast<DSChoiceButton>(container->get_child(0)) : nullptr;
        if (!first) co_return;
        first->checkdo_date();
        // The queued date is run at once instead of at its time.
        GameSystem* gs = GameSystem::get();
        if (GameLogic* logic = gs ? gs->game_logic.get() : nullptr) logic->execute_events_now();
    }
};
REGISTER_CLASS(RelationshipDiagnostic);

const bool registered [[maybe_unused]] = [] {
    for (const char* view : {"panel", "date_map", "date"})
        SceneRegistry::register_scene(String("res://diagnostics/relationship/") + view, [view] {
            auto* world = new MainWorldRoot();
            auto* driver = world->create_child<RelationshipDiagnostic>("RelationshipDiagnostic");
            driver->view = view;
            return static_cast<Node*>(world);
        });
    return true;
}();

}  // namespace
