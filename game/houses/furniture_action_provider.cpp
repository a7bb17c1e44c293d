/*
 * Gives each kind of piece at most one ring action, whose work is a lambda run on the press.
 * Building the ring and pressing a button are separate moments, so the lambdas look up the menu,
 * player and game system again instead of keeping what get_actions saw. Sleeping, showering and
 * reading go to the shared activity offer, cooking, drinks and clothes to the menu manager, and
 * television and games to HUD buttons.
 */
#include "game/houses/furniture_action_provider.h"

#include "game/characters/player.h"
#include "game/interface/hud/hud_activity_button.h"
#include "game/interface/hud/watch_tv_button.h"
#include "game/interface/menu_manager.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(FurnitureActionProvider);
REGISTER_CLASS(DefaultFurnitureActionProvider);
REGISTER_CLASS(BedActionProvider);
REGISTER_CLASS(CookActionProvider);
REGISTER_CLASS(TvActionProvider);
REGISTER_CLASS(GamePlayActionProvider);
REGISTER_CLASS(TeaActionProvider);
REGISTER_CLASS(CoffeeActionProvider);
REGISTER_CLASS(WardrobeActionProvider);
REGISTER_CLASS(BathtubActionProvider);
REGISTER_CLASS(BookShelfActionProvider);

namespace {

// Wraps the function in a callable that ignores its call arguments, and returns it as the
// one-element array get_actions needs. The function is copied into the callable, so it outlives
// this call.
Array one(const String& id, const String& text, std::function<void()> run) {
    return Array{Variant(FurnitureAction::make(id, text, Callable([run](const Array&) { run(); })))};
}

bool player_sleeps() {
    // Without a current player the answer is false, so the bed then offers sleep.
    Player* player = Player::current();
    return player && player->is_player_in_given_state(Array{"sleep"});
}

// The event started is the one the rule itself names; the offer's result is dropped.
void offer(const ActivityRule& rule) { (void)HudActivityButton::offer_activity(rule, rule.event_path); }

}  // namespace

Array FurnitureActionProvider::get_actions(const Variant&) const { return Array(); }

void FurnitureActionProvider::bind_members(ClassBinder& b) {
    // Bound once on the base class: the call is virtual, so calling by name reaches the derived
    // provider, whose own bind_members adds nothing.
    b.method_v("get_actions", [](Object* o, const Array& args) {
        return Variant(static_cast<FurnitureActionProvider*>(o)->get_actions(args.get(0)));
    });
}

Array BedActionProvider::get_actions(const Variant&) const {
    // The label is settled now, but the press asks again: a ring built while awake still reads
    // SLEEP_BUTTON after the player falls asleep, yet pressing it then wakes the player.
    const bool asleep = player_sleeps();
    return one("sleep", asleep ? "WAKEUP_TEXT" : "SLEEP_BUTTON", [] {
        if (!player_sleeps()) {
            offer(ActivityRule::SLEEP);
            return;
        }
        GameSystem* gs = GameSystem::get();
        if (GameLogic* logic = gs ? gs->game_logic.get() : nullptr) logic->execute_events_now();
    });
}

Array CookActionProvider::get_actions(const Variant&) const {
    // Offered once the main interface has a cooking panel.
    MenuManager* menu = MenuManager::get();
    // Checked while the ring is built, so no cook button appears without a panel to open.
    if (!menu || !menu->food_crafting_panel()) return Array();
    return one("cook", "COOK_BUTTON", [] {
        if (MenuManager* m = MenuManager::get()) m->show_food_crafting();
    });
}

Array TvActionProvider::get_actions(const Variant&) const {
    return one("watch_tv", "WATCH_TV_BUTTON", [] { WatchTvButton::show_tv_panel_from_hud(); });
}

Array GamePlayActionProvider::get_actions(const Variant&) const {
    return one("game", "PLAY_GAME_BUTTON", [] {
        MenuManager* menu = MenuManager::get();
        // The button is called by method name, so the compiler does not notice a rename of that
        // method.
        Node* button = menu ? menu->play_game_button.get() : nullptr;
        if (button)
            button->call("checkdo_playgame");
        else
            Logger::error("[GamePlayAction] no play-game button");
    });
}

Array TeaActionProvider::get_actions(const Variant&) const {
    return one("tea", "ACTION_MAKE_TEA", [] {
        if (MenuManager* menu = MenuManager::get()) menu->show_eat_ui();
    });
}

Array CoffeeActionProvider::get_actions(const Variant&) const {
    // Only the id and label differ from tea; the panel is not told which drink was asked for.
    return one("coffee", "TIP_MAKE_COFFEE", [] {
        if (MenuManager* menu = MenuManager::get()) menu->show_eat_ui();
    });
}

Array WardrobeActionProvider::get_actions(const Variant&) const {
    return one("change_clothes", "DRESS_UP_BUTTON", [] {
        MenuManager* menu = MenuManager::get();
        Node* wardrobe = menu ? menu->change_skin_panel.get() : nullptr;
        if (!wardrobe) return;
        // Replaces the earlier group names as a whole, and comes first so that they are in place
        // when the submenu opens.
        menu->group_names = Dictionary{{"left_panel2", true}, {"left_panel3", true}};
        menu->open_submenu_ingroup(wardrobe, Array{"left_panel3"});
    });
}

Array BathtubActionProvider::get_actions(const Variant&) const {
    // Nothing is checked here, neither on building nor on the press; the rule goes straight to the
    // offer, as for reading below.
    return one("bathtub", "TAKE_SHOWER_BUTTON", [] { offer(ActivityRule::TAKE_SHOWER); });
}

Array BookShelfActionProvider::get_actions(const Variant&) const {
    return one("bookshelf", "READING_BUTTON", [] { offer(ActivityRule::READING); });
}
