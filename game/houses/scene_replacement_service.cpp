/*
 * Finds the standing house by walking from the world root down to the first child of the house
 * parent, then puts an instance of another scene in its place. replace_house records the old
 * node's transform and builds and type-checks the new instance before it detaches anything, so an
 * early return leaves the tree as it was. The checks after the swap only log; they neither undo it
 * nor change the result.
 */
#include "game/houses/scene_replacement_service.h"

#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "game/houses/house_validation_service.h"
#include "game/simulation/services/logger.h"

namespace {

// Snapshot of the old house taken before the swap. The children are held weakly and are not moved
// to the new house; only their number is used.
struct NodeBackup {
    Node2D* old_house = nullptr;
    Node* parent = nullptr;
    Vector2 position;
    double rotation = 0.0;
    Vector2 scale;
    int z_index = 0;
    std::vector<WeakRef<Node>> children;
};

bool has_descendant(const Node* node, const String& name) { return node->find_child(name, true) != nullptr; }

// The nodes a swapped-in house should bring. The player is the world's: it walks under the
// world's character parent and stays through every swap, so it counts as found anywhere in the
// world around the new house.
struct KeyNode {
    const char* name;
    bool may_stand_in_world;
};
constexpr KeyNode KEY_NODES[] = {{"outside_teleporter", false}, {"Player", true}};

}  // namespace

Node2D* SceneReplacementService::locate_house_node() {
    SceneTree* tree = SceneTree::get_or_null();
    if (!tree) {
        Logger::error("[SceneReplacementService] ERROR: 无法获取场景树");
        return nullptr;
    }
    if (!tree->get_root()) {
        Logger::error("[SceneReplacementService] ERROR: 无法获取根节点");
        return nullptr;
    }
    Node* world = HouseValidationService::find_world_root();
    if (!world) {
        Logger::error("[SceneReplacementService] ERROR: 未找到World节点");
        return nullptr;
    }
    Node* whole = world->find_child(HouseValidationService::WHOLE_WORLD_NODE, false);
    if (!whole) {
        Logger::error("[SceneReplacementService] ERROR: 未找到whole_world节点");
        return nullptr;
    }
    // The cast gives null for a node of another type too, so that case is reported as a missing
    // node.
    auto* parent = object_cast<Node2D>(whole->find_child(HouseValidationService::HOUSE_PARENT_NODE, false));
    if (!parent) {
        Logger::error("[SceneReplacementService] ERROR: 未找到house02house_parent节点");
        return nullptr;
    }
    // The house is taken by position, not by name: it is whatever Node2D stands as child 0 of the
    // parent.
    auto* house = object_cast<Node2D>(parent->get_child(0));
    if (!house) {
        Logger::error("[SceneReplacementService] ERROR: 未找到house节点");
        return nullptr;
    }
    return house;
}

SceneReplacementService::ReplacementResult SceneReplacementService::replace_house(const String& scene_path) const {
    ReplacementResult result;
    Logger::info("[SceneReplacementService] 开始替换房屋场景: %s", scene_path);
    Node2D* house = locate_house_node();
    if (!house) {
        result.error_message = "无法定位house节点";
        return result;
    }
    Logger::info("[SceneReplacementService] 成功定位house节点: %s", house->get_path().str());

    NodeBackup backup{house,           house->get_parent(), house->get_position(), house->get_rotation(),
                      house->get_scale(), house->get_z_index(), {}};
    for (Node* child : house->get_children()) backup.children.push_back(WeakRef<Node>(child));
    Logger::info("[SceneReplacementService] 备份完成 - 位置:%s, 子节点:%d", Variant(backup.position).stringify(),
                 int64_t(backup.children.size()));

    // Tested ahead of instantiate so that an unknown path and a scene that cannot be used give
    // different messages.
    if (!SceneRegistry::exists(scene_path)) {
        result.error_message = format("无法加载场景文件: %s", scene_path);
        return result;
    }
    Node* instance = SceneRegistry::instantiate(scene_path);
    auto* fresh = object_cast<Node2D>(instance);
    if (!fresh) {
        // A root that is not a Node2D cannot take over the transform. It has no parent yet that
        // would free it, so it is released here.
        if (instance) instance->queue_free();
        result.error_message = "场景实例化失败";
        return result;
    }

    Logger::info("[SceneReplacementService] 移除旧房屋节点,子节点数量: %d", int64_t(backup.children.size()));
    // Only detached here; freeing waits until the end because the old children are still counted
    // below.
    backup.parent->remove_child(house);
    // The part after the last slash, used for the log alone: "scene/house/Villa01" gives
    // "Villa01", and a path without a slash stays whole.
    const String base_name = scene_path.substr(scene_path.rfind('/') == String::npos ? 0 : scene_path.rfind('/') + 1);
    Logger::info("[SceneReplacementService] 添加新房屋节点: %s", base_name);
    // Name and transform are set before add_child, so the node already has them when it enters the
    // tree.
    fresh->set_name(HOUSE_NODE_NAME);
    fresh->set_position(backup.position);
    fresh->set_rotation(backup.rotation);
    fresh->set_scale(backup.scale);
    fresh->set_z_index(backup.z_index);
    backup.parent->add_child(fresh);

    // Children freed since the snapshot are not expected back. The test is one-sided: with 5 kept,
    // a new house with 7 children passes and one with 4 logs an error.
    int64_t kept = 0;
    for (const WeakRef<Node>& child : backup.children) kept += child.get() ? 1 : 0;
    if (fresh->get_child_count() < kept)
        Logger::error("[SceneReplacementService] ERROR: 子节点数量不匹配 - 期望:%d, 实际:%d", kept,
                      int64_t(fresh->get_child_count()));
    Node* world = HouseValidationService::find_world_root();
    for (const KeyNode& key : KEY_NODES)
        if (!has_descendant(fresh, key.name) && !(key.may_stand_in_world && world && has_descendant(world, key.name)))
            Logger::warn("[SceneReplacementService] WARNING: 未找到关键子节点: %s", key.name);

    house->queue_free();
    Logger::info("[SceneReplacementService] 房屋场景替换成功");
    result.success = true;
    // Held weakly, so the result does not keep the new house alive.
    result.new_house_node = WeakRef<Node2D>(fresh);
    return result;
}

REGISTER_CLASS(SceneReplacementService);
