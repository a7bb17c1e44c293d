/*
 * Prints two checks of the crafting system, both run against the game's shared managers. The quick
 * test runs in one go when its node is ready: it confirms that its records exist, clears the
 * crafting state and plays four cases, each judged by comparing stock and experience with fixed
 * numbers. The integration test is a coroutine that waits a second and then reports on whatever
 * recipes are loaded. Both use the small helpers below, which turn a missing manager into zero,
 * false or a null reference. Stock and proficiency live in the managers, so the order of clearing,
 * adding and crafting decides what the checks read.
 */
#include "game/devtools/crafting_diagnostics.h"

#include "engine/scene/scene_registry.h"
#include "game/items/crafting/crafting_manager.h"
#include "game/items/item_manager.h"
#include "game/simulation/services/signal_manager.h"

REGISTER_CLASS(CraftingQuickTest);
REGISTER_CLASS(CraftingIntegrationTest);

REGISTER_SCENE(CraftingQuickTest::SCENE_PATH, false, [] { return static_cast<Node*>(new CraftingQuickTest()); });
REGISTER_SCENE(CraftingIntegrationTest::SCENE_PATH, false,
               [] { return static_cast<Node*>(new CraftingIntegrationTest()); });

namespace {

// Ids used by the quick test's cases. records_present lists them again, so an id added for a new
// case belongs there too.
constexpr const char* BRAISED_PORK = "recipe_braised_pork";
constexpr const char* PORK_BELLY = "ingredient_pork_belly";
constexpr const char* SUGAR = "ingredient_sugar";
constexpr const char* BRAISED_PORK_OUT = "food_braised_pork";
constexpr const char* BRAISED_PORK_POOR = "food_braised_pork_poor";
constexpr const char* BRAISED_PORK_DELICIOUS = "food_braised_pork_delicious";
constexpr const char* APPLE_PIE = "recipe_apple_pie";
constexpr const char* APPLE = "item_008";
constexpr const char* SIMPLE_TOOL = "recipe_simple_tool";
constexpr const char* WOODEN_TABLE = "item_006";
constexpr const char* GOLD_COIN = "item_005";
constexpr const char* TOOL = "item_004";

// Used for materials. Crafted goods go through count_any, because their slots can carry custom
// properties such as quality.
int64_t count(const char* id) {
    ItemManager* items = ItemManager::get();
    return items ? items->get_item_count(id) : 0;
}

// Units of an item whatever their custom properties, and the quality of the first slot of it.
int64_t count_any(const char* id, int64_t* quality = nullptr) {
    int64_t n = 0;
    if (ItemManager* items = ItemManager::get())
        for (const Ref<ItemSlot>& slot : items->item_slots) {
            if (slot->item_id != id) continue;
            // Read only while nothing has been counted, so later slots don't overwrite it: slots
            // of 2 and 3 units give 5 and the quality of the first. A slot without the property
            // gives -1; with no matching slot the caller's value stays.
            if (quality && n == 0) *quality = slot->custom_properties.get("quality", int64_t(-1)).to_int();
            n += slot->quantity;
        }
    return n;
}

void add(const char* id, int64_t quantity) {
    if (ItemManager* items = ItemManager::get()) items->add_item(id, quantity);
}

// Crafts a single batch. False covers both a refused craft and a missing manager.
bool craft(const char* recipe_id) {
    CraftingManager* crafting = CraftingManager::get();
    return crafting && crafting->start_crafting(recipe_id, 1).is_valid();
}

void unlock(const char* recipe_id) {
    if (CraftingManager* crafting = CraftingManager::get()) crafting->unlock_recipe(recipe_id);
}

Ref<ProficiencyData> proficiency_of(const String& recipe_id) {
    CraftingManager* crafting = CraftingManager::get();
    return crafting ? crafting->get_proficiency(recipe_id) : Ref<ProficiencyData>();
}

// The experience shown in the log is the record's crafting count, and 0 where there is no record.
int64_t experience(const char* recipe_id) {
    Ref<ProficiencyData> p = proficiency_of(recipe_id);
    return p.is_valid() ? p->crafting_count : 0;
}

// Without a record the level counts as novice, so the caller always has a name to print or
// compare.
String level_name(const char* recipe_id) {
    Ref<ProficiencyData> p = proficiency_of(recipe_id);
    return CraftingEnums::get_proficiency_name(p.is_valid() ? p->proficiency_level : int64_t(CraftingEnums::NOVICE));
}

void empty_inventory() {
    if (ItemManager* items = ItemManager::get()) items->reset_inventory();
}

// Clears proficiency only; unlocked recipes and the crafting history stay, unlike in
// CraftingQuickTest::reset.
void empty_proficiency() {
    if (CraftingManager* crafting = CraftingManager::get()) crafting->_proficiency->reset_all();
}

}  // namespace

// --- The quick example ---

void CraftingQuickTest::_ready() { run(); }

void CraftingQuickTest::_exit_tree() {
    line("");
    line("========== 测试总结 ==========");
    line("请查看上方日志确认所有测试项目");
    line("✅ 表示测试通过");
    line("❌ 表示测试失败");
    // The base class comes last, so the summary lines are already in the report when it does its
    // own work on exit.
    DiagnosticReport::_exit_tree();
}

// Goes on after a missing record, so one run lists them all. Without a crafting manager, all three
// recipes are reported as missing.
bool CraftingQuickTest::records_present() {
    CraftingManager* crafting = CraftingManager::get();
    ItemManager* items = ItemManager::get();
    bool ok = crafting && items;
    for (const char* id : {BRAISED_PORK, APPLE_PIE, SIMPLE_TOOL})
        if (!crafting || !crafting->has_recipe(id)) {
            line(format("✗ 缺少配方记录: %s", String(id)));
            ok = false;
        }
    for (const char* id : {PORK_BELLY, SUGAR, BRAISED_PORK_OUT, BRAISED_PORK_POOR, BRAISED_PORK_DELICIOUS, APPLE,
                           WOODEN_TABLE, GOLD_COIN, TOOL})
        if (!items || items->get_item_ref(id).is_null()) {
            line(format("✗ 缺少物品记录: %s", String(id)));
            ok = false;
        }
    return ok;
}

void CraftingQuickTest::run() {
    line("========== 制作系统快速测试开始 ==========");
    // With a record missing, the cases would fail for reasons unrelated to crafting, so they are
    // skipped as a whole, reset included. The closing line is printed either way.
    if (records_present()) {
        reset();
        basic_case();
        missing_material_case();
        proficiency_case();
        non_food_case();
    }
    line("========== 测试完成 ==========");
}

// Must run before basic_case, which clears nothing itself: its checks for one dish and one point
// of experience hold only from an empty start.
void CraftingQuickTest::reset() {
    line("");
    line("[设置] 清理测试环境...");
    empty_inventory();
    if (CraftingManager* crafting = CraftingManager::get()) {
        crafting->_proficiency->reset_all();
        crafting->_crafting_history = Dictionary();
        // No recipe stays unlocked, which is why each case unlocks its own before crafting.
        crafting->unlocked_recipes = Array();
    }
    line("[设置] 环境清理完成");
}

void CraftingQuickTest::basic_case() {
    line("");
    line("========== 测试1：基础制作功能 ==========");
    add(PORK_BELLY, 5);
    add(SUGAR, 20);
    line("[准备] 添加材料: 五花肉x5, 糖x20");
    unlock(BRAISED_PORK);
    line("[准备] 解锁配方: 红烧肉");
    // Taken after adding and before crafting, so the check below compares differences and not
    // absolute stock.
    const int64_t pork = count(PORK_BELLY), sugar = count(SUGAR);
    line(format("[状态] 初始库存 - 五花肉:%d, 糖:%d", pork, sugar));
    line("[执行] 开始制作红烧肉...");
    if (!craft(BRAISED_PORK)) {
        line("❌ 制作失败");
        return;
    }
    line("✅ 制作成功");
    const int64_t pork_after = count(PORK_BELLY), sugar_after = count(SUGAR);
    line(format("[验证] 材料扣除 - 五花肉:%d→%d, 糖:%d→%d", pork, pork_after, sugar, sugar_after));
    // One batch must use 1 pork belly and 2 sugar: 5 becomes 4 and 20 becomes 18.
    line(pork - pork_after == 1 && sugar - sugar_after == 2 ? "✅ 材料扣除正确" : "❌ 材料扣除错误");
    // A dish is one output whose slot carries its quality; the two quality outputs are counted
    // too, so a stray one shows as a wrong count.
    int64_t quality = -1;
    // Only the plain dish reports its quality. One plain dish gives 1 + 0 + 0 = 1; a stray poor
    // one beside it would give 2 and fail the check.
    const int64_t made =
        count_any(BRAISED_PORK_OUT, &quality) + count_any(BRAISED_PORK_POOR) + count_any(BRAISED_PORK_DELICIOUS);
    line(format("[验证] 产出数量: %d", made));
    if (made == 1) {
        line("✅ 产出数量正确");
        // Any value other than poor or delicious prints as ordinary, including the -1 of a slot
        // without a quality.
        line(quality == CraftingEnums::POOR        ? "品质: 糟糕"
             : quality == CraftingEnums::DELICIOUS ? "品质: 美味"
                                                   : "品质: 普通");
    } else {
        line("❌ 产出数量错误");
    }
    const int64_t xp = experience(BRAISED_PORK);
    line(format("[验证] 熟练度经验: %d", xp));
    // Exactly 1, because reset cleared the count and this case crafts once.
    line(xp == 1 ? "✅ 熟练度增加正确" : "❌ 熟练度增加错误");
}

void CraftingQuickTest::missing_material_case() {
    line("");
    line("========== 测试2：材料不足 ==========");
    // Removes what the first case left over; the remaining pork and sugar would be enough for
    // another dish.
    empty_inventory();
    // Short on both counts: one sugar where a batch takes two, and no pork belly at all.
    add(SUGAR, 1);
    line("[准备] 只添加糖x1（不足）");
    unlock(BRAISED_PORK);
    line("[执行] 尝试制作红烧肉...");
    if (craft(BRAISED_PORK)) {
        line("❌ 材料不足应该失败但却成功了");
        return;
    }
    line("✅ 材料不足时正确失败");
    // A refused craft must take nothing, not even the material that was there.
    line(count(SUGAR) == 1 ? "✅ 材料未被扣除" : "❌ 材料被错误扣除");
}

void CraftingQuickTest::proficiency_case() {
    line("");
    line("========== 测试3：熟练度系统 ==========");
    empty_inventory();
    // The level check at the end needs a count that starts at zero.
    empty_proficiency();
    // Enough for eight batches of up to three apples (24 of 30) and two sugar (16 of 20), so stock
    // does not run out at such amounts.
    add(APPLE, 30);
    add(SUGAR, 20);
    line("[准备] 添加材料: 苹果x30, 糖x20");
    unlock(APPLE_PIE);
    line("[准备] 解锁配方: 苹果派");
    line(format("[状态] 初始熟练度等级: %s", level_name(APPLE_PIE)));
    line("[执行] 连续制作8次苹果派...");
    // A failed craft prints no line, so a gap in the numbering shows which attempt did not go
    // through.
    for (int64_t i = 1; i <= 8; ++i)
        if (craft(APPLE_PIE)) line(format("第%d次 - 经验:%d", i, experience(APPLE_PIE)));
    const String final_level = level_name(APPLE_PIE);
    line(format("[验证] 最终熟练度等级: %s", final_level));
    // Compares the displayed names, not the level numbers. The level must be exactly skilled after
    // the eight attempts; staying below or going past it both fail.
    line(final_level == CraftingEnums::get_proficiency_name(CraftingEnums::SKILLED) ? "✅ 熟练度升级正确（生手→熟练）"
                                                                                     : "❌ 熟练度升级错误");
}

void CraftingQuickTest::non_food_case() {
    line("");
    line("========== 测试4：非食物类制作 ==========");
    // Empties the stock so that the tool count below starts at zero and shows this craft's output
    // alone.
    empty_inventory();
    empty_proficiency();
    add(WOODEN_TABLE, 1);
    add(GOLD_COIN, 100);
    line("[准备] 添加材料: 木制桌子x1, 金币x100");
    unlock(SIMPLE_TOOL);
    line("[准备] 解锁配方: 简易工具");
    line("[执行] 制作简易工具...");
    line(craft(SIMPLE_TOOL) ? "✅ 制作成功" : "❌ 制作失败");
    const int64_t tools = count_any(TOOL);
    line(format("[验证] 产出工具数量: %d", tools));
    line(tools == 1 ? "✅ 产出正确" : "❌ 产出错误");
    const int64_t xp = experience(SIMPLE_TOOL);
    line(format("[验证] 熟练度经验: %d", xp));
    // Proficiency was cleared above, so any count here must come from this craft. A recipe that is
    // not food is expected to leave it at 0.
    line(xp == 0 ? "✅ 非食物类正确不触发熟练度" : "❌ 非食物类错误触发了熟练度");
}

// --- The integration printout ---

void CraftingIntegrationTest::_ready() { start_task(this, run()); }

Task CraftingIntegrationTest::run() {
    // The sections start a second after the node is ready, not inside _ready as in the quick test.
    co_await seconds(1.0);
    line("");
    line("=== 制作系统集成测试 ===");
    line("");
    recipe_loading();
    line("");
    recipe_validation();
    line("");
    proficiency();
    line("");
    crafting();
    line("");
    // Awaited, because this section pauses before it prints its count; otherwise the closing lines
    // would come first.
    co_await signals();
    line("");
    line("");
    line("=== 测试完成 ===");
    line("");
}

namespace {
// Gives an empty list when there is no manager. A non-empty result therefore also proves that the
// manager exists, which the sections below rely on.
std::vector<Ref<CraftingRecipe>> all_recipes() {
    CraftingManager* crafting = CraftingManager::get();
    return crafting ? crafting->get_all_recipes() : std::vector<Ref<CraftingRecipe>>();
}
std::vector<Ref<CraftingRecipe>> food_recipes() {
    CraftingManager* crafting = CraftingManager::get();
    return crafting ? crafting->get_recipes_by_type(CraftingEnums::FOOD) : std::vector<Ref<CraftingRecipe>>();
}
}  // namespace

void CraftingIntegrationTest::recipe_loading() {
    line("【测试1】配方加载测试");
    const auto recipes = all_recipes();
    line(format("  - 已加载配方数量: %d", int64_t(recipes.size())));
    if (!recipes.empty()) {
        line(format("  - 第一个配方: %s (类型: %s)", recipes[0]->display_name(),
                    CraftingEnums::get_craft_type_name(recipes[0]->craft_type)));
        line("  ✓ 配方加载成功");
    } else {
        line("  ✗ 未加载到配方");
    }
    // Printed even when nothing was loaded, in which case the count is 0.
    line(format("  - 食品配方数量: %d", int64_t(food_recipes().size())));
}

void CraftingIntegrationTest::recipe_validation() {
    line("【测试2】配方验证测试");
    const auto recipes = all_recipes();
    if (recipes.empty()) {
        line("  ✗ 无配方可测试");
        return;
    }
    line(format("  - 测试配方: %s", recipes[0]->display_name()));
    const Dictionary result = recipes[0]->validate();
    // A result without a "success" entry counts as failed, and missing error or warning lists
    // print nothing.
    line(format("  - 配方数据验证: %s", String(result.get("success", false).to_bool() ? "通过" : "失败")));
    for (const Variant& e : result.get("errors", Array()).as_array()) line("  - 错误: " + e.to_string());
    for (const Variant& w : result.get("warnings", Array()).as_array()) line("  - 警告: " + w.to_string());
}

void CraftingIntegrationTest::proficiency() {
    line("【测试3】熟练度系统测试");
    const auto foods = food_recipes();
    if (foods.empty()) {
        line("  ✗ 无食品配方可测试");
        return;
    }
    // A reference into foods, valid as long as that local list is.
    const Ref<CraftingRecipe>& recipe = foods[0];
    line(format("  - 测试配方: %s", recipe->display_name()));
    Ref<ProficiencyData> p = proficiency_of(recipe->id);
    line(format("  - 初始熟练度等级: %d (%s)", p->proficiency_level,
                CraftingEnums::get_proficiency_name(p->proficiency_level)));
    line(format("  - 累计制作次数: %d", p->crafting_count));

    // A separate system takes the eight simulated crafts, so the game's own record, printed above,
    // is not changed by them.
    Ref<ProficiencySystem> system = Ref<ProficiencySystem>::make();
    line("  - 模拟制作8次...");
    for (int i = 0; i < 8; ++i) system->add_proficiency(recipe->id, 1);
    const int64_t level = system->get_proficiency(recipe->id)->proficiency_level;
    line(format("  - 制作8次后等级: %d (%s)", level, CraftingEnums::get_proficiency_name(level)));
    line("  - 测试品质判定(10次):");
    int64_t counts[3] = {0, 0, 0};
    for (int i = 0; i < 10; ++i) {
        const int64_t q = system->determine_quality(recipe->id);
        // The quality is used as an index, so values outside 0 to 2 are left out. The three counts
        // add up to 10 only if each draw was in range; 1, 7 and 2 would be such a result.
        if (q >= 0 && q <= 2) ++counts[q];
    }
    line(format("    糟糕: %d, 普通: %d, 美味: %d", counts[0], counts[1], counts[2]));
}

void CraftingIntegrationTest::crafting() {
    line("【测试4】制作执行测试");
    const auto recipes = all_recipes();
    if (recipes.empty()) {
        line("  ✗ 无配方可测试");
        return;
    }
    // Needs no null check: all_recipes returned entries, which it does only with a manager
    // present.
    CraftingManager* crafting = CraftingManager::get();
    line(format("  - 测试配方: %s", recipes[0]->display_name()));
    crafting->unlock_recipe(recipes[0]->id);
    line("  - 执行制作...");
    // No materials are added first, so the outcome depends on the current stock. It is printed as
    // a result and not judged.
    const bool ok = crafting->start_crafting(recipes[0]->id, 1).is_valid();
    line(format("  - 制作结果: %s", String(ok ? "成功" : "失败")));
}

Task CraftingIntegrationTest::signals() {
    line("【测试5】信号系统测试");
    if (SignalManager* bus = SignalManager::get()) {
        // Connected before the craft below, so a signal sent during that call is caught. The craft
        // of the previous section came earlier and is not counted.
        bus->connect(SignalManager::CRAFTING_COMPLETED, Callable(
                                                            [this](const Array&) {
                                                                ++signal_count;
                                                                line("  ✓ 接收到信号: crafting_completed");
                                                            },
                                                            this));
        bus->connect(SignalManager::CRAFTING_FAILED,
                     Callable(
                         [this](const Array& args) {
                             ++signal_count;
                             // The handler expects a dictionary as first argument and falls back
                             // to an empty name and "not consumed" where an entry is absent.
                             const Dictionary ctx = args.get(0).as_dict();
                             line(format("  ✓ 接收到信号: crafting_failed (%s: %s)",
                                         ctx.get("recipe_name", "").to_string(),
                                         String(ctx.get("material_consumed", false).to_bool() ? "材料已消耗"
                                                                                              : "材料未消耗")));
                         },
                         this));
    }
    const auto recipes = all_recipes();
    if (recipes.empty()) {
        line("  ✗ 无配方可测试");
        co_return;
    }
    CraftingManager* crafting = CraftingManager::get();
    crafting->unlock_recipe(recipes[0]->id);
    line("  - 尝试制作以触发信号...");
    // The return value is not needed: completion and failure both raise signal_count, so either
    // outcome shows that the signals arrive.
    crafting->start_crafting(recipes[0]->id, 1);
    // Leaves time for signals that arrive after the call has returned; the count is read only
    // then.
    co_await seconds(0.1);
    line(format("  - 接收到的信号数量: %d", signal_count));
}
