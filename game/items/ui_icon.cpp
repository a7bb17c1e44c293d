/*
 * Resolves an icon reference to a picture, trying the shared cache, then the local path, then the
 * fallback. Only pictures loaded from an icon's own path enter the cache, keyed by that path.
 */
#include "game/items/ui_icon.h"

#include <unordered_map>

#include "engine/core/print.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(UiIcon);

namespace {
std::unordered_map<String, Ref<Texture>>& icon_cache() {
    static std::unordered_map<String, Ref<Texture>> cache;
    return cache;
}
}  // namespace

Ref<Texture> UiIcon::load_texture() const {
    if (!path.empty()) {
        // This look-up comes before the type check, so a remote icon also gets a picture that a
        // local icon cached under the same path.
        auto it = icon_cache().find(path);
        if (it != icon_cache().end()) return it->second;
    }
    if (type == LOCAL && !path.empty() && TextureCache::exists(path)) {
        Ref<Texture> t = TextureCache::load(path);
        // A missing-picture placeholder is not cached, so a later call tries the path again.
        if (t && !t->is_missing()) {
            icon_cache()[path] = t;
            return t;
        }
    }
    if (!fallback.empty() && TextureCache::exists(fallback)) {
        Ref<Texture> t = TextureCache::load(fallback);
        if (t && !t->is_missing()) return t;
    }
    print_warning("Fallback texture could not be loaded from path: " + fallback);
    return Ref<Texture>();
}

// Drops only the cache's own references; textures still held elsewhere stay alive.
void UiIcon::clear_cache() { icon_cache().clear(); }

Ref<UiIcon> UiIcon::from_dict(const Variant& data) {
    if (!data.is_dict()) {
        Logger::error("Invalid dictionary provided to from_dict");
        return Ref<UiIcon>();
    }
    const Dictionary d = data.as_dict();
    Ref<UiIcon> icon = Ref<UiIcon>::make();
    icon->type = d.get("type", int64_t(LOCAL)).to_int();
    icon->path = d.get("path", String()).to_string();
    // An absent key gives the default picture, but an explicitly empty text stays empty and
    // switches the fallback off.
    icon->fallback = d.get("fallback", String(DEFAULT_FALLBACK)).to_string();
    return icon;
}

Dictionary UiIcon::to_dict() const { return Dictionary{{"type", type}, {"path", path}, {"fallback", fallback}}; }

void UiIcon::bind_members(ClassBinder& b) {
    b.property("type", &UiIcon::type);
    b.property("path", &UiIcon::path);
    b.property("fallback", &UiIcon::fallback);
    b.method("load_texture", &UiIcon::load_texture);
    b.method("to_dict", &UiIcon::to_dict);
}
