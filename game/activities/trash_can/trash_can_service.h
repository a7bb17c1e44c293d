// The one memory of the world's trash cans: for each trash-can id, the game day of its last
// successful search, saved with the game. Cans that share an id share one cooldown. A node of
// the world scene, registered as GameSystem.trash_can_service.
#pragma once

#include "engine/scene/node.h"

class TrashCanService : public Node {
    OBJ_CLASS(TrashCanService, Node)

public:
    static constexpr const char* SCENE = "scene/trash_can/trash_can_service";
    static constexpr int64_t INVALID_SEARCH_DAY = -1;

    TrashCanService();

    // Never searched, or at least cooldown_days whole days since the last search.
    bool can_search(const String& trash_can_id, int64_t current_day, int64_t cooldown_days) const;
    // The stored day, or INVALID_SEARCH_DAY.
    int64_t get_last_search_day(const String& trash_can_id) const;
    void mark_searched(const String& trash_can_id, int64_t current_day);
    // A day read from an older can record: kept only when it is a day and the id has none yet.
    void import_legacy_search_day(const String& trash_can_id, int64_t last_search_day);
    bool has_search_record(const String& trash_can_id) const;

    // {"self": its path, "last_search_day_by_id": id -> day}.
    Dictionary get_save_data() const;
    // Replaces the whole map; a record without the key, or entries that hold no day, leave none.
    void load_save_data(const Dictionary& data);

    void _ready() override;

    static void bind_members(ClassBinder& b);

private:
    // id -> day of the last successful search
    std::map<String, int64_t> last_search_day_by_id_;
};
