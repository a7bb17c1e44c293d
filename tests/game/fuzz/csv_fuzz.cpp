// The designer-table and translation CSV readers: rows read from any text, written back with
// every field quoted, read as the same rows.
#include "engine/core/csv.h"
#include "engine/core/translation.h"
#include "game/simulation/utils/file_utils.h"

#include "fuzz_entries.h"

using fuzz::require;

namespace {

String write_rows(const std::vector<std::vector<String>>& rows) {
    String out;
    for (const std::vector<String>& row : rows) {
        for (size_t c = 0; c < row.size(); ++c) {
            if (c) out += ',';
            out += '"';
            for (char ch : row[c]) {
                if (ch == '"') out += '"';
                out += ch;
            }
            out += '"';
        }
        out += '\n';
    }
    return out;
}

}  // namespace

void csv_fuzz_one(const uint8_t* data, size_t size) {
    const String text(reinterpret_cast<const char*>(data), size);
    const auto rows = Csv::parse_rows(text);
    require(Csv::parse_rows(write_rows(rows)) == rows);

    // Records of another width than the header are dropped; every kept one has the header's keys.
    const Array records = FileUtils::parse_csv(text);
    for (const Variant& record : records) require(record.as_dict().size() <= rows.front().size());

    TranslationServer translations;
    translations.load_csv_text(text, "fuzz");
}
