// Diagnostic views of the townspeople in the main world, for screenshots:
//   lifesim --scene res://diagnostics/npc/visitors --screenshot out.png --quit-after-frames 700
// "visitors" sends two visitors down the street a few seconds apart (the visitor timer would
// take game hours) and taps the first, "waybill" taps the waybill seller, "invite" lets an active NPC at
// relationship 60 send its invitation.
#include "engine/runtime/dialogue_runtime.h"
#include "engine/scene/camera_2d.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "game/characters/non_player_character.h"
#include "game/characters/npc_progress.h"
#include "game/characters/npc_system.h"
#include "game/characters/player.h"
#include "game/simulation/game_system.h"
#include "game/simulation/menu/world_roots.h"

namespace {

class NPCDiagnostic : public Node {
    OBJ_CLASS(NPCDiagnostic, Node)

public:
    String view;

    void _ready() override { start_task(this, arrange()); }

private:
    static NPCSystem* npcs() {
        GameSystem* gs = GameSystem::get();
        return gs ? object_cast<NPCSystem>(gs->npc_system.get()) : nullptr;
    }

    Task arrange() {
        co_await seconds(1.0);
        NPCSystem* system = npcs();
        if (!system) co_return;
        if (view == "visitors") {
            // The whole street in view.
            if (auto* cam = get_tree()->get_root()->find_child("main_scene_cam", true))
                if (auto* c = object_cast<Camera2D>(cam)) c->set_zoom({0.55, 0.55});
            system->spawn_npc();
            co_await seconds(5.0);
            system->spawn_npc();
            // The player answers its own line, then taps the first visitor, who greets.
            co_await seconds(4.0);
            if (DialogueRuntime* r = DialogueRuntime::get()) r->end();
            for (const auto& [scene, body] : system->in_scene_npc)
                if (auto* v = object_cast<NonPlayerCharacter>(body.as_object())) {
                    v->npc_interact();
                    break;
                }
        } else if (view == "waybill") {
            GameSystem* gs = GameSystem::get();
            Node* parent = gs ? gs->character_parent.get() : nullptr;
            if (auto* seller = parent ? object_cast<NonPlayerCharacter>(parent->find_child("npc_fa", false)) : nullptr)
                seller->npc_interact();
        } else if (view == "invite") {
            Player* p = Player::current();
            NPCProgress* ledger = p ? p->npc_progress() : nullptr;
            if (!ledger) co_return;
            for (const auto& [npc, entry] : ledger->npc_progress()) entry.as_dict()["relationship"] = int64_t(60);
            // The kind is drawn; a travel or date draw without a record shows nothing.
            for (int i = 0; i < 30 && get_tree()->get_root()->find_children_of_class("OnetimeConfirmPanel").empty();
                 ++i) {
                system->npc_invite_event();
                co_await next_frame();
            }
        }
    }
};
REGISTER_CLASS(NPCDiagnostic);

const bool registered [[maybe_unused]] = [] {
    for (const char* view : {"visitors", "waybill", "invite"})
        SceneRegistry::register_scene(String("res://diagnostics/npc/") + view, [view] {
            auto* world = new MainWorldRoot();
            auto* driver = world->create_child<NPCDiagnostic>("NPCDiagnostic");
            driver->view = view;
            return static_cast<Node*>(world);
        });
    return true;
}();

}  // namespace
