// Checks made before a house is swapped in, none of which changes the world: is the item an
// applicable house (and where is its scene), does the world have the nodes a swap needs, and
// where is the house's background scene. Stateless.
#pragma once

#include "engine/core/ref_counted.h"
#include "game/houses/room_background_map.h"

class Item;
class Node;

class HouseValidationService : public RefCounted {
    OBJ_CLASS(HouseValidationService, RefCounted)

public:
    static constexpr const char* HOUSE_CATEGORY = "房型";
    static constexpr size_t MAX_ID_LENGTH = 100;
    // The world's nodes along the way to the house: the tree root's child, its child, its child.
    static constexpr const char* WORLD_NODE = "World";
    static constexpr const char* WHOLE_WORLD_NODE = "WorldScene";
    static constexpr const char* HOUSE_PARENT_NODE = "HouseParent";

    enum ErrorCode { ERR_NOT_HOUSE, ERR_INVALID_ID, ERR_SCENE_NOT_FOUND, ERR_INVALID_STRUCTURE, ERR_INSTANTIATE_FAILED };

    struct ValidationResult {
        bool is_valid = false;
        ErrorCode error_code = ERR_NOT_HOUSE;
        String error_message;
        String scene_path;
    };

    HouseValidationService();

    Ref<RoomBackgroundMap> room_map;

    // Whether the item is a house that can be applied; gives its house scene path.
    ValidationResult validate_house_item(const Ref<Item>& item) const;
    // Whether World, its whole world and the house parent exist.
    ValidationResult validate_world_structure() const;
    // Whether the house's "BK_" background scene exists; gives its path.
    ValidationResult validate_background(const Ref<Item>& item) const;
    // Whether the scene loads and instances (the trial instance is freed); carries the path.
    ValidationResult validate_scene_instantiation(const String& scene_path) const;
    static String get_user_friendly_error_message(int error_code);

    // The first child of the tree's root named World, or null.
    static Node* find_world_root();

private:
    String room_name(const String& item_id) const;
};
