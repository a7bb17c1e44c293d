/*
 * Keeps at most one booth standing as a child of the marker. _ready publishes the marker in
 * GameSystem and, a frame later, connects the timer's two signals to the methods of the same
 * names. Spawning adds the booth, its reference in GameSystem and a ticker line; killing takes all
 * three back. shop_ alone decides whether a booth stands, so a repeated signal does nothing.
 */
#include "game/activities/scratch_card/scratch_card_shop_parent.h"

#include "engine/core/translation.h"
#include "engine/scene/scene_registry.h"
#include "game/activities/scratch_card/scratch_card_shop.h"
#include "game/interface/hud/marquee_scroll_container.h"
#include "game/interface/menu_manager.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/timers/update_time_data.h"

REGISTER_CLASS(ScratchCardShopParent);

namespace {

// Null without a menu manager or when the stored node is of another type; the booth then comes and
// goes without a notice.
MarqueeScrollContainer* ticker() {
    MenuManager* menus = MenuManager::get();
    return menus ? dynamic_cast<MarqueeScrollContainer*>(menus->marquee_scroll_container.get()) : nullptr;
}

}  // namespace

void ScratchCardShopParent::_ready() {
    if (GameSystem* gs = GameSystem::get()) gs->scratch_card_shop_parent = WeakRef<Node>(this);
    start_task(this, connect_timer());
}

// Game logic has gathered its timers by the next frame.
Task ScratchCardShopParent::connect_timer() {
    co_await next_frame();
    GameSystem* gs = GameSystem::get();
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    UpdateTimeData* timer = logic ? logic->get_timer(TIMER_NAME) : nullptr;
    // There is no second try: without the timer the marker reacts only to direct calls.
    if (!timer) co_return;
    // Each string is both the timer's signal and the bound method that handles it, so the two
    // names must stay equal.
    for (const char* signal : {"spawn_scratch_shop", "kill_scratch_shop"}) {
        Callable handler(this, signal);
        if (!timer->is_connected(signal, handler)) timer->connect(signal, handler);
    }
}

void ScratchCardShopParent::spawn_scratch_shop() {
    if (shop_.get()) return;
    Node* booth = SceneRegistry::instantiate(ScratchCardShop::SCENE);
    if (!booth) return;
    add_child(booth);
    shop_ = WeakRef<Node>(booth);
    if (GameSystem* gs = GameSystem::get()) gs->scratch_card_shop = WeakRef<Node>(booth);
    // The translated text is kept because the line is removed by its text; translating again after
    // a change of language could give a string that no longer matches.
    notice_ = tr(scratch_card_appear_info);
    if (MarqueeScrollContainer* t = ticker()) t->add_content_to_list(notice_);
}

void ScratchCardShopParent::kill_scratch_shop() {
    Node* booth = shop_.get();
    if (!booth) return;
    booth->queue_free();
    // queue_free deletes the booth only later, so the reference is dropped at once; otherwise a
    // spawn in the same frame would still find the old booth and return.
    shop_.reset();
    if (GameSystem* gs = GameSystem::get()) gs->scratch_card_shop.reset();
    if (MarqueeScrollContainer* t = ticker()) t->remove_content_to_list(notice_);
}

void ScratchCardShopParent::bind_members(ClassBinder& b) {
    b.property("scratch_card_appear_info", &ScratchCardShopParent::scratch_card_appear_info);
    b.method("spawn_scratch_shop", &ScratchCardShopParent::spawn_scratch_shop);
    b.method("kill_scratch_shop", &ScratchCardShopParent::kill_scratch_shop);
}
