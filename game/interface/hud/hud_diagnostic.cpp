// Diagnostic views of the HUD over the world, for screenshots:
//   lifesim --scene res://diagnostics/hud --screenshot out.png --quit-after-frames 90
// "hud" shows a player studying (with the countdown), "hud_invest" the invest panel open.
#include "engine/scene/canvas_layer.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/scene_registry.h"
#include "game/characters/character_status.h"
#include "game/characters/player.h"
#include "game/interface/hud/hud.h"
#include "game/interface/hud/marquee_scroll_container.h"
#include "game/interface/menu_manager.h"
#include "game/simulation/event_data.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_logic_scene.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/cached_record.h"
#include "game/simulation/world/world_scene.h"

namespace {

// Root of both diagnostic scenes. Once the tree is running, it puts the clock, player and ticker
// into a fixed state, so that screenshots show known values.
class HudDiagnostic : public Node {
    OBJ_CLASS(HudDiagnostic, Node)

public:
    // Read only after the wait in arrange, and set by make_view before the root is handed out.
    bool open_invest = false;

    void _ready() override { start_task(this, arrange()); }
    static void bind_members(ClassBinder&) {}

private:
    Task arrange() {
        // Leaves time for the HUD parts, which subscribe a frame after they are ready, to connect
        // before the values below change.
        co_await seconds(0.2);
        GameSystem* gs = GameSystem::get();
        GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
        Player* player = Player::current();
        if (!logic || !player) co_return;
        // 720 + 210 = 930 time units on the game clock.
        logic->set_last_update_time(2 * 360 + 14 * 15);
        player->set_current_gold(2860);
        player->set_current_reputation(42);
        if (CharacterStatus* s = player->character_status()) {
            s->restore(72, 95, 28, 55, 80);
        }
        if (MenuManager* menu = MenuManager::get())
            if (auto* ticker = dynamic_cast<MarqueeScrollContainer*>(menu->marquee_scroll_container.get())) {
                ticker->add_content_to_list("COURSE_BOARD_TITLE");
                ticker->add_content_to_list("HUD_NEWS_DEMO");
            }
        // Queues the study event with its course in the context; a missing record merely leaves
        // the activity out.
        if (Ref<EventData> study = cached_record<EventData>("resource/event/event2"))
            logic->button_add_event(study, Dictionary{{"course", "resource/course/course2"}});
        if (open_invest)
            if (auto* hud = dynamic_cast<Hud*>(find_child("Hud"))) hud->toggle_invest_panel();
    }
};
REGISTER_CLASS(HudDiagnostic);

// Builds the tree by hand, adding game logic first and the HUD's layer last. A scene that cannot
// be instantiated is left out.
Node* make_view(bool invest) {
    auto* root = new HudDiagnostic();
    root->set_name("World");
    root->open_invest = invest;
    if (Node* logic = SceneRegistry::instantiate(GAME_LOGIC_SCENE)) root->add_child(logic);
    if (Node* world = SceneRegistry::instantiate(WORLD_SCENE)) root->add_child(world);
    Player* player = Player::create();
    player->set_position({0, 0});
    root->add_child(player);
    auto* layer = new CanvasLayer();
    layer->set_name("CanvasLayer");
    layer->set_layer(10);
    root->add_child(layer);
    auto* dialogs = new Control();
    dialogs->set_name("Dialogs");
    dialogs->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    // The dialog layer covers the full screen and is added after the HUD, so without this it would
    // take the clicks meant for the HUD's buttons.
    dialogs->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    if (Node* hud = SceneRegistry::instantiate(Hud::SCENE)) layer->add_child(hud);
    layer->add_child(dialogs);
    // Message boxes get this control as their parent; the weak reference does not keep it alive
    // once the view is gone.
    if (MenuManager* menu = MenuManager::get()) menu->onetime_confirm_panel_parent = WeakRef<Node>(dialogs);
    return root;
}

}  // namespace

// The two scenes differ only in whether arrange opens the invest panel.
REGISTER_SCENE("res://diagnostics/hud", false, [] { return make_view(false); });
REGISTER_SCENE("res://diagnostics/hud_invest", false, [] { return make_view(true); });
