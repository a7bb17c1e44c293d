/*
 * Turns active buffs into plain dictionaries and back. Saving records the timers, the stack,
 * references to creator and target, and the property values of the modules in saved_slots. Loading
 * starts from the current definition, copies it and lays the saved values over the copy, so
 * whatever a record lacks comes from the definition or a default. The creator is restored before
 * the definition is settled, because an item may be the only carrier of that definition. A lost
 * creator or target does not by itself stop a buff from coming back.
 */
#include "game/items/buff_persistence.h"

#include "engine/core/clock.h"
#include "engine/scene/scene_tree.h"
#include "game/items/buff_hook_table.h"
#include "game/items/item.h"
#include "game/items/item_manager.h"
#include "game/simulation/services/logger.h"

namespace {

// "1.0.0" gives "1"; a version without a dot is returned whole.
String major_of(const String& version) { return version.substr(0, version.find('.')); }

// A list without its object elements.
Array plain_copy(const Array& list) {
    // Dictionaries in the list are duplicated deeply, so later changes to them in the running
    // module do not reach the record.
    Array out;
    for (const Variant& v : list)
        if (v.get_type() != Variant::OBJECT) out.push_back(v.is_dict() ? Variant(v.as_dict().duplicate(true)) : v);
    return out;
}

// Reads the values through the property list, so a module field is saved only if its bind_members
// registers it.
Dictionary module_values(const BaseBuffModule& module) {
    Dictionary values;
    for (const PropertyInfo* p : module.get_property_list()) {
        // A property without a setter could not be written back on loading, so it is not saved.
        if (!p->settable() || !p->getter) continue;
        Variant v = p->getter(&module);
        if (v.is_array())
            v = plain_copy(v.as_array());
        else if (v.is_dict())
            v = v.as_dict().duplicate(true);
        values[p->name] = v;
    }
    return values;
}

// An untyped property takes anything, and int, float and bool stand in for one another: a saved 5
// fits a float property, the text "5" does not.
bool fits(const PropertyInfo& p, const Variant& v) {
    if (p.type == Variant::NIL || v.get_type() == p.type) return true;
    const bool numeric = p.type == Variant::INT || p.type == Variant::FLOAT || p.type == Variant::BOOL;
    return numeric && (v.is_num() || v.get_type() == Variant::BOOL);
}

// The outer keys are slot names and the inner keys property names, as serialize_buff_info wrote
// them. Renaming either one orphans the values in existing saves. A slot that has no module in the
// current definition is skipped without a log line.
void restore_module_values(BuffData& copy, const Dictionary& custom) {
    for (const auto& [slot_name, values] : custom) {
        Ref<BaseBuffModule> m = copy.get_module(slot_name.to_string());
        if (m.is_null() || !values.is_dict()) continue;
        for (const auto& [key, value] : values.as_dict()) {
            const String name = key.to_string();
            const PropertyInfo* p = m->class_info().find_property(name);
            // A property whose present value is nil is treated like a missing one, so the module's
            // current state decides what can be restored.
            if (!p || !p->settable() || p->getter(m.ptr()).is_nil()) {
                Logger::warn("BuffPersistence: 模块属性 %s 不存在，可能已被删除", name);
                continue;
            }
            if (!fits(*p, value)) {
                Logger::warn("BuffPersistence: 模块属性 %s 的存档值类型不符，已跳过", name);
                continue;
            }
            p->setter(m.ptr(), value);
        }
    }
}

// The definition of the id among the buffs the creator item carries, or null.
Ref<BuffData> definition_from_item(const Variant& creator, const String& id) {
    Item* item = variant_as<Item>(creator);
    if (!item || item->properties.is_null()) return Ref<BuffData>();
    // The first match wins when the item carries several buffs with the same id.
    for (const Variant& v : item->properties->buffs) {
        Ref<BuffData> data(v);
        if (data.is_valid() && data->id == id) return data;
    }
    return Ref<BuffData>();
}

}  // namespace

const std::vector<BuffSlot>& BuffPersistence::saved_slots() {
    // A slot not listed here, such as on_study, comes back with the values of its definition.
    // Records are keyed by slot name, so reordering the list does not break existing saves.
    static const std::vector<BuffSlot> slots = {
        BuffSlot::on_create,
        BuffSlot::on_remove,
        BuffSlot::on_tick,
        BuffSlot::on_crafting_validate,
        BuffSlot::on_crafting_success_check,
        BuffSlot::on_crafting_quality,
        BuffSlot::on_crafting_complete,
        BuffSlot::on_crafting_failed,
        BuffSlot::on_fishing_bite,
        BuffSlot::on_fishing_qte_setup,
        BuffSlot::on_fishing_complete,
        BuffSlot::on_shop_sell,
        BuffSlot::on_shop_buy,
        BuffSlot::on_drink_consume,
        BuffSlot::on_answer_incorrect,
    };
    return slots;
}

Dictionary BuffPersistence::serialize_creator(const Variant& creator) {
    Object* obj = creator.as_object();
    if (!obj) return Dictionary();
    // The item test comes first, so an item is stored by id and never by resource path.
    if (auto* item = dynamic_cast<Item*>(obj)) return Dictionary{{"type", "item"}, {"item_id", item->id}};
    auto* record = dynamic_cast<Resource*>(obj);
    if (record && !record->get_path().empty())
        return Dictionary{{"type", "resource"}, {"resource_path", record->get_path()}};
    Logger::warn("BuffPersistence: creator 无法序列化（缺少 item_id/resource_path）");
    return Dictionary();
}

Dictionary BuffPersistence::serialize_target(Object* target) {
    if (!target) return Dictionary();
    auto* node = dynamic_cast<Node*>(target);
    // The target is stored as a node path, which can only be found again for a node that is in the
    // scene tree.
    if (!node || !node->is_inside_tree()) {
        Logger::warn("BuffPersistence: target 不在场景树中，无法序列化路径");
        return Dictionary();
    }
    return Dictionary{{"type", "node_path"}, {"node_path", node->get_path().str()}};
}

Dictionary BuffPersistence::serialize_buff_info(const Ref<BuffInfo>& info) {
    if (info.is_null() || info->buff_data.is_null()) {
        Logger::error("BuffPersistence: 无法序列化空的BuffInfo");
        return Dictionary();
    }
    const BuffData& data = *info->buff_data;
    Dictionary custom;
    for (BuffSlot slot : saved_slots())
        if (const Ref<BaseBuffModule>& m = data.module(slot)) custom[BuffHookTable::row(slot).name] = module_values(*m);
    // The timestamp is taken at the moment of writing and belongs with duration_timer: loading
    // subtracts the time since then from that timer.
    return Dictionary{{"version", PERSISTENCE_VERSION},
                      {"buff_id", data.id},
                      {"buff_resource_path", data.get_path()},
                      {"duration_timer", info->duration_timer},
                      {"tick_timer", info->tick_timer},
                      {"cur_stack", info->cur_stack},
                      {"timestamp", Clock::unix_time_f()},
                      {"creator", serialize_creator(info->creator)},
                      {"target", serialize_target(info->target.get())},
                      {"buff_data_custom", custom}};
}

Array BuffPersistence::serialize_buff_list(const std::vector<Ref<BuffInfo>>& list) {
    Array out;
    for (const auto& info : list) {
        Dictionary record = serialize_buff_info(info);
        if (!record.empty()) out.push_back(record);
    }
    return out;
}

// Returns nil for an empty record and for each failure. The caller goes on with a nil creator, but
// then a definition that only the creator item carried cannot be found.
Variant BuffPersistence::deserialize_creator(const Dictionary& record) {
    if (record.empty()) return Variant();
    const String type = record.get("type", "").to_string();
    if (type == "item") {
        const String id = record.get("item_id", "").to_string();
        if (id.empty()) {
            Logger::error("BuffPersistence: creator.item_id 为空");
            return Variant();
        }
        ItemManager* items = ItemManager::get();
        if (!items) {
            Logger::error("BuffPersistence: ItemManager 不可用，无法恢复 creator item");
            return Variant();
        }
        return Variant(items->get_item_ref(id).ptr());
    }
    if (type == "resource") {
        const String path = record.get("resource_path", "").to_string();
        if (path.empty()) {
            Logger::error("BuffPersistence: creator.resource_path 为空");
            return Variant();
        }
        // An empty result marks a path outside the content root. The check has to stay ahead of
        // exists and load, so that a path from a save cannot make the loader open something
        // elsewhere.
        if (ResourceLoader::normalize_path(path).empty()) {
            Logger::error("BuffPersistence: creator 资源路径不在内容目录中，已跳过: %s", path);
            return Variant();
        }
        if (!ResourceLoader::exists(path)) {
            Logger::error("BuffPersistence: creator 资源不存在: %s", path);
            return Variant();
        }
        return Variant(ResourceLoader::load(path).ptr());
    }
    Logger::error("BuffPersistence: 未知 creator.type: %s", type);
    return Variant();
}

// The pointer is not owned by the caller; deserialize_buff_info keeps it in a weak reference, so a
// restored buff does not hold its target alive.
Object* BuffPersistence::deserialize_target(const Dictionary& record) {
    if (record.empty()) return nullptr;
    const String type = record.get("type", "").to_string();
    if (type != "node_path") {
        Logger::error("BuffPersistence: 未知 target.type: %s", type);
        return nullptr;
    }
    const String path = record.get("node_path", "").to_string();
    if (path.empty()) {
        Logger::error("BuffPersistence: target.node_path 为空");
        return nullptr;
    }
    SceneTree* tree = SceneTree::get_or_null();
    if (!tree || !tree->get_root()) {
        Logger::error("BuffPersistence: SceneTree 不可用，无法恢复 target");
        return nullptr;
    }
    Node* node = tree->get_root()->get_node_or_null(NodePath(path));
    if (!node) {
        Logger::warn("BuffPersistence: target 节点不存在: %s", path);
        return nullptr;
    }
    Node* world = tree->get_current_scene();
    // The scene itself or a node beneath it is accepted. Nodes that hang elsewhere under the root
    // can be found by path too, and they are refused here.
    if (!world || (node != world && !world->is_ancestor_of(node))) {
        Logger::warn("BuffPersistence: target 不在当前世界中，已跳过: %s", path);
        return nullptr;
    }
    return node;
}

Ref<BuffInfo> BuffPersistence::deserialize_buff_info(const Dictionary& saved, const Ref<BuffDB>& buff_db) {
    if (!saved.has("buff_id")) {
        Logger::error("BuffPersistence: 数据缺少buff_id字段");
        return Ref<BuffInfo>();
    }
    // Works on a copy, so the fields filled in during migration do not show up in the caller's
    // record.
    Dictionary data = saved.duplicate();
    const String version = data.get("version", "0.0.0").to_string();
    // Only the major number counts: "1.4.2" is read like "1.0.0", while a record without a version
    // passes for "0.0.0" and is migrated.
    if (major_of(version) != major_of(PERSISTENCE_VERSION)) {
        Logger::warn("BuffPersistence: 数据版本 %s 与当前版本 %s 不兼容，尝试迁移", version, PERSISTENCE_VERSION);
        Logger::info("BuffPersistence: 迁移数据从版本 %s 到 %s", version, PERSISTENCE_VERSION);
        if (version.rfind("0.", 0) == 0) {
            // A missing timestamp would later be read as 0, making the elapsed time the whole span
            // since 1970 and expiring every timed buff. Using the present time charges nothing for
            // the gap.
            if (!data.has("timestamp")) data["timestamp"] = Clock::unix_time_f();
            data["version"] = PERSISTENCE_VERSION;
        }
    }
    const String id = data.get("buff_id").to_string();
    // The database is asked first; the creator item serves only as the fallback for an id it does
    // not have.
    Ref<BuffData> definition = buff_db.is_valid() ? buff_db->get_buff(id) : Ref<BuffData>();
    const Variant creator = deserialize_creator(data.get("creator", Dictionary()).as_dict());
    // A definition carried by its creator item needs no file of its own.
    if (definition.is_null()) definition = definition_from_item(creator, id);
    if (definition.is_null()) {
        Logger::error("BuffPersistence: 无法找到Buff ID: %s，可能已被删除", id);
        return Ref<BuffInfo>();
    }
    // The copy is deep because the saved values are written into its modules next; with a shallow
    // one they would land in the definition shared by other buffs of this id.
    Ref<BuffData> copy = definition->duplicate(true).cast<BuffData>();
    if (copy.is_null()) return Ref<BuffInfo>();
    restore_module_values(*copy, data.get("buff_data_custom", Dictionary()).as_dict());

    Ref<BuffInfo> info = Ref<BuffInfo>::make();
    info->buff_data = copy;
    info->creator = creator;
    info->target = WeakRef<Object>(deserialize_target(data.get("target", Dictionary()).as_dict()));
    // Missing fields fall back to a full duration, a tick timer of -1 and a single stack.
    info->duration_timer = data.get("duration_timer", copy->duration).to_float();
    info->tick_timer = data.get("tick_timer", -1.0).to_float();
    info->cur_stack = data.get("cur_stack", 1).to_int();
    if (!copy->is_forever) {
        const double elapsed = Clock::unix_time_f() - data.get("timestamp", 0.0).to_float();
        // With 100 seconds left and 40 passed, 60 remain; after 120 the buff is dropped. If the
        // system clock was set back, elapsed is negative and is ignored, as subtracting it would
        // lengthen the buff.
        if (elapsed > 0.0) {
            info->duration_timer -= elapsed;
            if (info->duration_timer <= 0.0) {
                Logger::info("BuffPersistence: Buff %s 已过期，跳过加载", id);
                return Ref<BuffInfo>();
            }
        }
    }
    return info;
}

std::vector<Ref<BuffInfo>> BuffPersistence::deserialize_buff_list(const Array& list, const Ref<BuffDB>& buff_db) {
    std::vector<Ref<BuffInfo>> out;
    for (const Variant& entry : list) {
        if (!entry.is_dict()) continue;
        // A record that yields null is left out and the loop goes on, so one bad entry does not
        // cost the player the other buffs.
        if (Ref<BuffInfo> info = deserialize_buff_info(entry.as_dict(), buff_db)) out.push_back(info);
    }
    return out;
}

bool BuffPersistence::validate_serialized_data(const Dictionary& data) {
    // Tests presence only, not types or ranges. The creator, target, timestamp and module values
    // are not required, since deserialize_buff_info has defaults for them; that method itself
    // insists on buff_id alone and does not call this check.
    for (const char* key : {"version", "buff_id", "duration_timer", "tick_timer", "cur_stack"}) {
        if (!data.has(key)) {
            Logger::error("BuffPersistence: 缺少必需字段: %s", key);
            return false;
        }
    }
    return true;
}
