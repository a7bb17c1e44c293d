// The save-file editor, a developer tool: rewrites the values of chosen keys in the records of
// slot "1" (binary encoding), for example to wind the game clock back by some hours.
#pragma once

#include "engine/scene/node.h"

class SaveFileEditor : public Node {
    OBJ_CLASS(SaveFileEditor, Node)

public:
    // Game hours taken off the clock by minus_hour.
    double m_hour = 5.0;
    const String slot = "1";
    const bool save_json = false;

    // For every record that holds each key of condition with an equal value, replaces the value
    // of each key of prop that the record already holds; then writes the slot file back. False
    // (with a log line, the file untouched) when the file is missing or damaged or cannot be
    // written.
    bool edit_prop(const Dictionary& prop, const Dictionary& condition = Dictionary());
    // Sets last_update_time to the clock record's value less m_hour game hours (15 time units
    // each).
    bool minus_hour();

    static void bind_members(ClassBinder& b);

private:
    bool read_records(std::vector<Dictionary>& out) const;
};
