/*
 * Holds one list of named generators and runs those whose names fit the batch rule. The list is
 * built on first use from the item and recipe kinds plus two fixed entries; discover filters and
 * sorts it, and run calls the chosen ones in turn while counting results. A failed generator does
 * not stop the rest, but it makes the whole run, and so the exit code, a failure.
 */
#include "tools/batch_runner.h"

#include <algorithm>
#include <chrono>

#include "engine/core/paths.h"
#include "engine/core/print.h"
#include "game/simulation/services/logger.h"
#include "tools/gen_items.h"
#include "tools/gen_recipes.h"
#include "tools/house_bundles.h"
#include "tools/subcommands.h"

namespace {

bool ends_with(const String& text, const String& end) {
    // The length test comes first because the subtraction would wrap around for a text shorter
    // than the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

String rule() {
    String line;
    // The character takes several bytes in UTF-8, so it is appended as a string and not as a
    // repeated char.
    for (int i = 0; i < 50; ++i) line += "─";
    return line;
}

bool configure_house_bundles() {
    Dictionary bundles;
    if (!HouseBundles::read(bundles)) return false;
    int64_t successes = 0, failures = 0;
    HouseBundles::configure(bundles, successes, failures);
    return failures == 0;
}

}  // namespace

const std::vector<BatchRunner::Generator>& BatchRunner::registered() {
    // Built once and kept for the whole process. The lambdas hold references to the kinds, which
    // therefore have to live as long as this list.
    static const std::vector<Generator> generators = [] {
        std::vector<Generator> list;
        for (const ItemGeneratorKind& k : ItemGenerator::KINDS())
            list.push_back({k.script, [&k] { return ItemGenerator::run(k); }});
        for (const RecipeGeneratorKind& k : RecipeGenerator::KINDS())
            list.push_back({k.script, [&k] { return RecipeGenerator::run(k); }});
        list.push_back({"configure_house_bundles", &configure_house_bundles});
        // registered() is called when the entry runs, not while the list is still being built.
        // Neither this name nor the one above begins with "create_", so discover leaves both out
        // and the batch cannot start itself again.
        list.push_back({EXCLUDE_SCRIPT, [] { return run(registered()); }});
        return list;
    }();
    return generators;
}

// The pointers lead into the list passed in, which must outlive the result and stay unchanged.
// Searching backwards from position 0 tests the start of the name alone.
std::vector<const BatchRunner::Generator*> BatchRunner::discover(const std::vector<Generator>& generators) {
    std::vector<const Generator*> found;
    for (const Generator& g : generators)
        if (g.name.rfind(SCRIPT_PREFIX, 0) == 0 && ends_with(g.name, SCRIPT_SUFFIX) && g.name != EXCLUDE_SCRIPT)
            found.push_back(&g);
    // Texts are UTF-8, so comparing bytes compares code points.
    std::sort(found.begin(), found.end(), [](const Generator* a, const Generator* b) { return a->name < b->name; });
    return found;
}

bool BatchRunner::run(const std::vector<Generator>& generators) {
    const auto start = std::chrono::steady_clock::now();
    print_line("");
    print_line("🚀 ============================================");
    print_line("🚀 批量资源生成器 - 开始执行");
    print_line("🚀 ============================================");
    print_line("");
    const std::vector<const Generator*> found = discover(generators);
    // Finding nothing counts as a failure, so a broken name rule cannot pass for a good run.
    if (found.empty()) {
        Logger::error("❌ 未找到任何资源生成脚本！");
        return false;
    }
    const int64_t n = int64_t(found.size());
    print_fmt("📂 发现 %d 个资源生成脚本：", n);
    for (int64_t i = 0; i < n; ++i) print_fmt("   [%d] %s", i + 1, found[size_t(i)]->name);
    print_line("");
    int64_t successes = 0, failures = 0;
    for (int64_t i = 1; i <= n; ++i) {
        const Generator& g = *found[size_t(i - 1)];
        print_line(rule());
        print_fmt("⏳ [%d/%d] 正在执行: %s", i, n, g.name);
        print_line(rule());
        // Stays false when there is no function to call; calling an empty std::function would
        // throw.
        bool ran = false;
        if (!g.run)
            Logger::error("   ❌ 无法加载脚本: %s", g.name);
        else
            ran = g.run();
        if (ran) {
            ++successes;
            print_fmt("✅ [%d/%d] %s 执行完成", i, n, g.name);
        } else {
            ++failures;
            print_fmt("❌ [%d/%d] %s 执行失败", i, n, g.name);
        }
        print_line("");
    }
    // Whole milliseconds are counted first, so 1234 ms becomes 1.234 and is printed as 1.23.
    const double seconds =
        double(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count()) /
        1000.0;
    print_line("");
    print_line("🎉 ============================================");
    print_line("🎉 批量资源生成 - 执行完成");
    print_line("🎉 ============================================");
    print_line("");
    print_line("📊 执行统计：");
    print_fmt("   • 总脚本数: %d", n);
    print_fmt("   • 成功执行: %d", successes);
    print_fmt("   • 执行失败: %d", failures);
    print_fmt("   • 总耗时:   %.2f 秒", seconds);
    print_line("");
    if (failures == 0)
        print_line("✅ 所有脚本执行成功！");
    else
        print_fmt("\u26a0\ufe0f 有 %d 个脚本执行失败，请查看上方日志", failures);
    print_line("");
    return failures == 0;
}

int run_gen_all(const SubcommandArgs& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--content" && i + 1 < args.size()) {
            // Has to happen before the generators run. A --content without a folder after it falls
            // through to the usage error.
            Paths::set_content_root(args[++i]);
        } else {
            Logger::error("usage: contenttool gen-all [--content DIR]; unknown argument '%s'", args[i]);
            return 2;
        }
    }
    return BatchRunner::run(BatchRunner::registered()) ? 0 : 1;
}
