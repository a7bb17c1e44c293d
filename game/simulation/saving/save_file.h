// The bytes of a save slot file: a plain sequence of save records, either length-framed binary
// values (a 32-bit little-endian byte count, then the encoded dictionary) or JSON lines, and the
// copy kept of a damaged slot file.
#pragma once

#include <vector>

#include "engine/core/variant.h"

class SaveFile {
public:
    // Appends one record to a blob in the chosen encoding.
    static void append_record(Bytes& blob, const Dictionary& record, bool json);

    struct ReadResult {
        // Records in file order.
        std::vector<Dictionary> records;
        // False when reading stopped at a damaged binary frame; the records before it are kept.
        bool complete = true;
        // Why reading stopped, with the byte offset of the damaged frame.
        String error;
        // Binary frames or JSON lines that held something other than a dictionary, and JSON
        // lines that did not parse; each is skipped with a log line.
        int skipped = 0;
    };
    // Reads every record of a slot file's bytes. A binary frame whose byte count runs past the
    // end or whose value does not decode ends the read; a JSON line that does not parse is
    // skipped with "JSON Parse Error: ..." and the read goes on.
    static ReadResult read_records(const Bytes& data, bool json);

    // Keeps the file at path, byte for byte, as "<path>.damaged-<unix time>" (with "-1", "-2"...
    // on a clash) beside it, leaving path itself in place; works for a file that cannot be read.
    // The copy's path, or "" with error set when no copy could be made.
    static String keep_damaged_copy(const String& path, String* error = nullptr);
};
