// The batch runner over generators of its own, and gen-all over the committed content.
#include <filesystem>
#include <gtest/gtest.h>

#include "engine/core/print.h"
#include "tools/batch_runner.h"

#include "tests/tools/contenttool_run.h"

namespace {

// The lines printed while fn runs.
String printed(const std::function<void()>& fn) {
    // The sink writes into this local, so it is removed before the function returns. The newline
    // after each text lets one expectation match several printed lines.
    String out;
    const int sink = add_print_sink([&](PrintChannel, const String& text) { out += text + "\n"; });
    fn();
    remove_print_sink(sink);
    return out;
}

}  // namespace

// Four of the eight names fit the rule, beginning with create_ and ending with _tres.
// create_clothes lacks the ending, make_food_tres the beginning, configure_house_bundles and
// batch_create_all both.
TEST(BatchRunner, RunsTheGeneratorsOfTheNameRuleInNameOrderAndCountsFailures) {
    std::vector<String> ran;
    const auto runs = [&ran](const char* name, bool result) {
        return BatchRunner::Generator{name, [&ran, name, result] {
                                          ran.push_back(name);
                                          return result;
                                      }};
    };
    const std::vector<BatchRunner::Generator> generators{
        runs("create_pet_tres", true),
        runs("create_food_tres", false),  // stopped on its own error: its table is missing
        {"create_item_tres", nullptr},     // cannot be run
        runs("configure_house_bundles", true),
        runs("create_clothes", true),
        runs("make_food_tres", true),
        runs("batch_create_all", true),
        runs("create_food_recipe_tres", true),
    };
    // Starts as true, so the check after the run holds only if run itself returned false.
    bool ok = true;
    const String out = printed([&] { ok = BatchRunner::run(generators); });
    EXPECT_FALSE(ok);
    // create_food_recipe_tres comes before create_food_tres because r sorts before t. A failure
    // does not end the batch, and the null entry has nothing to call, hence three names for four
    // generators.
    EXPECT_EQ(ran, (std::vector<String>{"create_food_recipe_tres", "create_food_tres", "create_pet_tres"}));
    EXPECT_NE(out.find("📂 发现 4 个资源生成脚本："), String::npos) << out;
    EXPECT_NE(out.find("   [1] create_food_recipe_tres\n   [2] create_food_tres\n   [3] create_item_tres\n"), String::npos);
    EXPECT_NE(out.find("❌ 无法加载脚本: create_item_tres"), String::npos);
    EXPECT_NE(out.find("❌ [2/4] create_food_tres 执行失败"), String::npos);
    EXPECT_NE(out.find("✅ [4/4] create_pet_tres 执行完成"), String::npos);
    // The null entry counts as a failure just like a false result: recipe and pet succeed, food
    // and item fail.
    EXPECT_NE(out.find("   • 成功执行: 2\n   • 执行失败: 2\n"), String::npos);
    EXPECT_NE(out.find("\u26a0\ufe0f 有 2 个脚本执行失败，请查看上方日志"), String::npos);
    EXPECT_EQ(out.find("✅ 所有脚本执行成功！"), String::npos);

    // create_pet lacks _tres, so no generator is left. An empty batch also returns false, and it
    // prints no 📊 line.
    const String none = printed([&] { ok = BatchRunner::run({runs("create_pet", true)}); });
    EXPECT_FALSE(ok);
    EXPECT_NE(none.find("❌ 未找到任何资源生成脚本！"), String::npos) << none;
    EXPECT_EQ(none.find("📊"), String::npos);
}

// gen-all runs the ten generators of contenttool, and the committed tables make the committed
// records without a warning.
TEST(BatchRunner, GenAllRegeneratesTheCommittedRecordsUnchanged) {
    namespace fs = std::filesystem;
    const String root = String(LIFESIM_BINARY_DIR) + "/test-gen-all";
    // A copy without an overwrite option fails on files that already exist, so the folder of an
    // earlier run goes first.
    fs::remove_all(root);
    fs::copy(LIFESIM_CONTENT_DIR, root, fs::copy_options::recursive);
    String out;
    ASSERT_EQ(run_contenttool("gen-all --content " + root, &out), 0) << out;
    EXPECT_NE(out.find("📂 发现 10 个资源生成脚本："), String::npos) << out;
    EXPECT_NE(out.find("[1] create_clothes_tres"), String::npos);
    EXPECT_NE(out.find("[10] create_pet_tres"), String::npos);
    EXPECT_NE(out.find("✅ 所有脚本执行成功！"), String::npos);
    EXPECT_EQ(out.find("WARN"), String::npos);
    EXPECT_EQ(out.find("configure_house_bundles"), String::npos);
    // The generators make their output folders; git keeps none of them empty.
    std::system(("find " + root + "/resource -type d -empty -delete").c_str());
    // diff -r ends with 0 only when both trees hold the same files with the same bytes.
    const int diff = std::system(("diff -r " + String(LIFESIM_CONTENT_DIR) + "/resource " + root + "/resource > /dev/null").c_str());
    EXPECT_EQ(diff, 0) << "regenerate with contenttool gen-all";

    fs::remove(root + "/scene/utils/jsons/items.json");
    // std::system returns a wait status, in which exit status 1 reads as 256 (1 << 8). One failure
    // in the summary means the tenth generator still ran after the ninth had failed.
    EXPECT_EQ(run_contenttool("gen-all --content " + root, &out), 256);
    EXPECT_NE(out.find("❌ [9/10] create_item_tres 执行失败"), String::npos) << out;
    EXPECT_NE(out.find("\u26a0\ufe0f 有 1 个脚本执行失败，请查看上方日志"), String::npos);
}
