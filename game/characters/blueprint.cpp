/*
 * Keeps the placement ghost's state current: enter and exit signals maintain the lists of areas
 * and bodies it touches, and the per-frame step recomputes the state from them and recolours the
 * ghost. The lists hold weak references, so a freed object counts as absent. State changes go
 * through set_is_valid_pos, which keeps the tint in step.
 */
#include "game/characters/blueprint.h"

#include <algorithm>

REGISTER_CLASS(Blueprint);

const Color Blueprint::PLACEABLE_TINT(0.4, 1.0, 0.4, 0.7);
const Color Blueprint::RESTRICTED_TINT(1.0, 0.35, 0.35, 0.7);
const Color Blueprint::OTHER_TINT(1.0, 0.65, 0.2, 0.7);

namespace {
template <typename T>
void add_once(std::vector<WeakRef<T>>& list, T* obj) {
    // A repeated enter signal adds nothing, so one exit is enough to clear the object.
    for (const auto& w : list)
        if (w.get() == obj) return;
    list.emplace_back(obj);
}
template <typename T>
void remove(std::vector<WeakRef<T>>& list, const Object* obj) {
    // Also drops entries whose object has been freed, so dead references do not pile up.
    list.erase(
        std::remove_if(list.begin(), list.end(), [obj](const WeakRef<T>& w) { return !w.get() || w.get() == obj; }),
        list.end());
}
}  // namespace

Blueprint::Blueprint(Node* moved) : move_obj(moved) { set_is_valid_pos(PLACEABLE); }

void Blueprint::set_is_valid_pos(int64_t state) {
    is_valid_pos_ = state;
    set_modulate(state == PLACEABLE ? PLACEABLE_TINT : state == RESTRICTED ? RESTRICTED_TINT : OTHER_TINT);
}

Blueprint::PlacementState Blueprint::compute_validity() const {
    std::vector<Node*> bodies;
    for (const auto& w : overlap_objects)
        if (Node* n = w.get()) bodies.push_back(n);
    // An entity being moved may overlap its own old place, but nothing besides it. For a new
    // placement move_obj is null, so any live body blocks.
    bool free = bodies.empty() || (bodies.size() == 1 && bodies[0] == move_obj.get());
    std::vector<Area2D*> areas;
    for (const auto& w : base)
        if (Area2D* a = w.get()) areas.push_back(a);
    bool on_base = !is_base_required || !areas.empty();
    bool type_ok = item_place_type == -1;
    if (!type_ok) {
        if (areas.empty()) {
            // With no area below, an item with a place type passes only if it needs no base.
            type_ok = !is_base_required;
        } else {
            // Types 0 and 1 both look for a "furniture" area; an area without the type entry
            // counts as one. A single match among several areas is enough.
            const String wanted = item_place_type == 2 ? "outdoor" : "furniture";
            for (Area2D* a : areas)
                if (a->get_meta("type", "furniture").to_string() == wanted) type_ok = true;
        }
    }
    return free && on_base && type_ok ? PLACEABLE : RESTRICTED;
}

void Blueprint::_ready() {
    connect("area_entered", Callable(this, "_on_area_entered"));
    connect("area_exited", Callable(this, "_on_area_exited"));
    connect("body_entered", Callable(this, "_on_body_entered"));
    connect("body_exited", Callable(this, "_on_body_exited"));
}

// Overwrites the state at each step, so a value set from outside lasts only until the next one.
void Blueprint::_process(double) { set_is_valid_pos(compute_validity()); }

void Blueprint::_on_area_entered(Object* area) {
    if (auto* a = dynamic_cast<Area2D*>(area)) add_once(base, a);
}
void Blueprint::_on_area_exited(Object* area) { remove(base, area); }
void Blueprint::_on_body_entered(Object* body) {
    if (auto* n = dynamic_cast<Node*>(body)) add_once(overlap_objects, n);
}
void Blueprint::_on_body_exited(Object* body) { remove(overlap_objects, body); }

void Blueprint::bind_members(ClassBinder& b) {
    b.property("is_base_required", &Blueprint::is_base_required);
    b.property("item_place_type", &Blueprint::item_place_type);
    b.property("is_valid_pos", &Blueprint::get_is_valid_pos, &Blueprint::set_is_valid_pos);
    b.method("create_or_move_entity", &Blueprint::create_or_move_entity);
    b.method("_on_area_entered", &Blueprint::_on_area_entered);
    b.method("_on_area_exited", &Blueprint::_on_area_exited);
    b.method("_on_body_entered", &Blueprint::_on_body_entered);
    b.method("_on_body_exited", &Blueprint::_on_body_exited);
}
