#include "engine/core/file_access.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

bool fail(String* error, const String& what, const String& path, int err) {
    if (error) *error = what + " " + path + ": " + std::strerror(err);
    errno = err;  // callers may report the code
    return false;
}

String parent_dir(const String& path) {
    size_t slash = path.find_last_of('/');
    if (slash == String::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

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

template <typename Buf>
bool read_all(const String& path, Buf& out, String* error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail(error, "cannot open", path, errno);
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return fail(error, "cannot read", path, EISDIR);
    }
    Buf data;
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

bool write_file(const String& path, const uint8_t* data, size_t len, String* error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(error, "cannot open", path, errno);
    if (!write_all(fd, data, len)) {
        int err = errno;
        ::close(fd);
        return fail(error, "cannot write", path, err);
    }
    if (::close(fd) != 0) return fail(error, "cannot write", path, errno);
    return true;
}

bool write_synced_file(const String& path, const uint8_t* data, size_t len, String* error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(error, "cannot open", path, errno);
    if (!write_all(fd, data, len) || ::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        return fail(error, "cannot write", path, err);
    }
    if (::close(fd) != 0) return fail(error, "cannot write", path, errno);
    return true;
}

bool rename_synced_file(const String& from, const String& to, String* error) {
    if (::rename(from.c_str(), to.c_str()) != 0) return fail(error, "cannot rename " + from + " to", to, errno);
    // Make the rename itself durable.
    int dfd = ::open(parent_dir(to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool replace_file(const String& path, const uint8_t* data, size_t len, String* error) {
    const String tmp = path + ".tmp";
    if (!write_synced_file(tmp, data, len, error) || !rename_synced_file(tmp, path, error)) {
        int err = errno;
        ::unlink(tmp.c_str());
        errno = err;
        return false;
    }
    return true;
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

bool FileAccess::read_text(const String& path, String& out, String* error) {
    return read_all(path, out, error);
}

bool FileAccess::read_bytes(const String& path, Bytes& out, String* error) {
    return read_all(path, out, error);
}

bool FileAccess::write_text(const String& path, const String& data, String* error) {
    return write_file(path, reinterpret_cast<const uint8_t*>(data.data()), data.size(), error);
}

bool FileAccess::write_bytes(const String& path, const Bytes& data, String* error) {
    return write_file(path, data.data(), data.size(), error);
}

bool FileAccess::replace_atomically(const String& path, const Bytes& data, String* error) {
    return replace_file(path, data.data(), data.size(), error);
}

bool FileAccess::replace_atomically(const String& path, const String& data, String* error) {
    return replace_file(path, reinterpret_cast<const uint8_t*>(data.data()), data.size(), error);
}

bool FileAccess::write_synced(const String& path, const Bytes& data, String* error) {
    return write_synced_file(path, data.data(), data.size(), error);
}

bool FileAccess::rename_synced(const String& from, const String& to, String* error) {
    return rename_synced_file(from, to, error);
}

std::vector<String> FileAccess::list_dir(const String& dir, bool include_dirs) {
    std::vector<String> names;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return names;
    while (dirent* e = ::readdir(d)) {
        String name = e->d_name;
        if (name == "." || name == "..") continue;
        String full = dir.empty() || dir.back() == '/' ? dir + name : dir + "/" + name;
        struct stat st {};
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
    for (size_t pos = 1; pos <= dir.size(); ++pos) {
        if (pos != dir.size() && dir[pos] != '/') continue;
        String part = dir.substr(0, pos);
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return dir_exists(dir);
}

int64_t FileAccess::file_size(const String& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return int64_t(st.st_size);
}
