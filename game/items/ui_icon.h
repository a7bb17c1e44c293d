// A reference to an icon picture: local content path or remote address, with a fallback picture.
// Every picture a local icon loads stays in one cache shared by all icons for the whole run.
#pragma once

#include "engine/render/texture.h"
#include "engine/scene/resource.h"

class UiIcon : public Resource {
    OBJ_CLASS(UiIcon, Resource)

public:
    enum IconType { LOCAL = 0, REMOTE = 1 };
    static constexpr const char* DEFAULT_FALLBACK = "resource/pictureRes/default";

    int64_t type = LOCAL;
    String path;
    String fallback = DEFAULT_FALLBACK;

    // The icon's picture: cached when loaded before; a local picture that loads (and is cached);
    // else the fallback (not cached); null with a warning when the fallback is missing too.
    Ref<Texture> load_texture() const;
    // Empties the shared cache.
    static void clear_cache();
    // A new icon from {"type", "path", "fallback"}; null with an error line for a non-dictionary.
    static Ref<UiIcon> from_dict(const Variant& data);
    Dictionary to_dict() const;

    static void bind_members(ClassBinder& b);
};
