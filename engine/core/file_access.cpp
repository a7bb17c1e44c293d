/*
 * Reads, writes, lists and replaces files through POSIX calls, telling failure by the return value
 * and, where the caller asks, an error text. Plain writes truncate the target in place; the
 * replace functions all go through replace_file, which fills a temporary file beside the target,
 * syncs it and renames it over the target, so the path holds either the old bytes or the new.
 * Temporaries left behind by an earlier run are recognised by the shape of their name and their
 * change time, and remove_stale_temps deletes them. Error codes are saved before any cleanup call,
 * since that call may overwrite errno.
 */
#include "engine/core/file_access.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

// Both the maker and the recogniser of temporary names use these three constants, so changing one
// leaves temporaries named the old way unrecognised.
constexpr const char TEMP_ALPHABET[] = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr size_t TEMP_SUFFIX_LENGTH = 8;
constexpr const char TEMP_INFIX[] = ".tmp.";

// When this process started, as the files' change times count it.
const timespec PROCESS_START = [] {
    timespec t{};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return t;
}();

// Nanoseconds decide only when the seconds are equal; an identical time counts as not before, so
// such a file is kept.
bool before_process_start(const timespec& t) {
    return t.tv_sec < PROCESS_START.tv_sec || (t.tv_sec == PROCESS_START.tv_sec && t.tv_nsec < PROCESS_START.tv_nsec);
}

// Whether name is "<base>.tmp." and a suffix create_temp_beside could have chosen.
bool is_temp_name_of(const String& name, const String& base) {
    const String prefix = base + TEMP_INFIX;
    // For base "save.json" the prefix has 14 characters, so only names of 22 pass, such as
    // "save.json.tmp.0a1b2c3d".
    if (name.size() != prefix.size() + TEMP_SUFFIX_LENGTH || name.compare(0, prefix.size(), prefix) != 0) return false;
    return name.find_first_not_of(TEMP_ALPHABET, prefix.size()) == String::npos;
}

// Returns false so that callers can report and return in one statement. The code comes in as a
// value because building the text may change errno.
bool fail(String* error, const String& what, const String& path, int err) {
    if (error) *error = what + " " + path + ": " + std::strerror(err);
    errno = err;  // callers may report the code
    return false;
}

// "a/b.txt" gives "a", "b.txt" gives "." and "/b.txt" gives "/".
String parent_dir(const String& path) {
    size_t slash = path.find_last_of('/');
    if (slash == String::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A single write may take fewer bytes than offered, so the loop advances by what was taken until
// nothing is left.
bool write_all(int fd, const uint8_t* data, size_t len) {
    while (len > 0) {
        ssize_t n = ::write(fd, data, len);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        len -= size_t(n);
    }
    return true;
}

// Fills a local buffer and moves it to out only at end of file, so a failed read leaves the
// caller's data as it was.
template <typename Buf>
bool read_all(const String& path, Buf& out, String* error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail(error, "cannot open", path, errno);
    struct stat st {};
    // Opening a directory read-only succeeds, so it has to be caught here.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return fail(error, "cannot read", path, EISDIR);
    }
    Buf data;
    // The size is only a hint for the allocation; the loop reads to the end even if the file grows
    // or reports a size of 0.
    if (st.st_size > 0) data.reserve(size_t(st.st_size));
    char chunk[65536];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            return fail(error, "cannot read", path, err);
        }
        if (n == 0) break;
        data.insert(data.end(), chunk, chunk + n);
    }
    ::close(fd);
    out = std::move(data);
    return true;
}

// The old content is gone once the open succeeds, so a failed write leaves a partial file. The
// mode matters only when the file is created.
bool write_file(const String& path, const uint8_t* data, size_t len, String* error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(error, "cannot open", path, errno);
    if (!write_all(fd, data, len)) {
        int err = errno;
        ::close(fd);
        return fail(error, "cannot write", path, err);
    }
    // Some file systems report a delayed write error only at close.
    if (::close(fd) != 0) return fail(error, "cannot write", path, errno);
    return true;
}

bool replace_reported(const String& path, const uint8_t* data, size_t len, String* error, unsigned mode = 0644) {
    String reason, tmp;
    const FileAccess::ReplaceResult r = FileAccess::replace_file(path, data, len, &reason, &tmp, mode);
    if (r == FileAccess::REPLACED) return true;
    const int err = errno;
    if (error) {
        if (r == FileAccess::REPLACE_OPEN_FAILED)
            *error = "cannot open " + tmp + ": " + reason;
        else if (r == FileAccess::REPLACE_WRITE_FAILED)
            *error = "cannot write " + tmp + ": " + reason;
        else
            *error = "cannot rename " + tmp + " to " + path + ": " + reason;
    }
    errno = err;
    return false;
}

}  // namespace

bool FileAccess::exists(const String& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileAccess::dir_exists(const String& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileAccess::read_text(const String& path, String& out, String* error) { return read_all(path, out, error); }

bool FileAccess::read_bytes(const String& path, Bytes& out, String* error) { return read_all(path, out, error); }

bool FileAccess::write_text(const String& path, const String& data, String* error) {
    return write_file(path, reinterpret_cast<const uint8_t*>(data.data()), data.size(), error);
}

bool FileAccess::write_bytes(const String& path, const Bytes& data, String* error) {
    return write_file(path, data.data(), data.size(), error);
}

// Returns an open descriptor the caller must close, or -1. Only a name already taken leads to
// another try; other errors end the loop at once. On failure tmp still holds the last name tried,
// which replace_reported puts in its message.
int FileAccess::create_temp_beside(const String& path, String& tmp, String* reason, unsigned mode) {
    // One generator per thread needs no lock. The shift binds before the xor, so the process id
    // lands in the upper 32 bits.
    thread_local std::mt19937_64 rng(std::random_device{}() ^ uint64_t(::getpid()) << 32);
    int err = EEXIST;
    for (int attempt = 0; attempt < 100 && err == EEXIST; ++attempt) {
        tmp = path + TEMP_INFIX;
        // sizeof counts the terminating zero, hence the minus 1: the index runs from 0 to 35.
        for (size_t i = 0; i < TEMP_SUFFIX_LENGTH; ++i) tmp += TEMP_ALPHABET[rng() % (sizeof(TEMP_ALPHABET) - 1)];
        // O_EXCL with O_CREAT never opens an existing name, a link included.
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) return fd;
        err = errno;
    }
    if (reason) *reason = std::strerror(err);
    errno = err;
    return -1;
}

int FileAccess::remove_stale_temps(const String& path) {
    const String dir = parent_dir(path);
    const size_t slash = path.find_last_of('/');
    const String base = slash == String::npos ? path : path.substr(slash + 1);
    DIR* d = ::opendir(dir.c_str());
    if (!d) return 0;
    // This descriptor belongs to d and is closed by closedir, so it must not be closed separately.
    const int dfd = ::dirfd(d);
    int removed = 0;
    while (dirent* e = ::readdir(d)) {
        const String name = e->d_name;
        if (!is_temp_name_of(name, base)) continue;
        struct stat st {};
        // A link is judged as itself, never by what it points at.
        if (::fstatat(dfd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        // A temporary changed since this process started may belong to a replacement still under
        // way.
        if (!before_process_start(st.st_mtim)) continue;
        if (::unlinkat(dfd, name.c_str(), 0) == 0) ++removed;
    }
    ::closedir(d);
    return removed;
}

// The new file keeps the temporary's mode, not that of the file it replaces, and a link at path is
// itself replaced. Being in the same directory keeps the rename within one file system.
FileAccess::ReplaceResult FileAccess::replace_file(const String& path, const uint8_t* data, size_t len, String* reason,
                                                   String* tmp_used, unsigned mode) {
    String tmp;
    auto failed = [&](ReplaceResult r, int err) {
        // After a failed open no file was made here, and the name in tmp may be someone else's
        // file.
        if (r != REPLACE_OPEN_FAILED) ::unlink(tmp.c_str());
        if (reason) *reason = std::strerror(err);
        errno = err;
        return r;
    };
    int fd = create_temp_beside(path, tmp, nullptr, mode);
    if (tmp_used) *tmp_used = tmp;
    if (fd < 0) return failed(REPLACE_OPEN_FAILED, errno);
    // The bytes must be on disk before the rename makes them the file.
    if (!write_all(fd, data, len) || ::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        return failed(REPLACE_WRITE_FAILED, err);
    }
    if (::close(fd) != 0) return failed(REPLACE_WRITE_FAILED, errno);
    if (::rename(tmp.c_str(), path.c_str()) != 0) return failed(REPLACE_RENAME_FAILED, errno);
    // Makes the rename itself durable.
    const int dfd = ::open(parent_dir(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The path already holds the new bytes, so nothing from here on changes the result.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return REPLACED;
}

bool FileAccess::replace_atomically(const String& path, const Bytes& data, String* error) {
    return replace_reported(path, data.data(), data.size(), error);
}

bool FileAccess::replace_atomically(const String& path, const String& data, String* error) {
    return replace_reported(path, reinterpret_cast<const uint8_t*>(data.data()), data.size(), error);
}

// The temporary is created with mode 0600, so group and others cannot open the content at any
// stage.
bool FileAccess::replace_private(const String& path, const String& data, String* error) {
    return replace_reported(path, reinterpret_cast<const uint8_t*>(data.data()), data.size(), error, 0600);
}

// Sorted because readdir promises no order. A directory that cannot be opened gives the same empty
// list as an empty one.
std::vector<String> FileAccess::list_dir(const String& dir, bool include_dirs) {
    std::vector<String> names;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return names;
    while (dirent* e = ::readdir(d)) {
        String name = e->d_name;
        if (name == "." || name == "..") continue;
        String full = dir.empty() || dir.back() == '/' ? dir + name : dir + "/" + name;
        struct stat st {};
        // stat follows links, so a dangling link is skipped, as is an entry deleted meanwhile.
        if (::stat(full.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode) ? include_dirs : S_ISREG(st.st_mode)) names.push_back(std::move(name));
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

bool FileAccess::remove(const String& path, String* error) {
    if (::remove(path.c_str()) != 0) return fail(error, "cannot remove", path, errno);
    return true;
}

bool FileAccess::rename(const String& from, const String& to, String* error) {
    if (::rename(from.c_str(), to.c_str()) != 0) return fail(error, "cannot rename " + from + " to", to, errno);
    return true;
}

bool FileAccess::make_dirs(const String& dir) {
    if (dir.empty()) return false;
    if (dir_exists(dir)) return true;
    // For "a/b/c" this makes "a", "a/b" and "a/b/c" in turn. Starting at 1 keeps a leading slash
    // from yielding an empty part.
    for (size_t pos = 1; pos <= dir.size(); ++pos) {
        if (pos != dir.size() && dir[pos] != '/') continue;
        String part = dir.substr(0, pos);
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    // EEXIST is also what mkdir gives when a plain file has the name, so the end result is
    // checked.
    return dir_exists(dir);
}

// -1 tells a missing or non-regular file from an empty one, which gives 0.
int64_t FileAccess::file_size(const String& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return int64_t(st.st_size);
}
