// What the player's ledgers share: reading a starting index shipped under the content root, and
// the proxy save record through which each ledger is saved as a part of the player.
#pragma once

#include "engine/core/variant.h"
#include "game/simulation/services/cached_record.h"

class Node;

// The object in content/<path>.json, or an empty dictionary with a warning naming the file when
// it is missing or not a JSON object.
Dictionary read_ledger_index(const String& path);
// The same with every value made a whole number (the course and job ledgers).
Dictionary read_whole_number_index(const String& path);

// A ledger dictionary that reads its starting index on first use: while it is empty and has not
// been read, a read loads the index at the path it is given (made whole numbers when asked).
class LedgerIndex {
public:
    explicit LedgerIndex(bool whole_numbers) : whole_numbers_(whole_numbers) {}

    Dictionary& get(const String& index_path) const;
    void set(const Dictionary& d) { value_ = d; }

private:
    bool whole_numbers_;
    mutable Dictionary value_;
    mutable bool read_ = false;
};

// The paths of the ledger whose Record is of the kind, in ledger order, kept in cache: a cache
// that is not empty is given as it stands.
template <typename Record>
Array ledger_paths_of_kind(const Dictionary& ledger, const String& kind, Array& cache) {
    if (!cache.empty()) return cache;
    for (const auto& [path, points] : ledger) {
        Ref<Record> record = cached_record<Record>(path.to_string());
        if (record.is_valid() && record->type == kind) cache.push_back(path);
    }
    return cache;
}

// A points ledger set from outside (a save): entries whose key is not a record path inside the
// content root or whose value is not a whole number are dropped with a line naming the ledger;
// whole reals become ints, and with max_points set each value is held to 0..max_points.
Dictionary checked_ledger(const Dictionary& ledger, const char* name, int64_t max_points = -1);
// The same for a ledger whose values are dictionaries (the travel ledger): other values are
// dropped with a line.
Dictionary checked_dictionary_ledger(const Dictionary& ledger, const char* name);
// a + b, held to the int64 range instead of overflowing.
int64_t add_points(int64_t a, int64_t b);

// A proxy record addressing GameSystem's player part proxy_prop ("player.job_progress").
Dictionary ledger_save_record(const String& proxy_prop);
// Makes a player part a saved scene of its own: gives it its scene path and puts it in the save
// group.
void join_save_group(Node* ledger, const String& scene_path);
