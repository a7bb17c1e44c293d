#include "game/characters/ledger_index.h"

#include "engine/core/file_access.h"
#include "engine/core/json.h"
#include "engine/core/paths.h"
#include "engine/scene/node.h"
#include "game/simulation/game_system.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/logger.h"

Dictionary read_ledger_index(const String& path) {
    String file = Paths::content_path(path + ".json");
    String text, error;
    if (!FileAccess::read_text(file, text, &error)) {
        Logger::warn("ledger index %s not readable (%s); the ledger starts empty", file, error);
        return Dictionary();
    }
    Variant v = JSON::parse(text, &error);
    if (!v.is_dict()) {
        Logger::warn("ledger index %s is not a JSON object (%s); the ledger starts empty", file, error);
        return Dictionary();
    }
    return v.as_dict();
}

Dictionary& LedgerIndex::get(const String& index_path) const {
    if (value_.empty() && !read_) {
        read_ = true;
        value_ = whole_numbers_ ? read_whole_number_index(index_path) : read_ledger_index(index_path);
    }
    return value_;
}

Dictionary read_whole_number_index(const String& path) {
    Dictionary result;
    for (const auto& [k, v] : read_ledger_index(path)) result[k] = v.to_int();
    return result;
}

Dictionary ledger_save_record(const String& proxy_prop) {
    GameSystem* gs = GameSystem::get();
    String proxy = gs && gs->is_inside_tree() ? gs->get_path().str() : String("/root/GameSystem");
    return Dictionary{{"proxy", proxy}, {"proxy_prop", proxy_prop}};
}

void join_save_group(Node* ledger, const String& scene_path) {
    if (ledger->get_scene_file_path().empty()) ledger->set_scene_file_path(scene_path);
    ledger->add_to_group(SavingManager::PERSIST_GROUP);
}
