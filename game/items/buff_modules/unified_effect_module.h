// A buff effect of special items, acting once when the buff is added: refresh the course or job
// lists, grant job progress (once per player for the unique effects), run every queued event at
// once, or raise the reputation.
#pragma once

#include "game/items/base_buff_module.h"

class UnifiedEffectModule : public BaseBuffModule {
    OBJ_CLASS(UnifiedEffectModule, BaseBuffModule)

public:
    // The numbers appear in the saved keys of spent unique effects.
    enum EffectType {
        REFRESH_SCHOOL_SCHEDULE = 0,
        REFRESH_JOB_BOARD = 1,
        GIFT_SET = 2,
        GIFT_SET_PRO = 3,
        BASKETBALL_SILVER = 4,
        BASKETBALL_GOLD = 5,
        SOCCER_SILVER = 6,
        SOCCER_GOLD = 7,
        SPEED_POWER = 8,
        LARGE_BELL = 9
    };
    static constexpr const char* SELF_MEDIA_PATH = "resource/job/job7";
    static constexpr const char* BASKETBALL_PATH = "resource/job/job92";
    static constexpr const char* SOCCER_PATH = "resource/job/job93";

    int64_t effect_type = REFRESH_SCHOOL_SCHEDULE;

    // Spent once per player: the gift sets and the sports medals.
    static bool is_unique(int64_t type);
    // "UnifiedEffect_%d".
    static String unique_key(int64_t type);

    void apply(BuffInfo* buff_info) override;

    static void bind_members(ClassBinder& b);

private:
    void refresh_timers(std::initializer_list<const char*> timers, const char* toast) const;
    void add_job_points(const char* job_path, int64_t points) const;
    void speed_power() const;
    void large_bell() const;
};
