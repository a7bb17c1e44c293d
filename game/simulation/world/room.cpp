/*
 * Gives access to the wallpaper texture and ties the room to the global state: it joins the "room"
 * group, may become GameSystem's current room, and follows show_room. The background methods look
 * the sprite up afresh on each call, so no pointer to it is kept.
 */
#include "game/simulation/world/room.h"

#include "game/simulation/game_system.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/zoom_manager.h"

REGISTER_CLASS(Room);

Sprite2D* Room::get_background_sprite() const { return get_node_as<Sprite2D>(NodePath(WALLPAPER_NODE)); }

Ref<Texture> Room::get_background() const {
    Sprite2D* wp = get_background_sprite();
    return wp ? wp->get_texture() : Ref<Texture>();
}

bool Room::set_background(const Ref<Texture>& texture) {
    Sprite2D* wp = get_background_sprite();
    if (!wp) {
        Logger::warn("背景切换失败");
        return false;
    }
    wp->set_texture(texture);
    Logger::info("背景切换成功");
    return true;
}

void Room::_ready() {
    add_to_group("room");
    // Each room with a wallpaper overwrites current_room, so with several of them the last to
    // start is the one that stays.
    if (get_background_sprite())
        if (GameSystem* gs = GameSystem::get()) gs->current_room = WeakRef<Node>(this);
    if (ZoomManager* zm = ZoomManager::get()) zm->connect("show_room", Callable(this, "zoom_show"));
}

void Room::bind_members(ClassBinder& b) {
    b.method("set_background", &Room::set_background);
    b.method("get_background", &Room::get_background);
    b.method("get_background_sprite", &Room::get_background_sprite);
    b.method("zoom_show", &Room::zoom_show);
}
