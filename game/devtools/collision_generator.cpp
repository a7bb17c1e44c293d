/*
 * Turns a sprite's picture into a collision shape: opaque regions of its alpha mask become
 * polygons, one of them becomes the outline, and a plain rectangle stands in when there is none.
 * The demo body builds the generator and the three siblings it needs in its constructor and starts
 * the trace from _ready. Sprite placement, up_offset and _scale must therefore be set before the
 * body enters the tree. Whichever shape is used also gets a visible line, and make_stage sets the
 * scene around it.
 */
#include "game/devtools/collision_generator.h"

#include "engine/core/geometry_2d.h"
#include "engine/core/print.h"
#include "engine/render/texture.h"
#include "engine/scene/camera_2d.h"
#include "engine/scene/collision_polygon_2d.h"
#include "engine/scene/collision_shape_2d.h"
#include "engine/scene/line_2d.h"
#include "engine/scene/physics_body_2d.h"
#include "engine/scene/polygon_2d.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/sprite_2d.h"
#include "game/devtools/diagnostic_stage.h"
#include "game/devtools/probe_kit.h"

REGISTER_CLASS(CollisionGenerator);
REGISTER_CLASS(CollisionDemoBody);

namespace {

// Draws what a collision node covers, in its frame.
Line2D* add_trace_line(Node2D* parent, const std::vector<Vector2>& points) {
    // Reuses the line of an earlier trace, so tracing again updates it instead of stacking a
    // second one.
    auto* line = object_cast<Line2D>(parent->find_child("Trace", false));
    if (!line) line = parent->create_child<Line2D>("Trace");
    line->points = points;
    // Repeats the first point to close the loop: four corners become five points. The test is
    // needed because front() on an empty vector is undefined.
    if (!points.empty()) line->points.push_back(points.front());
    line->width = 3.0;
    line->default_color = Color(0.9, 0.2, 0.3);
    return line;
}

}  // namespace

void CollisionGenerator::create_collision_from_texture(int up_offset, double scale) {
    Node* body = get_parent();
    // Without a parent all three lookups give null, so the single test below covers that case too.
    auto* sprite = body ? object_cast<Sprite2D>(body->find_child("Sprite2D", false)) : nullptr;
    auto* rectangle = body ? object_cast<CollisionShape2D>(body->find_child("CollisionShape2D", false)) : nullptr;
    auto* outline = body ? object_cast<CollisionPolygon2D>(body->find_child("CollisionPolygon2D", false)) : nullptr;
    if (!sprite || !rectangle || !outline) {
        print_warning("[GenerateManager] needs the siblings Sprite2D, CollisionShape2D and CollisionPolygon2D");
        return;
    }
    const Ref<Texture>& picture = sprite->get_texture();
    const Vector2 size = picture.is_valid() ? picture->get_size() : Vector2(0, 0);
    std::vector<Polygon2D_Points> polygons;
    if (picture.is_valid() && !picture->is_missing())
        polygons = Geometry2D::opaque_to_polygons(picture->alpha_mask(ALPHA_THRESHOLD), picture->get_width(),
                                                  picture->get_height(), TOLERANCE);
    else
        print_warning("[GenerateManager] picture \"" + (picture.is_valid() ? picture->get_path() : String()) +
                      "\" did not load; using its rectangle");
    // The sprite's offset is in its own unscaled units, so it is scaled before being added.
    // Position (10, 0), offset (4, 6) and scale 0.5 give (12, 3).
    const Vector2 base = sprite->get_position() + sprite->get_offset() * sprite->get_scale();
    if (polygons.empty()) {
        rectangle->shape = Ref<RectangleShape2D>::make(Vector2(size.x, size.y - up_offset));
        // Half the offset keeps the top edge in place and cuts the bottom. A 100 by 80 picture
        // with up_offset 20 and scale 0.5 gets a 100 by 60 shape moved up 5: it spans -20 to 10,
        // where the picture spans -20 to 20. Dividing by 2.0 keeps the half of an odd offset.
        rectangle->set_position(base - Vector2(0, up_offset / 2.0) * scale);
        rectangle->set_scale({scale, scale});
        rectangle->disabled = false;
        outline->disabled = true;
        // Drops the points of any earlier trace, so no stale outline stays behind the disabled
        // node.
        outline->set_polygon({});
        const Vector2 h = Vector2(size.x, size.y - up_offset) / 2.0;
        add_trace_line(rectangle, {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}});
        return;
    }
    // Points into polygons, which must stay unchanged until the points are copied below. The
    // choice goes by number of points, not by area.
    const Polygon2D_Points* most = &polygons.front();
    for (const Polygon2D_Points& p : polygons)
        if (p.size() > most->size()) most = &p;
    Polygon2D_Points points;
    // Moves the origin from the picture's top left corner to its centre: in a 100 by 80 picture,
    // (0, 0) becomes (-50, -40).
    for (const Vector2& p : *most) points.push_back(p - size / 2.0);
    outline->set_polygon(points);
    // The outline keeps its full height, so the whole of it shifts: up_offset 20 at scale 0.5
    // lifts it by 10.
    outline->set_position(base - Vector2(0, up_offset) * scale);
    outline->set_scale({scale, scale});
    outline->disabled = false;
    rectangle->disabled = true;
    add_trace_line(outline, points);
}

CollisionDemoBody::CollisionDemoBody(const String& picture) {
    set_name("TestGenerateCollisions");
    // Can be added before its siblings because it looks them up only when the trace runs.
    add_child(new CollisionGenerator());
    sprite_ = create_child<Sprite2D>("Sprite2D");
    sprite_->set_texture_path(picture);
    rectangle_ = create_child<CollisionShape2D>("CollisionShape2D");
    outline_ = create_child<CollisionPolygon2D>("CollisionPolygon2D");
}

void CollisionDemoBody::_ready() {
    // Finds the generator by the name its constructor sets; if it is renamed, no trace is made.
    if (auto* generator = object_cast<CollisionGenerator>(find_child("GenerateManager", false)))
        generator->create_collision_from_texture(up_offset, _scale);
}

void CollisionDemoBody::bind_members(ClassBinder& b) {
    b.property("up_offset", &CollisionDemoBody::up_offset);
    b.property("_scale", &CollisionDemoBody::_scale);
}

namespace {

Node* make_stage() {
    auto* stage = new Node2D();
    stage->set_name("TestGenerateCollisionsStage");
    diagnostic_stage::add_backdrop(stage);
    auto* floor = stage->create_child<StaticBody2D>("Floor");
    floor->set_position({640, 640});
    // Centred on y 640 and 40 high, so the body lands at y 620. The Ground polygon below repeats
    // the same rectangle to make it visible.
    floor->create_child<CollisionShape2D>("CollisionShape2D")->shape = Ref<RectangleShape2D>::make(Vector2(1280, 40));
    auto* ground = floor->create_child<Polygon2D>("Ground");
    ground->polygon = {{-640, -20}, {640, -20}, {640, 20}, {-640, 20}};
    ground->color = Color(0.55, 0.47, 0.38);
    // The sprite at the body's scale of 0.5, the body falling onto the floor on its outline.
    auto* body = new CollisionDemoBody();
    body->set_position({640, 460});
    // Must equal the body's _scale, 0.5 by default, or the outline will not fit the drawn picture.
    body->sprite()->set_scale({0.5, 0.5});
    body->lock_rotation = true;
    stage->add_child(body);
    auto* cam = stage->create_child<Camera2D>("Camera2D");
    cam->set_position({640, 540});
    cam->set_zoom({2.5, 2.5});
    ProbePanel* ui = probe_panel(stage, "Collision traced from the sprite's picture");
    ui->add_hint("red: the collision outline (4 px tolerance, up_offset 0, scale 0.5)");
    return stage;
}

}  // namespace

REGISTER_SCENE(CollisionDemoBody::SCENE_PATH, false, [] { return make_stage(); });
