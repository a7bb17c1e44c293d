// The company: once the company panel is registered, shows the start-company entrance while
// the company can still be changed, else the company panel.
#pragma once

#include "engine/ui/button.h"

class StartCompanyButton : public Button {
    OBJ_CLASS(StartCompanyButton, Button)

public:
    // Whether the company panel is registered.
    bool has_target() const;

    static void bind_members(ClassBinder& b);

protected:
    void _pressed() override;
};
