/*
 * Creates roster candidates, works out their salaries and converts them to and from dictionaries.
 * generate_random rolls the stats and create_fixed reads them from a dictionary; both must set the
 * stats and talent before calculate_salary, which works from them. to_dict and from_dict use the
 * same keys, so a record keeps all its fields, salary included, over a round trip. load_avatar
 * stands apart and turns a picture path into a texture.
 */
#include "game/careers/recruitment/recruitment_people.h"

#include <chrono>

#include "engine/core/print.h"
#include "engine/render/texture.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(RecruitmentPeople);

Ref<RecruitmentPeople> RecruitmentPeople::generate_random(std::mt19937_64* rng) {
    std::mt19937_64 own(std::random_device{}());
    // A caller's generator is used by reference, so its state moves on with each roll. A given
    // seed yields its values in the order of the rolls below, and moving one changes the later
    // ones.
    std::mt19937_64& g = rng ? *rng : own;
    // Both ends are included: whole(0, 1) gives 0 or 1 with equal chance.
    auto whole = [&g](int64_t a, int64_t b) { return std::uniform_int_distribution<int64_t>(a, b)(g); };
    Ref<RecruitmentPeople> p = Ref<RecruitmentPeople>::make();
    const double now =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The random digits help tell apart candidates made at the same clock reading. The time makes
    // the id differ between runs even with the same seed.
    p->candidate_id = format("candidate_%f_%d", now, whole(1000, 9999));
    p->name = NAME_PREFIX + std::to_string(whole(100, 999));
    p->candidate_type = RANDOM;
    p->leadership = whole(STAT_MIN, STAT_MAX);
    p->management = whole(STAT_MIN, STAT_MAX);
    p->work = whole(STAT_MIN, STAT_MAX);
    p->talent = whole(0, 1) == 0 ? 1.0 : 1.1;
    p->potential = whole(STAT_MIN, STAT_MAX);
    // Attitude has its own range and does not use STAT_MIN and STAT_MAX.
    p->attitude = whole(10, 20);
    p->salary = p->calculate_salary();
    return p;
}

// A "salary" or "candidate_type" in the data is not read: the type is set to FIXED and the salary
// follows from the stats.
Ref<RecruitmentPeople> RecruitmentPeople::create_fixed(const Dictionary& data) {
    Ref<RecruitmentPeople> p = Ref<RecruitmentPeople>::make();
    p->candidate_id = data.get("candidate_id", "").to_string();
    p->name = data.get("name", "员工").to_string();
    p->avatar = data.get("avatar_path", "").to_string();
    p->candidate_type = FIXED;
    p->leadership = data.get("leadership", 0).to_int();
    p->management = data.get("management", 0).to_int();
    p->work = data.get("work", 0).to_int();
    p->potential = data.get("potential", 0).to_int();
    p->attitude = data.get("attitude", 0).to_int();
    p->talent = data.get("talent", 1.0).to_float();
    p->salary = p->calculate_salary();
    return p;
}

int64_t RecruitmentPeople::get_total_score() const { return 20 + 2 * (work + management + leadership); }

int64_t RecruitmentPeople::calculate_salary() const {
    // Work 5, management 3 and leadership 4 score 20 + 24 = 44, which gives 220 at talent 1.0 and
    // 242 at 1.1.
    return int64_t(double(get_total_score()) * double(SALARY_FACTOR) * talent);
}

Dictionary RecruitmentPeople::to_dict() const {
    return Dictionary{{"candidate_id", candidate_id}, {"name", name},
                      {"candidate_type", candidate_type}, {"leadership", leadership},
                      {"management", management},       {"work", work},
                      {"talent", talent},               {"potential", potential},
                      {"attitude", attitude},           {"salary", salary},
                      {"avatar_path", avatar}};
}

Ref<RecruitmentPeople> RecruitmentPeople::from_dict(const Dictionary& data) {
    Ref<RecruitmentPeople> p = Ref<RecruitmentPeople>::make();
    p->candidate_id = data.get("candidate_id", "").to_string();
    p->name = data.get("name", "").to_string();
    p->avatar = data.get("avatar_path", "").to_string();
    p->candidate_type = data.get("candidate_type", int64_t(RANDOM)).to_int();
    p->leadership = data.get("leadership", 0).to_int();
    p->management = data.get("management", 0).to_int();
    p->work = data.get("work", 0).to_int();
    p->talent = data.get("talent", 1.0).to_float();
    p->potential = data.get("potential", 0).to_int();
    p->attitude = data.get("attitude", 0).to_int();
    // A stored salary is kept even when the stats would give another figure. Only a missing one is
    // computed, so this has to follow the stats and talent.
    p->salary = data.has("salary") ? data.get("salary").to_int() : p->calculate_salary();
    return p;
}

Ref<Texture> RecruitmentPeople::load_avatar(const Variant& path) {
    if (!path.is_string() || path.as_string().empty()) return Ref<Texture>();
    Ref<Texture> avatar = TextureCache::exists(path.as_string()) ? TextureCache::load(path.as_string()) : Ref<Texture>();
    // A texture flagged as missing counts as a failure too, so the caller gets null instead of
    // that texture.
    if (avatar.is_null() || avatar->is_missing()) {
        Logger::error("RecruitmentPeople: 无法加载头像资源: %s", path.as_string());
        return Ref<Texture>();
    }
    return avatar;
}

void RecruitmentPeople::bind_members(ClassBinder& b) {
    b.property("candidate_id", &RecruitmentPeople::candidate_id);
    b.property("name", &RecruitmentPeople::name);
    // The property is named "avatar", while the dictionaries hold the same field under
    // "avatar_path".
    b.property("avatar", &RecruitmentPeople::avatar);
    b.property("candidate_type", &RecruitmentPeople::candidate_type);
    b.property("leadership", &RecruitmentPeople::leadership);
    b.property("management", &RecruitmentPeople::management);
    b.property("work", &RecruitmentPeople::work);
    b.property("talent", &RecruitmentPeople::talent);
    b.property("potential", &RecruitmentPeople::potential);
    b.property("attitude", &RecruitmentPeople::attitude);
    b.property("salary", &RecruitmentPeople::salary);
}
