// One placed piece of furniture: the item it was made from, drawn with the item's picture, in
// the group "furniture". A bed can show its sleeping picture while someone sleeps in it.
#pragma once

#include "engine/scene/node_2d.h"
#include "game/items/item.h"

class Sprite2D;

class GenericEntity : public Node2D {
    OBJ_CLASS(GenericEntity, Node2D)

public:
    static constexpr const char* SCENE = "scene/furniture/core/generic_entity";
    static constexpr const char* FURNITURE_GROUP = "furniture";
    // Custom-data key of an item's picture shown while the bed is slept in.
    static constexpr const char* SLEEPING_IMAGE_KEY = "sleeping_image";

    GenericEntity();

    const String& get_item_id() const { return item_id_; }
    // Sets the id and draws the item's picture (nothing drawn for an unknown id).
    void set_item_id(const String& id);
    // The item record of item_id, or null.
    Ref<Item> get_item() const;
    bool is_outdoor() const;
    // True: the bed's sleeping picture (the item's "sleeping_image", else its picture dimmed).
    void set_sleeping_texture(bool sleeping);
    bool is_sleeping() const { return sleeping_; }

    // The placed piece record: "filename", "parent", "pos_x", "pos_y", "item_id".
    Dictionary get_save_data() const;

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    Sprite2D* sprite() const;
    void show_picture(const String& path);

    String item_id_;
    bool sleeping_ = false;
};
