// The rules shared by buff definitions and active buffs: how a re-add that raises the stack
// treats the time left, and what expiry or removal takes away.
#pragma once

class BuffDesign {
public:
    enum BuffUpdateTimeEnum {
        Add = 0,      // the time left grows by the duration
        Replace = 1,  // the time left becomes the duration
        Keep = 2,     // the time left stays
    };
    enum BuffRemoveStackUpdateEnum {
        Clear = 0,   // the whole buff ends, whatever its stack
        Reduce = 1,  // one stack goes; the others start a full lifetime
    };

    BuffDesign() = delete;
};
