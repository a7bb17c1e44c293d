/*
 * Shows the angler as a skeletal sprite and keeps its rod in step with the fishing bag. When
 * fishing starts, the bag's slots are reduced to a rod index, and dress has the wardrobe apply
 * that skin to the sprite. Animations come from outside through play_animation, and the rod tip is
 * worked out from the current pose.
 */
#include "game/activities/fishing/fishing_player.h"

#include <algorithm>

#include "game/characters/change_skin_panel.h"
#include "game/characters/player_skeleton.h"
#include "game/interface/loadout/loadout_bag.h"
#include "game/interface/menu_manager.h"
#include "game/items/item_slot.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/signal_manager.h"

REGISTER_CLASS(FishingPlayer);

FishingPlayer::FishingPlayer() {
    // Made in the constructor, so sprite() can be used before the node enters the tree.
    sprite_ = new SkeletonSprite();
    sprite_->set_name("Sprite");
    sprite_->set_skeleton_data(PlayerSkeleton::shared());
    add_child(sprite_);
}

void FishingPlayer::_ready() {
    if (SignalManager* signals = SignalManager::get())
        signals->connect(SignalManager::FISHING_START,
                         Callable([this](const Array& a) { on_fishing_start(a.get(0)); }, this));
    play_animation("Fishing_End", false);
    start_task(this, dress_later());
}

Task FishingPlayer::dress_later() {
    co_await frames(2);
    MenuManager* menus = MenuManager::get();
    // Tests for the wardrobe first, so a scene without one does not log dress's error at startup.
    if (menus && menus->change_skin_panel.get()) dress(0);
}

void FishingPlayer::play_animation(const String& name, bool loop, int64_t track) {
    if (sprite_) sprite_->set_animation(name, loop, int(track));
}

int64_t FishingPlayer::rod_index(const Array& item_slots) {
    // -1 means no rod found yet and becomes 0 at the end. Carrying WP24 (2) and WP145 (1) gives 1,
    // whatever the slot order.
    int64_t best = -1;
    for (const Variant& v : item_slots) {
        Ref<ItemSlot> slot(v);
        if (slot.is_null() || slot->is_empty()) continue;
        for (const auto& [id, index] : ROD_SKIN_MAP)
            if (slot->item_id == id) best = best < 0 ? index : std::min<int64_t>(best, index);
    }
    return best < 0 ? 0 : best;
}

void FishingPlayer::dress(int64_t index) {
    MenuManager* menus = MenuManager::get();
    auto* wardrobe = menus ? dynamic_cast<ChangeSkinPanel*>(menus->change_skin_panel.get()) : nullptr;
    // The clamp keeps an outside index within the three skins.
    const String rod = FishingRodSkin[std::clamp<int64_t>(index, 0, 2)];
    if (!wardrobe) {
        Logger::error("MenuManager.change_skin_panel不存在: %s", rod);
        return;
    }
    wardrobe->update_skin(sprite_, Array{rod}, true, false);
}

void FishingPlayer::on_fishing_start(const Variant& bag) {
    // Anything but a LoadoutBag leaves the list empty, which dresses the figure with rod 0.
    Array slots;
    if (auto* loadout = dynamic_cast<LoadoutBag*>(bag.as_object()))
        for (const Ref<ItemSlot>& s : loadout->item_slots) slots.push_back(s);
    dress(rod_index(slots));
}

Vector2 FishingPlayer::rod_tip_global() const {
    if (!sprite_) return get_global_position();
    // Goes from the bone's space to the sprite's and then to the world, so the point follows the
    // hand as it moves. Ask again each frame while an animation plays.
    return sprite_->get_global_transform().xform(sprite_->get_bone_transform("hand_front").xform(PlayerSkeleton::ROD_TIP));
}

void FishingPlayer::listen_to(Object* manager) {
    if (manager)
        manager->connect("fishing_completed", Callable([this](const Array&) { play_animation("Fishing_End", false); }, this));
}

void FishingPlayer::bind_members(ClassBinder& b) {
    // The automatic loop finds this method by name with has_method; without the binding its
    // requests would be skipped.
    b.method("play_animation", &FishingPlayer::play_animation);
}
