/*
 * Turns save records into bytes and back, and keeps a second copy of a slot file. Each call that
 * encodes adds one record to the end of the caller's blob, so a slot is built by repeated calls,
 * and reading walks the same bytes from front to back. The two encodings recover differently: past
 * an unreadable binary frame there is no telling where the next one starts, so reading stops,
 * while a bad JSON line still ends at its newline. Nothing in the bytes names the encoding, so a
 * reader must pass the same json choice as the writer did.
 */
#include "game/simulation/saving/save_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "engine/core/clock.h"
#include "engine/core/json.h"
#include "engine/core/marshalls.h"
#include "engine/core/print.h"

void SaveFile::append_record(Bytes& blob, const Dictionary& record, bool json) {
    if (json) {
        String line = JSON::stringify(Variant(record), "", true);
        blob.insert(blob.end(), line.begin(), line.end());
        blob.push_back('\n');
        return;
    }
    // The frame's byte count is filled in once the record is encoded behind it.
    const size_t frame = blob.size();
    // The frame is remembered as an index, not a pointer, because encoding behind it grows the
    // blob and may move its storage.
    blob.resize(frame + 4);
    encode_variant_append(Variant(record), blob);
    const uint32_t len = uint32_t(blob.size() - frame - 4);
    // Low byte first, as read_binary expects: a record of 300 bytes stores 44, 1, 0, 0.
    blob[frame] = uint8_t(len);
    blob[frame + 1] = uint8_t(len >> 8);
    blob[frame + 2] = uint8_t(len >> 16);
    blob[frame + 3] = uint8_t(len >> 24);
}

namespace {

SaveFile::ReadResult read_binary(const Bytes& data) {
    SaveFile::ReadResult result;
    size_t pos = 0;
    while (pos < data.size()) {
        if (data.size() - pos < 4) {
            result.complete = false;
            result.error = format("truncated frame header at byte %d", int64_t(pos));
            break;
        }
        uint32_t len = uint32_t(data[pos]) | uint32_t(data[pos + 1]) << 8 | uint32_t(data[pos + 2]) << 16 |
                       uint32_t(data[pos + 3]) << 24;
        // Compared with what remains rather than added to pos, so a huge count cannot wrap. With
        // 10 bytes at position 0, a count of 7 is refused because 6 follow the header.
        if (len > data.size() - pos - 4) {
            result.complete = false;
            result.error = format("frame at byte %d declares %d bytes, only %d remain", int64_t(pos), int64_t(len),
                                  int64_t(data.size() - pos - 4));
            break;
        }
        Variant value;
        if (!decode_variant(data.data() + pos + 4, len, value)) {
            result.complete = false;
            result.error = format("frame at byte %d does not decode", int64_t(pos));
            break;
        }
        // A value of another type still has a known length, so reading can step over it and go on.
        if (value.is_dict()) {
            result.records.push_back(value.as_dict());
        } else {
            ++result.skipped;
            print_fmt("[SavingManager] frame at byte %d holds a value of type %s, not a record; skipped", int64_t(pos),
                      Variant::type_name(value.get_type()));
        }
        pos += 4 + size_t(len);
    }
    return result;
}

SaveFile::ReadResult read_json_lines(const Bytes& data) {
    SaveFile::ReadResult result;
    size_t pos = 0;
    int line_number = 0;
    while (pos < data.size()) {
        size_t end = pos;
        while (end < data.size() && data[end] != '\n') ++end;
        String line(reinterpret_cast<const char*>(data.data()) + pos, end - pos);
        // The last line may lack its newline; pos then lands on the end and the loop stops.
        pos = end < data.size() ? end + 1 : end;
        ++line_number;
        String error;
        Variant value = JSON::parse(line, &error);
        if (!error.empty()) {
            ++result.skipped;
            print_line("JSON Parse Error: " + error + " in " + line + " at line " + std::to_string(line_number));
            continue;
        }
        if (value.is_dict()) {
            result.records.push_back(value.as_dict());
        } else {
            ++result.skipped;
            print_fmt("[SavingManager] line %d holds a value of type %s, not a record; skipped", line_number,
                      Variant::type_name(value.get_type()));
        }
    }
    return result;
}

String errno_text(int err) { return std::strerror(err); }

String folder_of(const String& path) {
    size_t slash = path.rfind('/');
    // "gamedata_1" gives ".", "/gamedata_1" gives "/" and "/saves/gamedata_1" gives "/saves".
    if (slash == String::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

void sync_folder(const String& path) {
    // Syncing the folder makes the new name itself last through a power cut. A failure here is
    // ignored, as the copy already exists.
    int dir = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// Copies src to a new file dst (never an existing one, never through a link); errno-style
// code, EEXIST when dst exists.
int copy_to_new_file(const String& src, const String& dst) {
    int in = ::open(src.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return errno;
    int out = ::open(dst.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (out < 0) {
        int err = errno;
        ::close(in);
        return err;
    }
    int err = 0;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            err = errno;
            break;
        }
        if (n == 0) break;
        // A write may take fewer bytes than asked, so the rest is offered again from done.
        for (ssize_t done = 0; done < n;) {
            ssize_t w = ::write(out, buf + done, size_t(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) {
                err = errno;
                break;
            }
            done += w;
        }
        if (err) break;
    }
    if (!err && ::fsync(out) != 0) err = errno;
    // Closing can report a late write error; an earlier error is kept in preference to it.
    if (::close(out) != 0 && !err) err = errno;
    ::close(in);
    // A partial copy is removed, so that it cannot pass for a complete one.
    if (err) ::unlink(dst.c_str());
    return err;
}

}  // namespace

String SaveFile::keep_damaged_copy(const String& path, String* error) {
    const String base = path + ".damaged-" + std::to_string(Clock::unix_time());
    int err = EEXIST;
    // Starting from EEXIST lets the first round run. After that only a name clash tries the next
    // suffix; another error ends the search.
    for (int n = 0; n < 1000 && err == EEXIST; ++n) {
        const String copy = n ? base + "-" + std::to_string(n) : base;
        // A second name for the same bytes needs no read access and cannot be cut short; where
        // the folder allows no links, the bytes are copied.
        err = ::link(path.c_str(), copy.c_str()) == 0 ? 0 : errno;
        if (err && err != EEXIST) err = copy_to_new_file(path, copy);
        if (!err) {
            sync_folder(copy);
            return copy;
        }
    }
    if (error) *error = errno_text(err);
    return "";
}

SaveFile::ReadResult SaveFile::read_records(const Bytes& data, bool json) {
    return json ? read_json_lines(data) : read_binary(data);
}
