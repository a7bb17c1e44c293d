/*
 * Runs the two crafting printout scenes on the real singletons and checks the lines they write.
 * Each test calls start with a content root, either the fixture recipes or a folder that does not
 * exist, then run puts the scene into the tree and steps it by frames. The printed Chinese lines
 * are the result, so they are compared word for word. TearDown gives back the process-wide paths
 * and the resource cache, which other tests share.
 */
#include "game/devtools/crafting_diagnostics.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "engine/core/paths.h"
#include "engine/core/print.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_tree.h"
#include "game/items/crafting/crafting_manager.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/simulation_autoloads.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;

// The live singletons on a chosen content root, in a fresh user folder.
class CraftingScenes : public ::testing::Test {
protected:
    // The order counts: the old paths are saved before they are replaced, and the cache is emptied
    // before the autoloads are made, so the singletons read from the new root and not from records
    // loaded earlier.
    void start(const String& content_root) {
        saved_root_ = Paths::content_root();
        saved_user_ = Paths::user_dir();
        user_ = std::filesystem::path(LIFESIM_BINARY_DIR) / "crafting_scenes_user";
        // Files from an earlier run would spoil the count in user_files, so the folder starts
        // empty.
        std::filesystem::remove_all(user_);
        std::filesystem::create_directories(user_);
        Paths::set_user_dir(user_.string());
        Paths::set_content_root(content_root);
        ResourceLoader::clear_cache();
        tree_ = new SceneTree();
        register_simulation_autoloads(tree_);
    }
    void TearDown() override {
        if (tree_) {
            // Pending writes finish while the saving manager and the test's user folder are still
            // in place; the old paths return only after the tree is gone.
            if (SavingManager* saving = SavingManager::get()) saving->flush_pending_writes();
            delete tree_;
        }
        Paths::set_content_root(saved_root_);
        Paths::set_user_dir(saved_user_);
        ResourceLoader::clear_cache();
    }
    // Hands the scene to the tree and runs whole frames, dropping any fraction: 0.5 s gives 30
    // steps.
    void run(DiagnosticReport* scene, double secs) {
        tree_->change_scene_to_node(scene);
        for (int i = 0; i < int(secs / FRAME); ++i) tree_->step(FRAME);
    }
    // Counts regular files at any depth whose name contains "save"; other files in the user folder
    // are ignored.
    size_t user_files() const {
        size_t n = 0;
        for (const auto& e : std::filesystem::recursive_directory_iterator(user_))
            if (e.is_regular_file() && e.path().filename().string().find("save") != std::string::npos) ++n;
        return n;
    }

    SceneTree* tree_ = nullptr;
    std::filesystem::path user_;
    String saved_root_, saved_user_;
};

// Picks the lines with a result mark, in order. The plain ✓ is not among the marks, so the
// integration scene's successes do not show up here and are looked for by full text.
std::vector<String> marked(const std::vector<String>& lines) {
    std::vector<String> out;
    for (const String& l : lines)
        if (l.find("✅") != String::npos || l.find("❌") != String::npos || l.find("✗") != String::npos)
            out.push_back(l);
    return out;
}

}  // namespace

TEST_F(CraftingScenes, QuickExamplePassesEveryCaseOnItsFixtureRoot) {
    start(LIFESIM_FIXTURES_DIR "/crafting_quick");
    auto* scene = new CraftingQuickTest();
    run(scene, 0.1);
    EXPECT_EQ(marked(scene->lines()), (std::vector<String>{
                                          "✅ 制作成功",
                                          "✅ 材料扣除正确",
                                          "✅ 产出数量正确",
                                          "✅ 熟练度增加正确",
                                          "✅ 材料不足时正确失败",
                                          "✅ 材料未被扣除",
                                          "✅ 熟练度升级正确（生手→熟练）",
                                          "✅ 制作成功",
                                          "✅ 产出正确",
                                          "✅ 非食物类正确不触发熟练度",
                                      }));
    const auto& l = scene->lines();
    // One craft uses 1 pork and 2 sugar, hence 5→4 and 20→18.
    EXPECT_NE(std::find(l.begin(), l.end(), "[验证] 材料扣除 - 五花肉:5→4, 糖:20→18"), l.end());
    EXPECT_NE(std::find(l.begin(), l.end(), "第8次 - 经验:8"), l.end());
    // Leaving the world prints the legend.
    std::vector<String> printed;
    // The sink must be in place before the scene changes, because the legend is printed as the
    // scene leaves. From here on the scene's own lines are not read again.
    const int sink = add_print_sink([&printed](PrintChannel, const String& t) { printed.push_back(t); });
    tree_->change_scene_to_node(new Node());
    tree_->step(FRAME);
    remove_print_sink(sink);
    EXPECT_NE(std::find(printed.begin(), printed.end(), "========== 测试总结 =========="), printed.end());
    // Crafting on the live singletons must leave no save behind.
    EXPECT_EQ(user_files(), 0u);
}

TEST_F(CraftingScenes, QuickExampleNamesEveryMissingRecord) {
    // The folder does not exist, so each record lookup fails and the scene has to report that
    // instead of stopping.
    start(LIFESIM_BINARY_DIR "/no_such_content");
    auto* scene = new CraftingQuickTest();
    run(scene, 0.1);
    const std::vector<String> m = marked(scene->lines());
    EXPECT_EQ(m.size(), 12u);
    EXPECT_EQ(m.front(), "✗ 缺少配方记录: recipe_braised_pork");
    // The closing line still comes last, so the missing records did not cut the run short.
    EXPECT_EQ(scene->lines().back(), "========== 测试完成 ==========");
}

TEST_F(CraftingScenes, IntegrationPrintoutOnAnEmptyRecipeFolder) {
    start(LIFESIM_BINARY_DIR "/no_such_content");
    auto* scene = new CraftingIntegrationTest();
    run(scene, 0.5);
    EXPECT_TRUE(scene->lines().empty());  // it waits a second first
    // Sixty more frames bring the total to 90, or 1.5 s, well past the one second of waiting.
    for (int i = 0; i < 60; ++i) tree_->step(FRAME);
    // Every section reports its own lack of recipes, so the same line rightly appears three times.
    EXPECT_EQ(marked(scene->lines()), (std::vector<String>{
                                          "  ✗ 未加载到配方",
                                          "  ✗ 无配方可测试",
                                          "  ✗ 无食品配方可测试",
                                          "  ✗ 无配方可测试",
                                          "  ✗ 无配方可测试",
                                      }));
    // The closing line is the last but one; one more line follows it.
    EXPECT_EQ(scene->lines()[scene->lines().size() - 2], "=== 测试完成 ===");
}

TEST_F(CraftingScenes, IntegrationPrintoutCraftsAndCountsTheSignal) {
    start(LIFESIM_FIXTURES_DIR "/crafting_quick");
    auto* scene = new CraftingIntegrationTest();
    // Long enough for the one second wait and the run after it.
    run(scene, 1.5);
    const auto& l = scene->lines();
    auto has = [&l](const String& s) { return std::find(l.begin(), l.end(), s) != l.end(); };
    // The fixture holds three recipes, two of them food, which matches the food count below.
    EXPECT_TRUE(has("  - 已加载配方数量: 3"));
    EXPECT_TRUE(has("  ✓ 配方加载成功"));
    EXPECT_TRUE(has("  - 食品配方数量: 2"));
    EXPECT_TRUE(has("  - 配方数据验证: 通过"));
    EXPECT_TRUE(has("  - 制作8次后等级: 2 (熟练)"));
    // No materials are held: the craft is refused before any signal.
    EXPECT_TRUE(has("  - 制作结果: 失败"));
    EXPECT_TRUE(has("  - 接收到的信号数量: 0"));
    EXPECT_EQ(user_files(), 0u);
}
