// A buff effect that ties the buff's life to the current activity: each tick it sets the time
// left to the time until the next queued event (one second more with an end-of-travel module).
#pragma once

#include "game/items/base_buff_module.h"

class EventExpireOnTickModule : public BaseBuffModule {
    OBJ_CLASS(EventExpireOnTickModule, BaseBuffModule)

public:
    // Saved with the buff; changes nothing.
    bool remove_when_no_event = true;

    void apply(BuffInfo* buff_info) override;

    static void bind_members(ClassBinder& b);
};
