/*
 * Fills a company room with seated avatars and walkers, using nodes it finds by name in the scene
 * tree. Seat markers are gathered when the scene enters the tree, so seating has to come after
 * that. Seated avatars are tracked by seat index through weak references, while walkers are found
 * again by scanning walker_parent. Removal is queued, so removed nodes stay in the tree until the
 * frame ends.
 */
#include "game/careers/company/company_scene.h"

#include "engine/scene/scene_registry.h"
#include "game/careers/avatar_utils.h"
#include "game/careers/company/company_walker.h"
#include "game/characters/pure_skin.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(CompanyScene);

Node2D* CompanyScene::part(const char* name) const { return get_node_as<Node2D>(name); }

void CompanyScene::_enter_tree() {
    // Cleared first, so entering the tree a second time does not list each marker twice.
    employee_pos_markers.clear();
    if (Node2D* parent = part("employee_pos_parent"))
        for (Node* child : parent->get_children())
            if (auto* marker = dynamic_cast<Node2D*>(child)) employee_pos_markers.emplace_back(marker);
}

void CompanyScene::register_walkers(const Array& walkers) { cache_walkers = walkers; }

std::vector<Node*> CompanyScene::walkers() const {
    std::vector<Node*> out;
    if (Node2D* parent = part("walker_parent"))
        for (Node* child : parent->get_children())
            if (dynamic_cast<CompanyWalker*>(child) && !child->is_queued_for_deletion()) out.push_back(child);
    return out;
}

void CompanyScene::destroy_walker() {
    for (Node* walker : walkers()) walker->queue_free();
}

void CompanyScene::place_walker() {
    // The old crowd goes before the nodes are checked, so a scene lacking one of them ends up with
    // no walkers.
    destroy_walker();
    Node2D* parent = part("walker_parent");
    Node2D* first = part("waypoint1");
    Node2D* second = part("waypoint2");
    if (!parent || !first || !second) return;
    // Global points are taken because the walkers live under walker_parent, which has its own
    // scale.
    const std::vector<Vector2> waypoints{first->get_global_position(), second->get_global_position()};
    for (const Variant& v : cache_walkers) {
        auto* walker = object_cast<CompanyWalker>(SceneRegistry::instantiate(CompanyWalker::SCENE));
        if (!walker) return;
        // The walker joins the tree first, since register_waypoints sets a global position that
        // depends on the parent. With a null employee it is still added and keeps its template
        // skin.
        parent->add_child(walker);
        walker->register_waypoints(waypoints);
        walker->register_employee(Ref<Employee>(variant_as<Employee>(v)));
    }
}

void CompanyScene::clear_employee_pos() {
    // The weak reference gives null for an avatar already freed elsewhere. The map is emptied at
    // once, so avatars placed later in the same frame are not caught by this removal.
    for (auto& [seat, avatar] : placed_employee)
        if (Node* n = avatar.get()) n->queue_free();
    placed_employee.clear();
}

void CompanyScene::remove_employee(int64_t seat) {
    auto it = placed_employee.find(seat);
    if (it == placed_employee.end()) return;
    if (Node* n = it->second.get()) n->queue_free();
    placed_employee.erase(it);
}

void CompanyScene::place_employee(const Ref<Employee>& employee, int64_t seat) {
    // The negative test comes before the cast, which would turn -1 into a huge index. With four
    // markers the valid seats are 0 to 3.
    if (seat < 0 || size_t(seat) >= employee_pos_markers.size()) {
        Logger::warn("[CompanyScene] no seat marker %d", seat);
        return;
    }
    Node2D* marker = employee_pos_markers[size_t(seat)].get();
    Node2D* layer = part("ysort_parent");
    if (!marker || !layer) return;
    auto* avatar = object_cast<PureSkin>(SceneRegistry::instantiate(PureSkin::SCENE));
    if (!avatar) return;
    layer->add_child(avatar);
    AvatarUtils::register_avatar(employee.ptr(), avatar, emp_ani);
    // The avatar sits in the sorted layer, not under the marker, so it copies the marker's whole
    // transform, scale included.
    avatar->set_global_transform(marker->get_global_transform());
    placed_employee[seat] = WeakRef<Node>(avatar);
}

void CompanyScene::update_employee_pos(const Dictionary& seats) {
    clear_employee_pos();
    for (const auto& [seat, employee] : seats)
        place_employee(Ref<Employee>(variant_as<Employee>(employee)), seat.to_int());
}

void CompanyScene::bind_members(ClassBinder& b) {
    b.property("emp_ani", &CompanyScene::emp_ani);
    b.method("register_walkers", &CompanyScene::register_walkers);
    b.method("place_walker", &CompanyScene::place_walker);
    b.method("destroy_walker", &CompanyScene::destroy_walker);
    b.method("update_employee_pos", &CompanyScene::update_employee_pos);
    b.method("clear_employee_pos", &CompanyScene::clear_employee_pos);
    b.method("remove_employee", &CompanyScene::remove_employee);
    b.method_v("place_employee", [](Object* o, const Array& a) {
        static_cast<CompanyScene*>(o)->place_employee(Ref<Employee>(variant_as<Employee>(a.get(0))), a.get(1).to_int());
        return Variant();
    });
}
