// A background that holds its children inside the content margins of its "panel" style box;
// it is as large as its largest child plus the margins.
#pragma once

#include "engine/ui/container.h"

class PanelContainer : public Container {
    OBJ_CLASS(PanelContainer, Container)

public:
    PanelContainer();

    Vector2 _get_minimum_size() const override;
    void _draw(Renderer& renderer) override;

protected:
    void _sort_children() override;
};
