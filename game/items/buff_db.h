// The buff database: finds buff definitions by id through an index of the definition folder,
// loads each on first use and keeps it, and selects definitions by tag through the catalogue.
// The handler keeps one; the developer tools may make their own.
#pragma once

#include <set>
#include <unordered_map>
#include <vector>

#include "game/items/buff_catalog.h"
#include "game/items/buff_info.h"

class BuffDB : public RefCounted {
    OBJ_CLASS(BuffDB, RefCounted)

public:
    // Indexes the definition folder and reports an empty folder or a stale catalogue.
    BuffDB();
    ~BuffDB() override;

    // The cached definition, loaded on first use; null for an unknown or broken id (a broken id
    // is reported once and never retried).
    Ref<BuffData> get_buff(const String& id);
    // A fresh candidate holding the cached definition, with full timers and one stack; null
    // with an error line for an unknown id.
    Ref<BuffInfo> get_buff_info(const String& id);
    // Every indexed definition, ids ascending; those that fail to load are left out.
    std::vector<Ref<BuffData>> get_all_buffs();
    // Whether a definition file of the id exists (nothing is loaded).
    bool has_buff(const String& id) const;
    // The definitions the catalogue lists under the tag, in catalogue order; a fresh list each
    // call.
    std::vector<Ref<BuffData>> get_buffs_by_tag(const String& tag);

    // id -> record path of every definition file under the folder.
    const Dictionary& path_by_id() const { return path_by_id_; }

    // The catalogue as read when the database was made; null when there is none.
    const Ref<BuffCatalog>& catalog() const { return catalog_; }

    static void bind_members(ClassBinder& b);

private:
    Dictionary path_by_id_;
    Ref<BuffCatalog> catalog_;
    std::unordered_map<String, Ref<BuffData>> by_id_;
    std::set<String> failed_ids_;
    std::unordered_map<String, std::vector<Ref<BuffData>>> by_tag_;
};
