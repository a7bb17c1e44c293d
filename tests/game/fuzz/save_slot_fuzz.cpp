// The save slot reader in both encodings: the records read from any bytes, written again and
// read back, are the same records, and the rewritten file reads whole.
#include "game/simulation/saving/save_file.h"

#include "fuzz_entries.h"

using fuzz::require;

namespace {

Bytes encode(const std::vector<Dictionary>& records, bool json) {
    Bytes blob;
    for (const Dictionary& record : records) SaveFile::append_record(blob, record, json);
    return blob;
}

void check(const uint8_t* data, size_t size, bool json) {
    const SaveFile::ReadResult first = SaveFile::read_records(Bytes(data, data + size), json);
    if (!first.complete) require(!first.error.empty());
    const Bytes once = encode(first.records, json);
    const SaveFile::ReadResult second = SaveFile::read_records(once, json);
    require(second.complete && second.skipped == 0);
    require(second.records.size() == first.records.size());
    if (!json)
        for (size_t i = 0; i < first.records.size(); ++i)
            require(fuzz::same_value(Variant(first.records[i]), Variant(second.records[i])));
    // JSON text drops what JSON cannot hold (node paths, non-finite reals); once written, it is stable.
    require(encode(second.records, json) == once);
}

}  // namespace

void save_slot_fuzz_one(const uint8_t* data, size_t size) {
    check(data, size, false);
    check(data, size, true);
}
