// A room of a house: its interior shows only while the view is zoomed in (ZoomManager's
// show_room). Its wallpaper is the child sprite "WP"; a room with one is the current room.
#pragma once

#include "engine/scene/node_2d.h"
#include "engine/scene/sprite_2d.h"

class Room : public Node2D {
    OBJ_CLASS(Room, Node2D)

public:
    static constexpr const char* WALLPAPER_NODE = "WP";

    // Puts the texture on the wallpaper sprite; false (with a warning) without one.
    bool set_background(const Ref<Texture>& texture);
    // The wallpaper's texture, or null.
    Ref<Texture> get_background() const;
    // The child sprite "WP", or null.
    Sprite2D* get_background_sprite() const;

    // Visibility follows show_room.
    void zoom_show(bool v) { set_visible(v); }

    void _ready() override;

    static void bind_members(ClassBinder& b);
};
