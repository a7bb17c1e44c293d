/*
 * Maps game paths to file system paths under two roots, the content folder and the user folder.
 * Both roots are globals behind one mutex, and an empty one is worked out from the environment
 * when first asked for. A setter or command-line option replaces a root for later calls; paths
 * already handed out don't change.
 */
#include "engine/core/paths.h"

#include <cstdlib>
#include <mutex>

#include "engine/core/file_access.h"
#include "engine/core/print.h"

namespace {

std::mutex g_mutex;
String g_content_root;
String g_user_dir;
bool g_user_dir_ready = false;

String join(const String& dir, const String& name) {
    if (name.empty()) return dir;
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

String strip_prefix(const String& s, const char* prefix) {
    String p(prefix);
    if (s.compare(0, p.size(), p) == 0) return s.substr(p.size());
    return s;
}

String default_content_root() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("LIFESIM_CONTENT"); env && *env) return env;
    if (FileAccess::dir_exists("content")) return "content";
#ifdef LIFESIM_SOURCE_DIR
    return String(LIFESIM_SOURCE_DIR) + "/content";
#else
    return "content";
#endif
}

String default_user_dir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return join(xdg, "lifesim");
    if (const char* home = std::getenv("HOME"); home && *home) return join(home, ".local/share/lifesim");
    return ".lifesim";
}

}  // namespace

String Paths::content_root() {
    std::lock_guard lock(g_mutex);
    if (g_content_root.empty()) g_content_root = default_content_root();
    return g_content_root;
}

void Paths::set_content_root(String root) {
    std::lock_guard lock(g_mutex);
    g_content_root = std::move(root);
}

String Paths::user_dir() {
    std::lock_guard lock(g_mutex);
    if (g_user_dir.empty()) g_user_dir = default_user_dir();
    if (!g_user_dir_ready) {
        // On failure the flag stays false, so the next call tries again; the path is returned
        // either way.
        if (FileAccess::make_dirs(g_user_dir))
            g_user_dir_ready = true;
        else
            print_error("cannot create user folder " + g_user_dir);
    }
    return g_user_dir;
}

void Paths::set_user_dir(String dir) {
    std::lock_guard lock(g_mutex);
    g_user_dir = std::move(dir);
    // The new folder has not been created yet, so the next user_dir call must do it. An empty dir
    // brings back the default.
    g_user_dir_ready = false;
}

// content_root locks the mutex itself, and it isn't recursive, so this and user_path must not be
// called with it held.
String Paths::content_path(const String& rel) { return join(content_root(), strip_prefix(rel, "res://")); }

String Paths::user_path(const String& name) { return join(user_dir(), strip_prefix(name, "user://")); }

String Paths::resolve(const String& path) {
    if (!path.empty() && path[0] == '/') return path;
    if (path.compare(0, 7, "user://") == 0) return user_path(path);
    return content_path(path);
}

String Paths::content_relative(const String& path) { return strip_prefix(path, "res://"); }

bool Paths::stays_in_content(const String& path) {
    const String rel = content_relative(path);
    if (rel.empty() || rel[0] == '/' || rel.find('\\') != String::npos || rel.find('\0') != String::npos ||
        rel.find("://") != String::npos)
        return false;
    // Tests whole segments: "a/../b" is refused, while "a/..b" passes because its second segment
    // is only a name that starts with dots.
    size_t start = 0;
    while (start <= rel.size()) {
        const size_t slash = rel.find('/', start);
        const size_t end = slash == String::npos ? rel.size() : slash;
        if (rel.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        if (slash == String::npos) break;
        start = slash + 1;
    }
    return true;
}

void Paths::apply_command_line(const std::vector<String>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        const String& a = args[i];
        for (const char* opt : {"--content", "--user-dir"}) {
            String o(opt);
            String value;
            bool found = false;
            // The separate form also consumes the next argument. An option that comes last with no
            // value is ignored.
            if (a == o && i + 1 < args.size()) {
                value = args[++i];
                found = true;
            } else if (a.compare(0, o.size() + 1, o + "=") == 0) {
                // For "--content=data" the option is 9 characters long, so the value starts at 10.
                // An empty value clears the root, and the default is worked out again on next use.
                value = a.substr(o.size() + 1);
                found = true;
            }
            if (!found) continue;
            if (o == "--content")
                set_content_root(value);
            else
                set_user_dir(value);
            break;
        }
    }
}
