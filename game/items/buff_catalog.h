// The generated buff catalogue: buff ids by tag and the number of definition files it was built
// from. Written at edit time together with the item catalogue; read once at start.
#pragma once

#include "engine/scene/resource.h"

class BuffCatalog : public Resource {
    OBJ_CLASS(BuffCatalog, Resource)

public:
    static constexpr const char* SOURCE_ROOT = "scene/scripts/data/buff/buff_datas";
    static constexpr const char* PATH = "resource/data/buff_catalog";

    // tag -> ids of the definitions carrying it
    Dictionary ids_by_tag;
    int64_t source_count = 0;

    // The catalogue of the definitions now under SOURCE_ROOT, ids in folder index order; what the
    // catalogue builder writes.
    static Ref<BuffCatalog> build();

    static void bind_members(ClassBinder& b);
};
