// A label naming how hard a job's emotion or sleep rate bites: the first severity key of the
// job display table whose rate is within 0.1 of the job's.
#pragma once

#include "engine/ui/label.h"

class SeverityLabel : public Label {
    OBJ_CLASS(SeverityLabel, Label)

public:
    // "emotion" reads emotion_effect_dict, "sleep" sleep_effect_dict.
    String effect = "emotion";

    // Shows the key matching the rate; a rate that matches none leaves the text as it was.
    void show_rate(double rate);
    // The key for a rate in the effect's table, "" when none is within 0.1.
    static String severity_key(const String& effect, double rate);

    static void bind_members(ClassBinder& b);
};
