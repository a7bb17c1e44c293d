// A tab inside an item category: the items whose sub_category_id equals its id.
#pragma once

#include "engine/scene/resource.h"

class Tab : public Resource {
    OBJ_CLASS(Tab, Resource)

public:
    String id;
    // Shown on the tab: a translation key or plain text.
    String display_name;
    String description;

    // A tab from {"id", "display_name"}; the description is never read from it.
    static Ref<Tab> from_dict(const Dictionary& data);

    static void bind_members(ClassBinder& b);
};
