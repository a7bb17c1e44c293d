/*
 * Instances an NPC scene, changes one property on the instance in memory and writes the resulting
 * node tree as JSON into the user folder. OUT and SCENE are checked before the scene is instanced,
 * and the instance is checked for its NPC properties before they are read or set. The write comes
 * last, so a refusal on the way leaves OUT untouched. A bad command line or a refused OUT gives
 * exit code 2, a scene or save that fails gives 1.
 */
#include "tools/npc_resave.h"

#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/core/file_access.h"
#include "engine/core/json.h"
#include "engine/core/paths.h"
#include "engine/core/print.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_registry.h"
#include "tools/subcommands.h"

namespace npc_resave {

namespace {

constexpr const char* TOOL = "[npc-resave] ";
constexpr const char* USAGE = "usage: contenttool npc-resave [--user-dir DIR] OUT [SCENE]";

// A name that stays inside the user folder: relative (or "user://"), no ".." step.
bool stays_in_user_folder(String name) {
    if (name.rfind("user://", 0) == 0) name = name.substr(7);
    if (name.empty() || name[0] == '/' || name.find('\\') != String::npos) return false;
    for (const auto& part : std::filesystem::path(name))
        if (part == "..") return false;
    return true;
}

bool same_file(const String& a, const String& b) {
    std::error_code ec;
    // weakly_canonical also resolves a path whose last parts do not exist yet, so OUT can be
    // compared before it is written.
    return std::filesystem::weakly_canonical(a, ec) == std::filesystem::weakly_canonical(b, ec) && !ec;
}

}  // namespace

int run(const std::vector<String>& all_args) {
    std::vector<String> args;
    for (size_t i = 0; i < all_args.size(); ++i) {
        // The folder must be set before user_path() resolves OUT; as this loop finishes first, the
        // option may stand before or after the names.
        if (all_args[i] == "--user-dir" && i + 1 < all_args.size())
            Paths::set_user_dir(all_args[++i]);
        else
            args.push_back(all_args[i]);
    }
    if (args.empty() || args.size() > 2) {
        print_error(USAGE);
        return 2;
    }
    if (!stays_in_user_folder(args[0])) {
        print_error(TOOL + String("OUT must name a file inside the user folder: ") + args[0]);
        return 2;
    }
    const String out = Paths::user_path(args[0]);
    const String scene = args.size() > 1 ? args[1] : String(DEFAULT_SCENE);
    if (!Paths::stays_in_content(scene) || !SceneRegistry::exists(scene)) {
        print_error(TOOL + String("no scene ") + scene + ", nothing written");
        return 1;
    }
    if (same_file(out, ResourceLoader::record_file(scene))) {
        print_error(TOOL + String("OUT is the scene's own file, nothing written: ") + out);
        return 2;
    }
    std::unique_ptr<Node> npc(SceneRegistry::instantiate(scene));
    if (!npc) {
        print_error(TOOL + String("scene ") + scene + " could not be instanced, nothing written");
        return 1;
    }
    if (!npc->has_property("npc_res") || !npc->has_property("dialog_character")) {
        print_error(TOOL + String("scene ") + scene + " is not an NPC body (" + npc->get_class() +
                    "), nothing written");
        return 1;
    }
    print_line("npc_node" + Variant(static_cast<Object*>(npc.get())).stringify());
    print_line("npc_node" + npc->get("dialog_character").to_string());
    // Has to precede node_tree_to_dict(), or the JSON would carry the old record path.
    npc->set("npc_res", CHANGED_NPC_RES);

    const String text = JSON::stringify(ResourceLoader::node_tree_to_dict(*npc), "\t");
    const std::filesystem::path parent = std::filesystem::path(out).parent_path();
    if (!parent.empty()) FileAccess::make_dirs(parent.string());
    String reason;
    // Cleared so that the number printed on failure is not left over from an earlier call.
    errno = 0;
    if (!FileAccess::write_text(out, text, &reason)) {
        print_line("error saving scene: " + std::to_string(errno) + " (" + reason + ")");
        return 1;
    }
    print_line("scene saved successfully");
    return 0;
}

}  // namespace npc_resave

int run_npc_resave(const SubcommandArgs& args) { return npc_resave::run(args); }
