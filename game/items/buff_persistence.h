// How an active buff is written into a save and rebuilt from it: its id, timers, stack, creator,
// target and the values of its saved modules, with a version and a wall-clock time stamp so that
// a timed buff loses the real time that passed while the game was closed.
//
// A save is outside input: a creator record path must lie inside the content root and a target
// node inside the current world; anything else is dropped with a log line.
#pragma once

#include <vector>

#include "game/items/buff_db.h"

class BuffPersistence {
public:
    static constexpr const char* PERSISTENCE_VERSION = "1.0.0";
    // The slots whose module values travel with a saved buff, in the order they are written.
    static const std::vector<BuffSlot>& saved_slots();

    // The buff record; empty (with an error line) for a missing buff or definition.
    static Dictionary serialize_buff_info(const Ref<BuffInfo>& buff_info);
    // The records in list order, empty ones left out.
    static Array serialize_buff_list(const std::vector<Ref<BuffInfo>>& list);
    // The buff a record describes, or null when it cannot or need not be restored (unknown id,
    // expired while the game was closed); each failure is logged.
    static Ref<BuffInfo> deserialize_buff_info(const Dictionary& data, const Ref<BuffDB>& buff_db);
    // The restorable buffs of the dictionary entries, in order.
    static std::vector<Ref<BuffInfo>> deserialize_buff_list(const Array& list, const Ref<BuffDB>& buff_db);
    // Whether the record holds every required key; logs the first missing one.
    static bool validate_serialized_data(const Dictionary& data);

    static Dictionary serialize_creator(const Variant& creator);
    static Dictionary serialize_target(Object* target);
    static Variant deserialize_creator(const Dictionary& record);
    static Object* deserialize_target(const Dictionary& record);

    BuffPersistence() = delete;
};
