// Checks the shipped courses lead somewhere: every course has quiz questions that exist, and
// every professional and special course grants a known achievement with an item that exists.
#include <filesystem>
#include <gtest/gtest.h>

#include "engine/core/paths.h"
#include "engine/scene/resource_loader.h"
#include "game/careers/course_data.h"
#include "game/simulation/utils/file_utils.h"

#include "tests/game/content/content_check.h"

namespace {

// Searches the whole items_data tree afresh on each call and compares file names only, so a record
// may lie in any subfolder. Id "x" is found by a file named exactly "x.json". The path comes
// straight from LIFESIM_CONTENT_DIR, so the answer does not depend on the content root the test
// sets.
bool item_record_exists(const String& id) {
    const std::filesystem::path items = std::filesystem::path(LIFESIM_CONTENT_DIR) / "resource/items_data";
    for (const auto& f : std::filesystem::recursive_directory_iterator(items))
        if (f.path().filename() == std::string(id) + ".json") return true;
    return false;
}

TEST(CourseContent, EveryCourseQuizzesAndTheAdvancedOnesRewardTheirCompletion) {
    const String saved = Paths::content_root();
    // Must come before the reads below, which name their files relative to the content root.
    Paths::set_content_root(LIFESIM_CONTENT_DIR);
    const Dictionary pool = FileUtils::read_json("resource/course/course_question_pool.json").as_dict();
    const Dictionary achievements = FileUtils::read_json("resource/achievement/init_achievement.json").as_dict();
    // An empty pool would give the loop nothing to do and let the test pass without checking a
    // course.
    ASSERT_FALSE(pool.empty());
    // Problems are gathered and reported together, so one bad course does not hide the next.
    std::vector<String> problems;
    for (const auto& [path, questions] : pool) {
        const String course_path = path.to_string();
        if (!questions.is_array() || questions.as_array().empty()) problems.push_back(course_path + ": no questions");
        for (const Variant& q : questions.as_array())
            if (!ResourceLoader::exists(q.to_string())) problems.push_back(course_path + ": " + q.to_string());
        Ref<CourseData> course = ResourceLoader::load_as<CourseData>(course_path);
        // Without a record there are no fields to read below, so the loop goes on to the next
        // course; its question problems are already noted.
        if (course.is_null()) {
            problems.push_back(course_path + ": no record");
            continue;
        }
        // Courses of this type are held only to the question and record checks above, not to an
        // achievement or a reward.
        if (course->type == "基础课程") continue;  // these lead to the professional courses
        if (!achievements.has(course->complete_achi))
            problems.push_back(course_path + ": achievement '" + course->complete_achi + "' unknown");
        if (!item_record_exists(course->complete_reward))
            problems.push_back(course_path + ": reward '" + course->complete_reward + "' is no item");
    }
    Paths::set_content_root(saved);
    EXPECT_TRUE(problems.empty()) << content_check::joined(problems);
}

}  // namespace
