// The fixed-candidate roster's entries: rolled and fixed candidates, their salary rule and their
// dictionary.
#include <gtest/gtest.h>

#include "engine/render/texture.h"
#include "game/careers/recruitment/recruitment_people.h"

namespace {

TEST(RecruitmentPeople, RandomCandidatesStayInTheirRangesAndArePaidByScore) {
    // The generator is passed in with a fixed seed, so the same 200 candidates are rolled on each
    // run.
    std::mt19937_64 rng(5);
    for (int i = 0; i < 200; ++i) {
        Ref<RecruitmentPeople> p = RecruitmentPeople::generate_random(&rng);
        ASSERT_EQ(p->candidate_type, RecruitmentPeople::RANDOM);
        for (int64_t stat : {p->leadership, p->management, p->work, p->potential}) {
            EXPECT_GE(stat, 0);
            EXPECT_LE(stat, 10);
        }
        // Here talent is a factor on the salary, not a list of names as it is on Employee.
        EXPECT_TRUE(p->talent == 1.0 || p->talent == 1.1);
        EXPECT_GE(p->attitude, 10);
        EXPECT_LE(p->attitude, 20);
        // The product is cut, not rounded. With all three stats at 10 and a talent the salary is
        // (20 + 60) x 5 x 1.1 = 440, the highest possible.
        EXPECT_EQ(p->salary, int64_t(double(20 + 2 * (p->work + p->management + p->leadership)) * 5 * p->talent));
        // Finding the prefix at position 0 is a starts-with test; what follows it is left open.
        EXPECT_EQ(p->name.rfind("员工", 0), 0u);
        EXPECT_EQ(p->candidate_id.rfind("candidate_", 0), 0u);
    }
}

TEST(RecruitmentPeople, FixedCandidatesAndDictionariesTakeTheirDefaults) {
    // Management is missing and counts as 0, so the score is 20 + 2 x (3 + 4) = 34. The name falls
    // back to its default as well.
    Ref<RecruitmentPeople> fixed =
        RecruitmentPeople::create_fixed(Dictionary{{"leadership", 3}, {"work", 4}, {"talent", 1.1}});
    EXPECT_TRUE(fixed->is_fixed_candidate());
    EXPECT_EQ(fixed->name, "员工");
    EXPECT_EQ(fixed->get_total_score(), 34);
    EXPECT_EQ(fixed->salary, 187);  // 34 x 5 x 1.1 = 187.00000000000003
    const Dictionary saved = fixed->to_dict();
    EXPECT_EQ(saved.get("candidate_type"), Variant(int64_t(1)));
    EXPECT_EQ(saved.get("avatar_path"), Variant(""));
    EXPECT_EQ(RecruitmentPeople::from_dict(saved)->to_dict(), saved);
    // No salary is stored here, so it is worked out from the stats: (20 + 2 x 5) x 5 = 150 at the
    // default talent of 1.0.
    Ref<RecruitmentPeople> bare = RecruitmentPeople::from_dict(Dictionary{{"work", 5}});
    EXPECT_EQ(bare->candidate_type, RecruitmentPeople::RANDOM);
    EXPECT_EQ(bare->talent, 1.0);
    EXPECT_EQ(bare->salary, 150);
    // Nil, a number and a path with no file behind it all end in a null texture instead of a
    // failure.
    EXPECT_TRUE(RecruitmentPeople::load_avatar(Variant()).is_null());
    EXPECT_TRUE(RecruitmentPeople::load_avatar(Variant(3)).is_null());
    EXPECT_TRUE(RecruitmentPeople::load_avatar("resource/nowhere/face").is_null());
}

}  // namespace
