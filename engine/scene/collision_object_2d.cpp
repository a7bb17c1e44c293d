/*
 * Collects the world shapes of an object's collision children, answers overlap and point queries
 * with them, and passes pointer events to the topmost pickable object. A static registry of weak
 * references gains an object in _enter_tree and loses it in _exit_tree; its order is the order of
 * entry, which picking uses to settle equal z. The input router calls pick_input, which remembers
 * the hovered object between events to signal the mouse coming and going.
 */
#include "engine/scene/collision_object_2d.h"

#include <algorithm>

#include "engine/input/input_router.h"
#include "engine/scene/collision_polygon_2d.h"
#include "engine/scene/collision_shape_2d.h"
#include "engine/scene/sub_viewport.h"

REGISTER_CLASS(CollisionObject2D);

namespace {

std::vector<WeakRef<CollisionObject2D>>& registry() {
    static std::vector<WeakRef<CollisionObject2D>> objects;
    return objects;
}

// The lambda is there for its side effect: initialising this constant installs the picking handler
// without any explicit setup call.
const bool picking_registered [[maybe_unused]] = [] {
    InputRouter::set_picking_handler(&CollisionObject2D::pick_input);
    return true;
}();

// Layer n is bit n - 1, so layer 3 tests the value 4. Numbers outside 1 to 32 read as off, which
// also keeps the shift within the width of the integer.
bool bit(uint32_t bits, int layer) { return layer >= 1 && layer <= 32 && (bits >> (layer - 1)) & 1u; }

void set_bit(uint32_t& bits, int layer, bool on) {
    // Layer numbers out of range are ignored and leave the bits unchanged.
    if (layer < 1 || layer > 32) return;
    uint32_t m = 1u << (layer - 1);
    bits = on ? bits | m : bits & ~m;
}

}  // namespace

bool CollisionObject2D::get_collision_layer_value(int layer) const { return bit(collision_layer, layer); }
void CollisionObject2D::set_collision_layer_value(int layer, bool on) { set_bit(collision_layer, layer, on); }
bool CollisionObject2D::get_collision_mask_value(int layer) const { return bit(collision_mask, layer); }
void CollisionObject2D::set_collision_mask_value(int layer, bool on) { set_bit(collision_mask, layer, on); }

// A polygon child adds one shape per triangle, so positions in the result don't match child
// positions: a circle followed by an outline cut into two triangles gives indices 0, 1 and 2.
std::vector<WorldShape> CollisionObject2D::get_world_shapes() const {
    std::vector<WorldShape> out;
    for (Node* child : get_children()) {
        if (auto* cs = dynamic_cast<CollisionShape2D*>(child)) {
            WorldShape s;
            if (cs->place(s)) out.push_back(std::move(s));
        } else if (auto* cp = dynamic_cast<CollisionPolygon2D*>(child)) {
            cp->place(out);
        }
    }
    return out;
}

bool CollisionObject2D::overlaps(const CollisionObject2D& other) const {
    std::vector<WorldShape> mine = get_world_shapes(), theirs = other.get_world_shapes();
    // The bounds test is a cheap rejection ahead of the exact one. Growing by 1e-6 lets pairs
    // whose bounds barely touch, or miss by rounding, still reach shapes_overlap. An object
    // without shapes overlaps nothing.
    for (const WorldShape& a : mine)
        for (const WorldShape& b : theirs)
            if (a.bounds().grow(1e-6).intersects(b.bounds()) && shapes_overlap(a, b)) return true;
    return false;
}

std::vector<CollisionObject2D*> CollisionObject2D::get_all_in_tree() {
    std::vector<CollisionObject2D*> out;
    auto& reg = registry();
    // References to freed objects are dropped on each call; remove_if keeps the rest in order of
    // entry.
    reg.erase(std::remove_if(reg.begin(), reg.end(), [](const WeakRef<CollisionObject2D>& w) { return !w.get(); }),
              reg.end());
    for (const auto& w : reg)
        if (CollisionObject2D* o = w.get(); o && o->is_inside_tree()) out.push_back(o);
    return out;
}

bool CollisionObject2D::has_screen_point(Vector2 screen_point) const {
    // The point is taken back to world coordinates once, because the children place their shapes
    // there.
    const Vector2 world = get_canvas_transform().affine_inverse().xform(screen_point);
    for (Node* child : get_children()) {
        if (auto* cs = dynamic_cast<CollisionShape2D*>(child)) {
            WorldShape shape;
            if (cs->place(shape) && shape.has_point(world)) return true;
        } else if (auto* cp = dynamic_cast<CollisionPolygon2D*>(child); cp && cp->has_global_point(world)) {
            return true;
        }
    }
    return false;
}

CollisionObject2D* CollisionObject2D::pick_at(Vector2 screen_point) {
    CollisionObject2D* best = nullptr;
    for (CollisionObject2D* o : get_all_in_tree()) {
        // Objects inside a SubViewport have a non-zero world_ and are passed over here, so the
        // pointer reaches objects of the main world alone.
        if (!o->input_pickable || o->world_ != 0 || !o->is_visible_in_tree() || !o->can_process()) continue;
        // Just a strictly lower z is rejected, so at equal z the later entry replaces the earlier:
        // with z values 2, 5 and 5 all under the point, the third object wins. Testing z first
        // also saves the costlier shape test.
        if (best && o->get_effective_z_index() < best->get_effective_z_index()) continue;
        if (o->has_screen_point(screen_point)) best = o;
    }
    return best;
}

namespace {
// The object the mouse is over, for mouse_entered / mouse_exited.
WeakRef<CollisionObject2D>& hovered() {
    static WeakRef<CollisionObject2D> h;
    return h;
}
}  // namespace

void CollisionObject2D::pick_input(const InputEvent& event) {
    const bool pointer = event.type == InputEvent::MOUSE_BUTTON || event.type == InputEvent::MOUSE_MOTION ||
                         event.type == InputEvent::SCREEN_TOUCH || event.type == InputEvent::SCREEN_DRAG;
    if (!pointer) return;
    CollisionObject2D* target = pick_at(event.position);
    // This comes before the return for a null target, so moving onto empty space still sends
    // mouse_exited. Emulated motion leaves the hover state alone.
    if (event.type == InputEvent::MOUSE_MOTION && !event.emulated && hovered().get() != target) {
        WeakRef<CollisionObject2D> target_ref(target);
        if (CollisionObject2D* old = hovered().get()) old->emit("mouse_exited");
        hovered() = target_ref;
        if (CollisionObject2D* now = target_ref.get()) now->emit("mouse_entered");
    }
    if (!target) return;
    // The shape index the event fell on.
    const Vector2 world = target->get_canvas_transform().affine_inverse().xform(event.position);
    std::vector<WorldShape> shapes = target->get_world_shapes();
    // The first shape containing the point wins where shapes overlap; the index stays 0 if none of
    // the placed shapes reports it.
    int index = 0;
    for (size_t i = 0; i < shapes.size(); ++i)
        if (shapes[i].has_point(world)) {
            index = int(i);
            break;
        }
    target->_input_event(event, index);
}

void CollisionObject2D::_enter_tree() {
    SubViewport* vp = SubViewport::of(this);
    // Found once on entering the tree; sees and pick_at compare this stored id instead of
    // searching for the viewport each time.
    world_ = vp ? vp->get_instance_id() : 0;
    registry().push_back(WeakRef<CollisionObject2D>(this));
}

void CollisionObject2D::_exit_tree() {
    auto& reg = registry();
    // Also clears out references to objects already freed, and keeps the order of the others.
    reg.erase(std::remove_if(reg.begin(), reg.end(),
                             [this](const WeakRef<CollisionObject2D>& w) { return !w.get() || w.get() == this; }),
              reg.end());
}

void CollisionObject2D::bind_members(ClassBinder& b) {
    b.property("collision_layer", &CollisionObject2D::collision_layer);
    b.property("collision_mask", &CollisionObject2D::collision_mask);
    b.method("get_collision_layer_value", &CollisionObject2D::get_collision_layer_value);
    b.method("set_collision_layer_value", &CollisionObject2D::set_collision_layer_value);
    b.method("get_collision_mask_value", &CollisionObject2D::get_collision_mask_value);
    b.method("set_collision_mask_value", &CollisionObject2D::set_collision_mask_value);
    b.property("input_pickable", &CollisionObject2D::input_pickable);
    b.signal("mouse_entered").signal("mouse_exited");
}
