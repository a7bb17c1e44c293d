/*
 * Turns an item record into what a placed piece or ghost shows and collides with: texture, scale,
 * offset and a polygon traced from the picture. The work starts in init, which reads its numbers
 * from the item's custom data and gets the polygon from outline_for; that looks in one static
 * cache shared by all instances and traces only on a miss. The weak references to sprite, shape
 * and owner have to be set before init runs, since a missing one silently skips its part. The
 * owner is told last, when picture and shape are already in place.
 */
#include "game/houses/generic_manager.h"

#include <unordered_map>

#include "engine/render/texture.h"
#include "engine/scene/collision_polygon_2d.h"
#include "engine/scene/sprite_2d.h"
#include "game/items/item_properties.h"

REGISTER_CLASS(GenericManager);

namespace {

// A function-local static is built on first use, so the cache works whatever the order in which
// other static objects are constructed.
std::unordered_map<String, Polygon2D_Points>& cache() {
    static std::unordered_map<String, Polygon2D_Points> c;
    return c;
}

// The fallback is used for a null item, an item without properties, an absent key and a value that
// isn't a number, so a text "5" gives the fallback and not 5.
double custom_real(const Ref<Item>& item, const char* key, double fallback) {
    if (item.is_null() || item->properties.is_null()) return fallback;
    const Variant v = item->properties->custom_data.get(key, Variant());
    return v.is_num() ? v.to_float() : fallback;
}

}  // namespace

GenericManager::GenericManager() { set_name("GenericManager"); }

// The scale is left out of the key because outlines are kept in unscaled picture pixels and init
// scales the shape node instead. An up_offset of 5 is written as "5.000", so offsets equal to
// three decimals share an entry.
String GenericManager::cache_key(const String& item_id, const String& image_path, double up_offset) {
    return item_id + "|" + image_path + "|" + format("%.3f", up_offset);
}

void GenericManager::cache_store(const String& key, const Polygon2D_Points& polygon) {
    auto& c = cache();
    // Overwriting a key that is already there never empties the cache, since it doesn't grow.
    // Clearing before the insert keeps the size within the limit.
    if (c.find(key) == c.end() && c.size() >= COLLISION_CACHE_MAX_SIZE) c.clear();
    c[key] = polygon;
}

// The pointer leads into the map and is good only until the entry is cleared, so copy the polygon
// before anything else can store; outline_for does so at once.
const Polygon2D_Points* GenericManager::cache_find(const String& key) {
    auto it = cache().find(key);
    return it == cache().end() ? nullptr : &it->second;
}

size_t GenericManager::cache_size() { return cache().size(); }
void GenericManager::clear_cache() { cache().clear(); }

Polygon2D_Points GenericManager::trace_outline(const Ref<Texture>& texture, double up_offset) {
    const double w = texture->get_width(), h = texture->get_height();
    const std::vector<Polygon2D_Points> outlines = Geometry2D::opaque_to_polygons(
        texture->alpha_mask(ALPHA_THRESHOLD), texture->get_width(), texture->get_height(), SIMPLIFY_EPSILON);
    // A 64x48 picture with nothing opaque and up_offset 5 gives the rectangle from (-32, -24) to
    // (32, 19): full width, five pixels short of the bottom edge at 24.
    if (outlines.empty())
        return {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2 - up_offset}, {-w / 2, h / 2 - up_offset}};
    // The most points wins, the earlier on a tie.
    const Polygon2D_Points* best = &outlines.front();
    // Points are counted, not area, so a small ragged patch can win over a large plain one.
    // Separate opaque parts other than the winner get no collision.
    for (const Polygon2D_Points& o : outlines)
        if (o.size() > best->size()) best = &o;
    // Traced points count from the picture's top left corner; taking off half the size moves the
    // origin to the centre, which init relies on when it positions the shape.
    Polygon2D_Points centred;
    for (const Vector2& p : *best) centred.push_back(p - Vector2(w / 2, h / 2));
    if (up_offset <= 0) return centred;
    // The rectangle reaches past the picture on the left, right and top, so the intersection can
    // only cut the bottom. For height 48 and up_offset 5 it ends at y = 19.
    const Polygon2D_Points keep = {{-w, -h}, {w, -h}, {w, h / 2 - up_offset}, {-w, h / 2 - up_offset}};
    std::vector<Polygon2D_Points> cut = Geometry2D::intersect_polygons(centred, keep);
    // An outline lying wholly below the cut line leaves nothing, and then the uncut one is kept so
    // that the piece still collides. If the cut splits the outline, the first part is taken.
    return cut.empty() ? centred : cut.front();
}

Polygon2D_Points GenericManager::outline_for(const String& item_id, const Ref<Texture>& texture, double up_offset) {
    const String key = cache_key(item_id, texture->get_path(), up_offset);
    if (const Polygon2D_Points* hit = cache_find(key)) return *hit;
    Polygon2D_Points polygon = trace_outline(texture, up_offset);
    cache_store(key, polygon);
    return polygon;
}

// A null item changes nothing, so the earlier picture and outline stay.
void GenericManager::init(const Ref<Item>& item) {
    if (item.is_null()) return;
    Sprite2D* s = sprite.get();
    const double up_offset = custom_real(item, "up_offset", DEFAULT_UP_OFFSET);
    const double scale = custom_real(item, "scale", DEFAULT_SCALE);
    Ref<Texture> texture = item->image.empty() ? Ref<Texture>() : TextureCache::load(item->image);
    if (s) {
        s->set_texture(texture);
        s->set_scale({scale, scale});
        // Moves the picture up by half its height, so its bottom edge lies on the sprite's origin:
        // a height of 48 gives an offset of -24 and a span from -48 to 0.
        s->set_offset({0, texture.is_valid() ? -texture->get_height() / 2.0 : 0.0});
    }
    if (texture.is_valid() && !texture->is_missing() && s)
        if (CollisionPolygon2D* shape = collision_shape.get()) {
            shape->set_polygon(outline_for(item->id, texture, up_offset));
            // The sprite's offset is in unscaled pixels, hence the multiplication: at scale 2 an
            // offset of -24 puts the shape 48 above the sprite's position. With the same scale on
            // the shape, outline and picture coincide.
            shape->set_position(s->get_position() + s->get_offset() * s->get_scale());
            shape->set_scale({scale, scale});
        }
    Node2D* owner = parent.get();
    if (!owner) return;
    // The id is set before setup is called, so setup can already read it from the owner.
    owner->set("item_id", item->id);
    if (owner->has_method("setup")) owner->call("setup", Array{Variant(item.ptr())});
}

void GenericManager::bind_members(ClassBinder& b) { b.method("init", &GenericManager::init); }
