/*
 * Tracks which bodies and other areas overlap an area by comparing object ids between checks. Each
 * physics frame update_overlaps scans the collision objects in the tree, replaces the two stored
 * id lists and emits signals for the differences. The queries answer from those lists, so they
 * describe the last check. Ids are looked up on use, so a freed object is skipped.
 */
#include "engine/scene/area_2d.h"

#include <algorithm>

#include "engine/scene/physics_body_2d.h"

REGISTER_CLASS(Area2D);

namespace {

template <typename T>
std::vector<T*> live(const std::vector<ObjectID>& ids) {
    std::vector<T*> out;
    for (ObjectID id : ids)
        if (auto* o = dynamic_cast<T*>(ObjectDB::get_instance(id))) out.push_back(o);
    return out;
}

bool contains(const std::vector<ObjectID>& ids, ObjectID id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

std::vector<PhysicsBody2D*> Area2D::get_overlapping_bodies() const { return live<PhysicsBody2D>(bodies_); }
std::vector<Area2D*> Area2D::get_overlapping_areas() const { return live<Area2D>(areas_); }
bool Area2D::overlaps_body(const Node* body) const { return body && contains(bodies_, body->get_instance_id()); }
bool Area2D::overlaps_area(const Node* area) const { return area && contains(areas_, area->get_instance_id()); }

void Area2D::update_overlaps() {
    std::vector<ObjectID> bodies, areas;
    // With monitoring off, both lists stay empty, so whatever overlapped before is reported as
    // exited.
    if (monitoring && is_inside_tree()) {
        for (CollisionObject2D* other : get_all_in_tree()) {
            if (other == this || !sees(*other)) continue;
            auto* area = dynamic_cast<Area2D*>(other);
            if (area && !area->monitorable) continue;
            if (!area && !dynamic_cast<PhysicsBody2D*>(other)) continue;
            if (!overlaps(*other)) continue;
            (area ? areas : bodies).push_back(other->get_instance_id());
        }
    }
    // Signals may free or move things: work from copies and look every object up again.
    std::vector<ObjectID> old_bodies = bodies_, old_areas = areas_;
    // Stored before any signal goes out, so a handler that queries this area sees the new state.
    bodies_ = bodies;
    areas_ = areas;
    WeakRef<Area2D> self(this);
    // Emits for ids in from that are missing in to: with A, B before and B, C now, A exits and C
    // enters. A handler may free this area, hence the check before each id.
    auto notify = [&](const std::vector<ObjectID>& from, const std::vector<ObjectID>& to, const char* signal) {
        for (ObjectID id : from) {
            if (!self.get()) return;
            if (contains(to, id)) continue;
            if (Object* o = ObjectDB::get_instance(id)) emit(signal, o);
        }
    };
    notify(old_bodies, bodies, "body_exited");
    notify(old_areas, areas, "area_exited");
    notify(bodies, old_bodies, "body_entered");
    notify(areas, old_areas, "area_entered");
}

void Area2D::_physics_process(double) { update_overlaps(); }

// Emits no exits; after re-entering the tree, objects still overlapping are announced as entered
// again.
void Area2D::_exit_tree() {
    bodies_.clear();
    areas_.clear();
    CollisionObject2D::_exit_tree();
}

void Area2D::bind_members(ClassBinder& b) {
    b.property("monitoring", &Area2D::monitoring);
    b.property("monitorable", &Area2D::monitorable);
    b.method("update_overlaps", &Area2D::update_overlaps);
    b.method("overlaps_body", &Area2D::overlaps_body);
    b.method("overlaps_area", &Area2D::overlaps_area);
    b.signal("body_entered").signal("body_exited").signal("area_entered").signal("area_exited");
}
