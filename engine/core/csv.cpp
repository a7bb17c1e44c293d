/*
 * Splits CSV text into rows in one pass over its bytes, switching between quoted and unquoted
 * reading; end_row moves the finished row out and resets the state for the next line.
 */
#include "engine/core/csv.h"

std::vector<std::vector<String>> Csv::parse_rows(const String& text) {
    std::vector<std::vector<String>> rows;
    std::vector<String> row;
    String field;
    bool in_quotes = false;
    bool row_has_content = false;  // a line with no characters is an empty row, not one empty field
    size_t i = 0;
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;  // byte-order mark of spreadsheet exports
    auto end_row = [&] {
        if (row_has_content) {
            row.push_back(std::move(field));
            rows.push_back(std::move(row));
        } else {
            rows.emplace_back();
        }
        row = {};
        field.clear();
        row_has_content = false;
    };
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (in_quotes) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field.push_back('"');
                    ++i;
                } else {
                    in_quotes = false;
                }
            } else {
                field.push_back(c);
            }
            continue;
        }
        // A quote opens quoting only while the field is still empty, so ab"c keeps its quote as
        // text.
        if (c == '"' && field.empty()) {
            in_quotes = true;
            row_has_content = true;
        } else if (c == ',') {
            row.push_back(std::move(field));
            field.clear();
            // A comma alone makes the row non-empty, so the line "," gives two empty fields.
            row_has_content = true;
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            end_row();
        } else {
            field.push_back(c);
            row_has_content = true;
        }
    }
    // The last line needs no line end, and a text that ends in one gets no extra row.
    if (row_has_content || in_quotes) end_row();
    return rows;
}
