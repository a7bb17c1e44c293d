// One action of a placed piece's ring: its id, the label key of its button, whether it can be
// run now and what it does.
#pragma once

#include "engine/core/callable.h"
#include "engine/core/ref_counted.h"
#include "engine/render/texture.h"

class FurnitureAction : public RefCounted {
    OBJ_CLASS(FurnitureAction, RefCounted)

public:
    // The button of an action in the ring.
    static constexpr const char* BUTTON_SCENE = "scene/furniture/action/action_button";
    static constexpr int BUTTON_FONT_SIZE = 36;

    String id;
    String text;  // translation key of the button label
    Ref<Texture> icon;  // not shown by the ring
    bool disabled = false;
    Callable execute_callable;

    static Ref<FurnitureAction> make(const String& id, const String& text, Callable execute);

    // Calls execute_callable unless disabled.
    void run() const;

    static void bind_members(ClassBinder& b);
};
