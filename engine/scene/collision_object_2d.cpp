#include "engine/scene/collision_object_2d.h"

#include <algorithm>

#include "engine/scene/collision_shape_2d.h"
#include "engine/scene/sub_viewport.h"

REGISTER_CLASS(CollisionObject2D);

namespace {

std::vector<WeakRef<CollisionObject2D>>& registry() {
    static std::vector<WeakRef<CollisionObject2D>> objects;
    return objects;
}

bool bit(uint32_t bits, int layer) { return layer >= 1 && layer <= 32 && (bits >> (layer - 1)) & 1u; }

void set_bit(uint32_t& bits, int layer, bool on) {
    if (layer < 1 || layer > 32) return;
    uint32_t m = 1u << (layer - 1);
    bits = on ? bits | m : bits & ~m;
}

}  // namespace

bool CollisionObject2D::get_collision_layer_value(int layer) const { return bit(collision_layer, layer); }
void CollisionObject2D::set_collision_layer_value(int layer, bool on) { set_bit(collision_layer, layer, on); }
bool CollisionObject2D::get_collision_mask_value(int layer) const { return bit(collision_mask, layer); }
void CollisionObject2D::set_collision_mask_value(int layer, bool on) { set_bit(collision_mask, layer, on); }

std::vector<WorldShape> CollisionObject2D::get_world_shapes() const {
    std::vector<WorldShape> out;
    for (Node* child : get_children()) {
        auto* cs = dynamic_cast<CollisionShape2D*>(child);
        WorldShape s;
        if (cs && cs->place(s)) out.push_back(std::move(s));
    }
    return out;
}

bool CollisionObject2D::overlaps(const CollisionObject2D& other) const {
    std::vector<WorldShape> mine = get_world_shapes(), theirs = other.get_world_shapes();
    for (const WorldShape& a : mine)
        for (const WorldShape& b : theirs)
            if (a.bounds().grow(1e-6).intersects(b.bounds()) && shapes_overlap(a, b)) return true;
    return false;
}

std::vector<CollisionObject2D*> CollisionObject2D::get_all_in_tree() {
    std::vector<CollisionObject2D*> out;
    auto& reg = registry();
    reg.erase(std::remove_if(reg.begin(), reg.end(), [](const WeakRef<CollisionObject2D>& w) { return !w.get(); }),
              reg.end());
    for (const auto& w : reg)
        if (CollisionObject2D* o = w.get(); o && o->is_inside_tree()) out.push_back(o);
    return out;
}

void CollisionObject2D::_enter_tree() {
    SubViewport* vp = SubViewport::of(this);
    world_ = vp ? vp->get_instance_id() : 0;
    registry().push_back(WeakRef<CollisionObject2D>(this));
}

void CollisionObject2D::_exit_tree() {
    auto& reg = registry();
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
}
