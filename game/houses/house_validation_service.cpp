/*
 * Answers whether a house can be swapped in, passing each answer back as a ValidationResult made
 * by the fail and pass helpers. An item id is turned into a room name, the room name into a scene
 * path, and the path is looked up in SceneRegistry. Item, world and trial-instance checks don't
 * call one another, so the caller picks the ones it needs and their order. The only state shared
 * between them is the room map loaded by the constructor.
 */
#include "game/houses/house_validation_service.h"

#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "game/items/item.h"
#include "game/simulation/services/logger.h"

namespace {

using Result = HouseValidationService::ValidationResult;

// is_valid stays false from the struct's default.
Result fail(HouseValidationService::ErrorCode code, const String& message, const String& path = String()) {
    Result r;
    r.error_code = code;
    r.error_message = message;
    r.scene_path = path;
    return r;
}

// error_code keeps its default, ERR_NOT_HOUSE, even on success, so read is_valid before looking at
// the code.
Result pass(const String& path = String()) {
    Result r;
    r.is_valid = true;
    r.scene_path = path;
    return r;
}

// Accepts 1 to MAX_ID_LENGTH characters, ASCII letters, digits and underscore only: "WP361"
// passes, "WP-361" and "" fail.
bool valid_id(const String& id) {
    if (id.empty() || id.size() > HouseValidationService::MAX_ID_LENGTH) return false;
    for (char c : id)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

}  // namespace

// When the map resource doesn't exist, room_map stays null and room_name reads the built-in table
// instead.
HouseValidationService::HouseValidationService() {
    if (ResourceLoader::exists(RoomBackgroundMap::PATH)) room_map = RoomBackgroundMap::load();
}

String HouseValidationService::room_name(const String& item_id) const {
    return room_map ? room_map->get_room_name_by_id(item_id) : RoomBackgroundMap::EXCLUSIVE_ROOM_MAP.get(item_id, String()).to_string();
}

// The category is tested before the id, so a non-house item with a malformed id reports
// ERR_NOT_HOUSE. For a missing scene the path goes to the log only; the result's scene_path stays
// empty.
Result HouseValidationService::validate_house_item(const Ref<Item>& item) const {
    if (!item) return fail(ERR_INVALID_ID, "物品对象为空");
    if (item->category_id != HOUSE_CATEGORY)
        return fail(ERR_NOT_HOUSE, format("该物品不是房屋类型(category_id=%s)", item->category_id));
    if (!valid_id(item->id)) return fail(ERR_INVALID_ID, format("物品ID无效(id=%s)", item->id));
    const String scene = RoomBackgroundMap::house_scene_path(room_name(item->id));
    if (!SceneRegistry::exists(scene)) {
        Logger::warn("房屋场景文件不存在(item_id=%s, scene=%s)", item->id, scene);
        return fail(ERR_SCENE_NOT_FOUND, format("房屋场景文件不存在(item_id=%s)", item->id));
    }
    return pass(scene);
}

// Looks at direct children of the root only. Without a tree or a root the answer is null, the same
// as when no child has the name.
Node* HouseValidationService::find_world_root() {
    SceneTree* tree = SceneTree::get_or_null();
    Node* root = tree ? tree->get_root() : nullptr;
    if (!root) return nullptr;
    for (Node* child : root->get_children())
        if (child->get_name() == WORLD_NODE) return child;
    return nullptr;
}

// Walks down one level at a time and stops at the first missing node. The messages say whole_world
// and house_parent, while the names searched for are WorldScene and HouseParent.
Result HouseValidationService::validate_world_structure() const {
    Node* world = find_world_root();
    if (!world) return fail(ERR_INVALID_STRUCTURE, "无法找到World场景根节点");
    Node* whole = world->find_child(WHOLE_WORLD_NODE, false);
    if (!whole) return fail(ERR_INVALID_STRUCTURE, "World场景中缺少whole_world节点");
    if (!whole->find_child(HOUSE_PARENT_NODE, false))
        return fail(ERR_INVALID_STRUCTURE, "whole_world节点中缺少house_parent节点");
    return pass();
}

// Starts from the same room name as the house scene, so an item's two scenes are found through one
// map entry.
Result HouseValidationService::validate_background(const Ref<Item>& item) const {
    if (!item) return fail(ERR_INVALID_ID, "物品对象为空");
    const String path = RoomBackgroundMap::background_scene_path(room_name(item->id));
    if (!SceneRegistry::exists(path)) return fail(ERR_INVALID_ID, format("不存在背景路径(id=%s, path=%s)", item->id, path));
    return pass(path);
}

Result HouseValidationService::validate_scene_instantiation(const String& scene_path) const {
    if (!SceneRegistry::exists(scene_path))
        return fail(ERR_SCENE_NOT_FOUND, format("无法加载场景文件(path=%s)", scene_path), scene_path);
    Node* trial = SceneRegistry::instantiate(scene_path);
    if (!trial) return fail(ERR_INSTANTIATE_FAILED, format("场景实例化失败(path=%s)", scene_path), scene_path);
    // The trial was never added to the tree, so nothing else here would free it.
    trial->queue_free();
    return pass(scene_path);
}

// Takes a plain int, so the default branch answers for numbers outside ErrorCode.
String HouseValidationService::get_user_friendly_error_message(int error_code) {
    switch (error_code) {
        case ERR_NOT_HOUSE: return "无法应用该物品,请选择房屋类型物品";
        case ERR_INVALID_ID: return "物品数据异常,请重试";
        case ERR_SCENE_NOT_FOUND: return "该房屋暂时无法使用,请联系客服";
        case ERR_INVALID_STRUCTURE: return "游戏数据异常,请重启游戏";
        case ERR_INSTANTIATE_FAILED: return "加载房屋失败,请稍后重试";
        default: return "未知错误";
    }
}

REGISTER_CLASS(HouseValidationService);
