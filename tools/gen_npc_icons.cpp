/*
 * Gathers the paths of the NPC icons that can be loaded and saves them as one list record. The
 * command sets the content root first, because collect resolves the icon folder through it.
 * generate saves only after collect succeeds; a folder without usable pictures still succeeds and
 * saves an empty list.
 */
#include "tools/gen_npc_icons.h"

#include "engine/core/file_access.h"
#include "engine/core/paths.h"
#include "engine/core/print.h"
#include "engine/render/texture.h"
#include "game/characters/npc_icon_image_resource.h"
#include "game/simulation/services/logger.h"
#include "tools/generator_common.h"
#include "tools/subcommands.h"

namespace {

bool is_picture_name(const String& name) {
    for (const char* ext : {".png", ".jpg", ".webp"}) {
        // The size test is strict: a file called just ".png" is refused, and the subtraction
        // cannot wrap below zero for names shorter than the extension.
        const size_t n = std::char_traits<char>::length(ext);
        if (name.size() > n && name.compare(name.size() - n, n, ext) == 0) return true;
    }
    return false;
}

}  // namespace

bool NpcIconList::collect(Array& images) {
    // Emptied first, so a caller never keeps old entries when the folder is missing.
    images = Array();
    const String dir = Paths::content_path(ICON_FOLDER);
    if (!FileAccess::dir_exists(dir)) {
        Logger::error("目录不存在");
        return false;
    }
    for (const String& name : FileAccess::list_dir(dir)) {
        if (!is_picture_name(name)) continue;
        // Built from ICON_FOLDER and not from dir, so the saved list does not carry the content
        // root of the machine it was made on.
        const String path = String(ICON_FOLDER) + "/" + name;
        // Only a file that decodes: the glyph table stands in for pictures, not for broken files.
        if (TextureCache::picture_file(path).empty() || TextureCache::load(path)->is_missing()) continue;
        images.push_back(path);
    }
    return true;
}

bool NpcIconList::generate() {
    Array images;
    if (!collect(images)) return false;
    Ref<NPCIconImageResource> list = Ref<NPCIconImageResource>::make();
    list->set_path(NPCIconImageResource::PATH);
    list->images = images;
    if (!generator_common::write_record(*list, ResourceLoader::record_file(NPCIconImageResource::PATH))) return false;
    print_fmt("生成完成：%d张图片", int64_t(images.size()));
    return true;
}

int run_gen_npc_icons(const SubcommandArgs& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--content" && i + 1 < args.size()) {
            Paths::set_content_root(args[++i]);
        } else {
            Logger::error("usage: contenttool gen-npc-icons [--content DIR]; unknown argument '%s'", args[i]);
            return 2;
        }
    }
    // Exit code 1 means the list was not rebuilt; 2 above is kept for wrong arguments.
    return NpcIconList::generate() ? 0 : 1;
}
