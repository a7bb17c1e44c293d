// A debug line under the item pop-up's texts: whether the slot is rotten or how long it has
// left, and the item's shelf life. Builds other than debug builds free it when it starts.
#pragma once

#include "engine/ui/box_container.h"

class ItemPop;
class Label;

class SpoilageReadout : public VBoxContainer {
    OBJ_CLASS(SpoilageReadout, VBoxContainer)

public:
    SpoilageReadout();

    // The two texts for the pop-up's slot now; false without a slot.
    bool read(const ItemPop& pop, String& status, String& shelf_life) const;

    void _ready() override;
    void _process(double delta) override;
    static void bind_members(ClassBinder& b);

private:
    ItemPop* pop() const;
    Label* status_ = nullptr;
    Label* shelf_ = nullptr;
};
