// A shared data record (items, buffs, events, recipes, ...): reference counted, loaded from the
// content root by ResourceLoader, and remembered under its record path. Callers that change a
// cached record work on a duplicate.
#pragma once

#include "engine/core/object.h"

class Resource : public RefCounted {
    OBJ_CLASS(Resource, RefCounted)

public:
    // The record path it was loaded from ("resource/event/event12"), "" for a fresh record.
    const String& get_path() const { return resource_path_; }
    void set_path(const String& path) { resource_path_ = path; }

    // A copy of every settable property, with an empty path. Deep also copies arrays,
    // dictionaries and the records held by properties.
    Ref<Resource> duplicate(bool deep = false) const;
    void emit_changed() { emit_signal("changed"); }

    static void bind_members(ClassBinder& b);

private:
    String resource_path_;
};

// ResourceLoader lives beside Resource; include either header.
#include "engine/scene/resource_loader.h"
