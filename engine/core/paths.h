// Where the game's files live: the read-only content root and the per-user data folder.
#pragma once

#include <vector>

#include "engine/core/variant.h"

class Paths {
public:
    // --content, else $LIFESIM_CONTENT, else ./content, else the source tree's content/.
    static String content_root();
    static void set_content_root(String root);
    // --user-dir, else $XDG_DATA_HOME/lifesim, else ~/.local/share/lifesim; created on demand.
    static String user_dir();
    static void set_user_dir(String dir);
    // rel under the content root ("res://" prefix allowed).
    static String content_path(const String& rel);
    // name under the user folder ("user://" prefix allowed).
    static String user_path(const String& name);
    // The one resolver of game paths: an absolute path stays, "user://x" is under the user
    // folder, "res://x" and other relative paths are under the content root.
    static String resolve(const String& path);
    // path relative to the content root: without its "res://" prefix.
    static String content_relative(const String& path);
    // Whether a content path (its "res://" prefix allowed) names something inside the content
    // root: not empty, not absolute, not of the user folder, no ".." segment, no backslash or NUL.
    // What a save or a record names is opened only when it stays in.
    static bool stays_in_content(const String& path);
    // Takes --content DIR / --content=DIR and --user-dir DIR / --user-dir=DIR from args.
    static void apply_command_line(const std::vector<String>& args);
};
