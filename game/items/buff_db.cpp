/*
 * Answers lookups from an index of ids and paths made once in the constructor. get_buff does the
 * loading and checking, and the info, tag and list calls go through it, so they share its caches
 * of loaded definitions and failed ids. Nothing is dropped from these caches while the object
 * lives, so files added or changed later need a new BuffDB.
 */
#include "game/items/buff_db.h"

#include <algorithm>

#include "engine/core/print.h"
#include "game/items/resource_path_index.h"
#include "game/simulation/services/logger.h"

BuffDB::BuffDB() : path_by_id_(ResourcePathIndex::build(BuffCatalog::SOURCE_ROOT)) {
    if (path_by_id_.empty()) print_error(format("[BuffDB] %s 下没有任何 Buff 资源", BuffCatalog::SOURCE_ROOT));
    if (ResourceLoader::exists(BuffCatalog::PATH)) catalog_ = ResourceLoader::load_as<BuffCatalog>(BuffCatalog::PATH);
    // Without a catalogue the recorded number is 0, so a folder with any definitions is reported.
    // Only the counts are compared: 12 files against 10 recorded gives the message.
    const int64_t listed = catalog_.is_valid() ? catalog_->source_count : 0;
    if (int64_t(path_by_id_.size()) != listed)
        print_error(
            format("[BuffDB] Catalog 已过期：磁盘 %d 个 Buff，catalog 记录 %d 个。"
                   "请在编辑器 项目->工具 菜单重新生成 Catalog。",
                   int64_t(path_by_id_.size()), listed));
}

BuffDB::~BuffDB() = default;

Ref<BuffData> BuffDB::get_buff(const String& id) {
    if (auto it = by_id_.find(id); it != by_id_.end()) return it->second;
    // Ids with no path are remembered as well as broken ones, so each failure is handled once and
    // later calls return null at once.
    if (failed_ids_.count(id)) return Ref<BuffData>();
    const String path = path_by_id_.get(id, "").to_string();
    if (path.empty()) {
        failed_ids_.insert(id);
        return Ref<BuffData>();
    }
    Ref<BuffData> data = ResourceLoader::load(path).cast<BuffData>();
    if (data.is_null()) {
        print_error(format("[BuffDB] Buff 资源加载失败或类型不符: %s", path));
        failed_ids_.insert(id);
        return Ref<BuffData>();
    }
    // The index key must equal the id inside the definition: a file indexed as "a" that calls
    // itself "b" is refused, or it would be cached under an id it does not carry.
    if (data->id != id) {
        print_error(format("[BuffDB] 文件名与 Buff ID 不一致: %s (id=%s)", path, data->id));
        failed_ids_.insert(id);
        return Ref<BuffData>();
    }
    by_id_.emplace(id, data);
    return data;
}

Ref<BuffInfo> BuffDB::get_buff_info(const String& id) {
    Ref<BuffData> data = get_buff(id);
    if (data.is_null()) {
        Logger::error("BuffDB: 无法找到 Buff ID: %s", id);
        return Ref<BuffInfo>();
    }
    // Each call makes a new info around the shared definition, so the stack count set here belongs
    // to this candidate alone.
    Ref<BuffInfo> info = BuffInfo::make(data);
    info->cur_stack = 1;
    return info;
}

std::vector<Ref<BuffData>> BuffDB::get_all_buffs() {
    std::vector<String> ids;
    for (const auto& [id, path] : path_by_id_) ids.push_back(id.to_string());
    // Sorted so that the result does not depend on the order of the index.
    std::sort(ids.begin(), ids.end());
    std::vector<Ref<BuffData>> out;
    for (const String& id : ids)
        if (Ref<BuffData> data = get_buff(id)) out.push_back(data);
    return out;
}

// Looks only at the index, so it can be true for an id whose definition get_buff refuses.
bool BuffDB::has_buff(const String& id) const { return path_by_id_.has(id); }

// Builds the list at the first request for a tag and copies it out afterwards, so callers may
// change what they get. A tag the catalogue lacks is kept as an empty list, and definitions that
// fail to load are left out.
std::vector<Ref<BuffData>> BuffDB::get_buffs_by_tag(const String& tag) {
    auto it = by_tag_.find(tag);
    if (it == by_tag_.end()) {
        std::vector<Ref<BuffData>> found;
        if (catalog_.is_valid() && catalog_->ids_by_tag.has(tag))
            for (const Variant& id : catalog_->ids_by_tag.get(tag).as_array())
                if (Ref<BuffData> data = get_buff(id.to_string())) found.push_back(data);
        it = by_tag_.emplace(tag, std::move(found)).first;
    }
    return it->second;
}

void BuffDB::bind_members(ClassBinder& b) {
    b.method("get_buff", &BuffDB::get_buff);
    b.method("get_buff_info", &BuffDB::get_buff_info);
    b.method("has_buff", &BuffDB::has_buff);
}

REGISTER_CLASS(BuffDB);
