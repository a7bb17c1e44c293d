/*
 * Loads, checks and saves the path-to-value dictionaries behind the player's ledgers. Shipped
 * indexes are read leniently, with a failure giving an empty dictionary, while data set from a
 * save goes through the checked functions, which drop or correct single entries and keep the rest.
 * Each such correction is logged.
 */
#include "game/characters/ledger_index.h"

#include <algorithm>
#include <cmath>

#include "engine/core/file_access.h"
#include "engine/core/json.h"
#include "engine/core/paths.h"
#include "engine/scene/node.h"
#include "game/simulation/game_system.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/logger.h"

Dictionary read_ledger_index(const String& path) {
    // Callers pass the path without its extension.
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
        // Set before reading, so an index that is missing or empty is tried once and not on every
        // access. After a non-empty set() the index is not read at all, and saved points are not
        // mixed with the starting ones.
        read_ = true;
        value_ = whole_numbers_ ? read_whole_number_index(index_path) : read_ledger_index(index_path);
    }
    return value_;
}

Dictionary read_whole_number_index(const String& path) {
    Dictionary result;
    // Conversion is by to_int with no check, unlike checked_ledger, which drops fractions.
    for (const auto& [k, v] : read_ledger_index(path)) result[k] = v.to_int();
    return result;
}

namespace {

bool record_key(const Variant& key, const char* name) {
    // The keys are later used as record paths to load, so a key that leads out of the content
    // folder is refused here.
    if (key.is_string() && Paths::stays_in_content(key.as_string())) return true;
    Logger::warn("[%s] entry %s is not a record path inside the content folder, dropped", name, key.stringify());
    return false;
}

}  // namespace

Dictionary checked_dictionary_ledger(const Dictionary& ledger, const char* name) {
    Dictionary out;
    for (const auto& [key, value] : ledger) {
        if (!record_key(key, name)) continue;
        if (value.is_dict())
            out[key] = value;
        else
            Logger::warn("[%s] entry %s: %s is not a dictionary, dropped", name, key.as_string(), value.stringify());
    }
    return out;
}

Dictionary checked_ledger(const Dictionary& ledger, const char* name, int64_t max_points) {
    Dictionary out;
    for (const auto& [key, value] : ledger) {
        if (!record_key(key, name)) continue;
        int64_t points = 0;
        if (value.get_type() == Variant::INT) {
            // JSON numbers may arrive as reals, so 12.0 is taken as 12 while 12.5 is dropped. The
            // finite test comes first to keep out NaN and infinity, and the 9.0e15 bound stays
            // below 2^53, where a double still holds every whole number exactly.
            points = value.to_int();
        } else if (value.get_type() == Variant::FLOAT && std::isfinite(value.to_float()) &&
                   value.to_float() == std::floor(value.to_float()) && std::fabs(value.to_float()) <= 9.0e15) {
            points = int64_t(value.to_float());
        } else {
            Logger::warn("[%s] entry %s: %s is not a whole number, dropped", name, key.as_string(), value.stringify());
            continue;
        }
        // A negative max_points, the default, switches the bound off. With 100, a value of 130
        // becomes 100 and -5 becomes 0.
        if (max_points >= 0 && (points < 0 || points > max_points)) {
            const int64_t held = std::clamp<int64_t>(points, 0, max_points);
            Logger::warn("[%s] entry %s: %d is out of 0..%d, set to %d", name, key.as_string(), points, max_points, held);
            points = held;
        }
        out[key] = points;
    }
    return out;
}

int64_t add_points(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum can overflow only when both numbers have the same sign, so the sign of b tells which
    // end was passed: INT64_MAX + 1 stays INT64_MAX.
    return b > 0 ? INT64_MAX : INT64_MIN;
}

Dictionary ledger_save_record(const String& proxy_prop) {
    GameSystem* gs = GameSystem::get();
    // The fixed path serves when GameSystem is absent or not in the tree, where it has no path to
    // ask for.
    String proxy = gs && gs->is_inside_tree() ? gs->get_path().str() : String("/root/GameSystem");
    return Dictionary{{"proxy", proxy}, {"proxy_prop", proxy_prop}};
}

void join_save_group(Node* ledger, const String& scene_path) {
    // A scene path that is already set is kept.
    if (ledger->get_scene_file_path().empty()) ledger->set_scene_file_path(scene_path);
    ledger->add_to_group(SavingManager::PERSIST_GROUP);
}
