// One entry of the fixed-candidate roster, authoring data only: a candidate with stats 0..10, a
// talent factor of 1.0 or 1.1 and a salary from its score. Random entries are rolled, fixed ones
// come from the designers' roster table.
#pragma once

#include <random>

#include "engine/scene/resource.h"

class Texture;

class RecruitmentPeople : public Resource {
    OBJ_CLASS(RecruitmentPeople, Resource)

public:
    enum CandidateType { RANDOM = 0, FIXED = 1 };
    static constexpr int64_t STAT_MIN = 0;
    static constexpr int64_t STAT_MAX = 10;
    static constexpr int64_t SALARY_FACTOR = 5;
    static constexpr const char* NAME_PREFIX = "员工";

    String candidate_id;
    String name;
    String avatar;  // picture path of the face, "" for none
    int64_t candidate_type = RANDOM;
    int64_t leadership = 0;
    int64_t management = 0;
    int64_t work = 0;
    double talent = 1.0;
    int64_t potential = 0;
    int64_t attitude = 0;
    int64_t salary = 0;

    // A random candidate drawn with rng, or with a freshly seeded generator without one.
    static Ref<RecruitmentPeople> generate_random(std::mt19937_64* rng = nullptr);
    // A fixed candidate from a dictionary of the to_dict keys (missing ones take defaults); the
    // salary is computed.
    static Ref<RecruitmentPeople> create_fixed(const Dictionary& data);

    // 20 + 2 x (work + management + leadership).
    int64_t get_total_score() const;
    // The whole part of score x SALARY_FACTOR x talent.
    int64_t calculate_salary() const;
    bool is_fixed_candidate() const { return candidate_type == FIXED; }

    Dictionary to_dict() const;
    static Ref<RecruitmentPeople> from_dict(const Dictionary& data);
    // The face picture at path; null for an empty or non-text path, and (with an error line) for
    // a path that names no picture.
    static Ref<Texture> load_avatar(const Variant& path);

    static void bind_members(ClassBinder& b);
};
