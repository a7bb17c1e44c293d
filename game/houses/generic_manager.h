// Builds the picture and the collision outline of a placed piece or a placement ghost from its
// furniture item. Outlines are traced from the picture's opaque pixels once and kept in a cache
// shared by every piece and ghost (at most COLLISION_CACHE_MAX_SIZE outlines; emptied whole when
// full).
#pragma once

#include "engine/core/geometry_2d.h"
#include "engine/core/weak_ref.h"
#include "engine/scene/node.h"
#include "game/items/item.h"

class Sprite2D;
class Node2D;
class CollisionPolygon2D;
class Texture;

class GenericManager : public Node {
    OBJ_CLASS(GenericManager, Node)

public:
    static constexpr size_t COLLISION_CACHE_MAX_SIZE = 512;
    static constexpr double DEFAULT_UP_OFFSET = 5.0;
    static constexpr double DEFAULT_SCALE = 1.0;
    // A pixel counts as solid above this alpha.
    static constexpr double ALPHA_THRESHOLD = 0.1;
    static constexpr double SIMPLIFY_EPSILON = 2.0;

    GenericManager();

    // Set by the owner when it enters the tree.
    WeakRef<Sprite2D> sprite;
    WeakRef<Node2D> parent;
    WeakRef<CollisionPolygon2D> collision_shape;

    // Shows the item's picture, builds the outline, sets the owner's item_id and runs the
    // owner's setup with the item when it has one.
    void init(const Ref<Item>& item);

    // The outline of a picture, centred on the picture, cut up_offset pixels above its bottom
    // edge (uncut for up_offset <= 0); the cut rectangle when nothing is opaque. Not cached.
    static Polygon2D_Points trace_outline(const Ref<Texture>& texture, double up_offset);
    // The cached outline for item id, picture and up_offset (traced on a miss).
    static Polygon2D_Points outline_for(const String& item_id, const Ref<Texture>& texture, double up_offset);
    static String cache_key(const String& item_id, const String& image_path, double up_offset);
    // Stores an outline; a new key while the cache is full empties the cache first.
    static void cache_store(const String& key, const Polygon2D_Points& polygon);
    static const Polygon2D_Points* cache_find(const String& key);
    static size_t cache_size();
    static void clear_cache();

    static void bind_members(ClassBinder& b);
};
