// The buff maintenance script: bulk edits of the buff records directly in the buff folder (its
// sub-folders are never entered), each changed record saved back to its own file. The default
// edit gives buffs without a duration a 10-second life that runs the shared tick module every
// second; the others set description keys, set the bag tags of two id ranges, and turn English
// course and job names in the study and work boost maps into their translation keys.
#pragma once

#include <map>

#include "engine/core/variant.h"

class BuffMaintenance {
public:
    static constexpr const char* BUFF_FOLDER = "scene/scripts/data/buff/buff_datas";
    static constexpr const char* TICK_MODULE = "scene/scripts/data/buff/EventOnTick";
    static constexpr const char* COURSE_TABLE = "scene/utils/buff_csv/course.csv";
    static constexpr const char* JOB_TABLE = "scene/utils/buff_csv/job.csv";
    enum Edit { TICK, DESC, TAGS, STUDY_KEYS, WORK_KEYS };

    // Buff number -> record path of the folder's files named with "BUFF" and digits, by number.
    static std::map<int64_t, String> buff_list();
    // English name -> translation key of a name table (column 1 the key, column 2 the text);
    // every row passed over or changed is warned. Empty when the file cannot be read.
    static Dictionary read_name_table(const String& table);
    // Runs one edit; false when a record could not be saved or a name table gave no entry.
    static bool run(Edit edit);
};
