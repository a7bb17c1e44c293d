/*
 * Exercises buff rules outside the game with a small handler whose clock is advanced by hand. The
 * handler stores buffs by id, runs the create, tick and remove modules of their data, and emits a
 * signal for each change. Recording modules count those calls, so a test can compare what ran with
 * what it expected. One runner checks lifecycle, stacking and callbacks and prints a pass total;
 * the other takes a single buff through the same steps and prints the raw numbers without judging
 * them.
 */
#include "game/devtools/buff_diagnostics.h"

#include <algorithm>
#include <chrono>

#include "engine/scene/scene_registry.h"
#include "game/items/buff_modules/unified_effect_module.h"

REGISTER_CLASS(TestBuffHandler);
REGISTER_CLASS(MockBuffModule);
REGISTER_CLASS(RecordingUnifiedModule);
REGISTER_CLASS(BuffTestRunner);
REGISTER_CLASS(BuffSingleTest);

REGISTER_SCENE(BuffTestRunner::SCENE_PATH, false, [] { return static_cast<Node*>(new BuffTestRunner()); });
REGISTER_SCENE(BuffSingleTest::SCENE_PATH, false, [] { return static_cast<Node*>(new BuffSingleTest()); });

namespace {
// Modules on a buff are optional, so a missing one is simply skipped.
void call_apply(const Ref<BaseBuffModule>& module, BuffInfo* info) {
    if (module.is_valid()) module->apply(info);
}
}  // namespace

// --- TestBuffHandler ---

TestBuffHandler::TestBuffHandler() : buff_db(Ref<BuffDB>::make()) {}

// The id decides between a new entry and an update. For a known id the passed info is not stored;
// its effect goes to the stored one. Both info and its buff_data must be set.
void TestBuffHandler::add_buff(const Ref<BuffInfo>& info) {
    Ref<BuffInfo> found = find_buff(info->get_id());
    if (found.is_null()) {
        info->duration_timer = info->buff_data->duration;
        // Any value of 0 or less is due at once, so the first time pass already ticks the buff.
        info->tick_timer = -1.0;
        // Runs before the buff joins the list, so a lookup from inside the module does not find it
        // yet.
        call_apply(info->buff_data->on_create, info.ptr());
        buff_list.push_back(info);
        _insertion_sort(buff_list);
        emit("buff_added", info);
        return;
    }
    const Ref<BuffData>& fd = found->buff_data;
    // Below the limit a repeat adds a stack and runs on_create again on the stored buff. Add
    // lengthens the timer, Replace restarts it, and other modes such as Keep leave it alone.
    if (found->cur_stack < fd->max_stack) {
        found->cur_stack += 1;
        if (fd->buff_update_time == BuffDesign::Add)
            found->duration_timer += fd->duration;
        else if (fd->buff_update_time == BuffDesign::Replace)
            found->duration_timer = fd->duration;
        if (info->buff_data->on_create.is_valid()) call_apply(fd->on_create, found.ptr());
    } else {
        // At the stack limit the timer restarts whatever the update mode is, and on_create does
        // not run.
        found->duration_timer = fd->duration;
    }
    emit("buff_updated", found);
}

void TestBuffHandler::remove_buff(const Ref<BuffInfo>& info) {
    const Ref<BuffData>& d = info->buff_data;
    // The info passed in should be a reference held outside buff_list, as it is by the callers
    // here: the erase shifts the list's elements, and info is read again for the signal.
    auto drop = [this, &info]() {
        auto it = std::find(buff_list.begin(), buff_list.end(), info);
        if (it != buff_list.end()) buff_list.erase(it);
        emit("buff_removed", info);
    };
    if (d->buff_remove_stack_update == BuffDesign::Reduce) {
        info->cur_stack -= 1;
        // Runs after the stack went down, so the module sees the stacks that remain. Outside
        // Reduce mode it sees the full stack count instead.
        call_apply(d->on_remove, info.ptr());
        if (info->cur_stack <= 0) {
            drop();
        } else {
            // Each remaining stack gets a full duration: three stacks of a 10 second buff last
            // about 30 seconds if nothing refreshes them.
            info->duration_timer = d->duration;
            emit("buff_updated", info);
        }
        return;
    }
    call_apply(d->on_remove, info.ptr());
    drop();
}

Ref<BuffInfo> TestBuffHandler::find_buff(const String& id) const {
    for (const auto& b : buff_list)
        if (b->get_id() == id) return b;
    return Ref<BuffInfo>();
}

void TestBuffHandler::clear_all() {
    // The loop walks a copy, so a module that changes buff_list cannot upset it. Each buff goes
    // whole, with one on_remove call, even in Reduce mode.
    const std::vector<Ref<BuffInfo>> snapshot = buff_list;
    for (const auto& b : snapshot) {
        if (b->buff_data.is_valid()) call_apply(b->buff_data->on_remove, b.ptr());
        emit("buff_removed", b);
    }
    buff_list.clear();
}

void TestBuffHandler::simulate_time(double total_delta, double step) {
    double remaining = total_delta;
    while (remaining > 0.0) {
        // The last slice is cut to what is left: 3.5 seconds in steps of 1.0 run as 1, 1, 1 and
        // 0.5. The step must be above 0, or the loop would not end.
        const double delta = std::min(step, remaining);
        _buff_tick_and_remove(delta);
        remaining -= delta;
    }
}

void TestBuffHandler::_buff_tick_and_remove(double delta) {
    std::vector<Ref<BuffInfo>> marked;
    // Ticks run over a copy and expired buffs are only marked, so neither modules nor removals
    // change the list being walked.
    const std::vector<Ref<BuffInfo>> snapshot = buff_list;
    for (const auto& b : snapshot) {
        const Ref<BuffData>& d = b->buff_data;
        if (d->on_tick.is_valid()) {
            // The pass that fires only reloads the timer; the countdown starts on the next one.
            // With a tick_time of 1.0 and steps of 0.5 the module runs on passes 1, 4 and 7.
            if (b->tick_timer <= 0.0) {
                d->on_tick->apply(b.ptr());
                b->tick_timer = d->tick_time;
            } else {
                b->tick_timer -= delta;
            }
        }
        // Comes after the tick, so a buff that expires in this pass still gets its tick. Forever
        // buffs tick but never count down.
        if (!d->is_forever) {
            b->duration_timer -= delta;
            if (b->duration_timer <= 0.0) marked.push_back(b);
        }
    }
    for (const auto& b : marked) remove_buff(b);
}

void TestBuffHandler::_insertion_sort(std::vector<Ref<BuffInfo>>& list) {
    for (size_t i = 1; i < list.size(); ++i) {
        Ref<BuffInfo> key = list[i];
        size_t j = i;
        // Sorts by falling priority. The strict comparison keeps equal priorities in order of
        // arrival: a new 3 added to 5, 3 goes last, while a new 4 goes between them.
        while (j > 0 && list[j - 1]->buff_data->priority < key->buff_data->priority) {
            list[j] = list[j - 1];
            --j;
        }
        list[j] = key;
    }
}

void TestBuffHandler::bind_members(ClassBinder& b) {
    b.method("add_buff", &TestBuffHandler::add_buff);
    b.method("remove_buff", &TestBuffHandler::remove_buff);
    b.method("find_buff", &TestBuffHandler::find_buff);
    b.method("clear_all", &TestBuffHandler::clear_all);
    b.signal("buff_added");
    b.signal("buff_removed");
    b.signal("buff_updated");
}

// --- MockBuffModule ---

Dictionary MockBuffModule::record(const char* type, BuffInfo* info) {
    // Shared start of both kinds of entry; the caller adds its own field and stores the result. A
    // null info is recorded with an empty id.
    ++call_count;
    // Keeps a reference, so a test can still read the buff after the handler has dropped it, until
    // reset.
    last_buff_info = Ref<BuffInfo>(info);
    Dictionary entry;
    entry["type"] = type;
    entry["buff_id"] = info ? info->get_id() : String();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    entry["timestamp"] = std::chrono::duration<double>(now).count();
    return entry;
}

void MockBuffModule::apply(BuffInfo* info) {
    Dictionary entry = record("apply", info);
    entry["stack"] = info ? info->cur_stack : int64_t(0);
    call_history.push_back(entry);
}

void MockBuffModule::apply_event(BuffInfo* info, Dictionary ctx) {
    Dictionary entry = record("apply_event", info);
    // A copy, so entries the caller later adds or replaces in its context do not alter the
    // history.
    entry["context"] = ctx.duplicate();
    call_history.push_back(entry);
}

void MockBuffModule::reset() {
    call_count = 0;
    last_buff_info = Ref<BuffInfo>();
    call_history.clear();
}

void MockBuffModule::bind_members(ClassBinder& b) {
    b.property("call_count", &MockBuffModule::call_count);
    b.method("reset", &MockBuffModule::reset);
}

RecordingUnifiedModule::RecordingUnifiedModule() : effect(Ref<UnifiedEffectModule>::make()) {}

void RecordingUnifiedModule::apply(BuffInfo* info) {
    // Recorded first, so the call counts even when no effect is set.
    MockBuffModule::apply(info);
    if (effect.is_valid()) effect->apply(info);
}

// --- The buff runner ---

Ref<BuffData> BuffTestRunner::make_buff_data(const String& id, double duration, bool is_forever, int64_t max_stack) {
    Ref<BuffData> d = Ref<BuffData>::make();
    d->id = id;
    d->buff_name = "Test Buff: " + id;
    d->duration = duration;
    d->is_forever = is_forever;
    d->max_stack = max_stack;
    // Defaults for the tests: a repeat restarts the timer and a removal drops the buff whole.
    // Cases that need another mode or a module change the returned data before adding it.
    d->buff_update_time = BuffDesign::Replace;
    d->buff_remove_stack_update = BuffDesign::Clear;
    return d;
}

// Infos made from the same data share it, and with it the id, which is how the stacking tests make
// repeats.
Ref<BuffInfo> BuffTestRunner::make_buff_info(const Ref<BuffData>& data) {
    Ref<BuffInfo> info = Ref<BuffInfo>::make();
    info->buff_data = data;
    info->cur_stack = 1;
    return info;
}

void BuffTestRunner::_ready() { run(); }

// A failed check does not stop the run; its message is kept for the list at the end.
void BuffTestRunner::check(bool ok, const String& message) {
    ++total_tests;
    if (ok) {
        ++passed_tests;
        line("  ✓ " + message);
    } else {
        failed_tests.push_back(message);
        line("  ✗ " + message);
    }
}

void BuffTestRunner::run() {
    line("");
    line("[BuffTest] ========== 开始 Buff 系统测试 ==========");
    line("");
    // The groups can run in any order, since each case starts with a new handler.
    lifecycle_tests();
    stacking_tests();
    callback_tests();
    line("");
    line("[BuffTest] ========== 测试完成 ==========");
    line(format("[BuffTest] 通过: %d/%d", passed_tests, total_tests));
    if (!failed_tests.empty()) {
        line("[BuffTest] 失败用例:");
        for (const Variant& m : failed_tests) line("  - " + m.to_string());
    } else {
        line("[BuffTest] 全部通过! ✓");
    }
}

void BuffTestRunner::lifecycle_tests() {
    line("[BuffTest] --- 生命周期测试 ---");
    {
        handler = Ref<TestBuffHandler>::make();
        handler->add_buff(make_buff_info(make_buff_data("test_add", 10.0)));
        check(handler->buff_list.size() == 1, "添加 Buff 后列表应有 1 个元素");
        check(handler->find_buff("test_add").is_valid(), "应能通过 ID 找到 Buff");
    }
    {
        handler = Ref<TestBuffHandler>::make();
        Ref<BuffInfo> info = make_buff_info(make_buff_data("test_remove", 10.0));
        handler->add_buff(info);
        handler->remove_buff(info);
        check(handler->buff_list.empty(), "移除后列表应为空");
        check(handler->find_buff("test_remove").is_null(), "移除后应找不到 Buff");
    }
    {
        handler = Ref<TestBuffHandler>::make();
        handler->add_buff(make_buff_info(make_buff_data("test_expiry", 5.0)));
        // Runs one second past the 5 second duration, so rounding in the summed steps cannot
        // decide the result.
        handler->simulate_time(6.0);
        check(handler->buff_list.empty(), "限时 Buff 应在时间到期后自动移除");
    }
    {
        handler = Ref<TestBuffHandler>::make();
        // The duration of 0 makes the flag matter: without it the first time pass would remove the
        // buff.
        handler->add_buff(make_buff_info(make_buff_data("test_forever", 0.0, true)));
        handler->simulate_time(1000.0);
        check(handler->buff_list.size() == 1, "永久 Buff 不应自动移除");
    }
}

void BuffTestRunner::stacking_tests() {
    line("[BuffTest] --- 堆叠机制测试 ---");
    {
        handler = Ref<TestBuffHandler>::make();
        Ref<BuffData> d = make_buff_data("test_stack", 10.0, false, 5);
        // The first add stores the buff with one stack, and the next two raise it to 3, below the
        // limit of 5.
        for (int i = 0; i < 3; ++i) handler->add_buff(make_buff_info(d));
        Ref<BuffInfo> found = handler->find_buff("test_stack");
        check(found.is_valid() && found->cur_stack == 3, "重复添加应增加堆叠数");
    }
    {
        handler = Ref<TestBuffHandler>::make();
        Ref<BuffData> d = make_buff_data("test_max_stack", 10.0, false, 3);
        // Adds 1 to 3 fill the stack; adds 4 and 5 only restart the timer.
        for (int i = 0; i < 5; ++i) handler->add_buff(make_buff_info(d));
        Ref<BuffInfo> found = handler->find_buff("test_max_stack");
        check(found.is_valid() && found->cur_stack == 3, "堆叠数不应超过 max_stack");
    }
    {
        handler = Ref<TestBuffHandler>::make();
        Ref<BuffData> d = make_buff_data("test_time_add", 10.0, false, 5);
        d->buff_update_time = BuffDesign::Add;
        handler->add_buff(make_buff_info(d));
        // This is the stored object rather than a copy, so the later reading sees the change: 10
        // at first, 20 after the second add.
        Ref<BuffInfo> found = handler->find_buff("test_time_add");
        const double first = found.is_valid() ? found->duration_timer : 0.0;
        handler->add_buff(make_buff_info(d));
        const double second = found.is_valid() ? found->duration_timer : 0.0;
        check(second > first, "Add 模式应增加持续时间");
    }
}

void BuffTestRunner::callback_tests() {
    line("[BuffTest] --- 回调点测试 ---");
    {
        handler = Ref<TestBuffHandler>::make();
        Ref<MockBuffModule> mock = Ref<MockBuffModule>::make();
        Ref<BuffData> d = make_buff_data("test_on_create", 10.0);
        d->on_create = mock;
        handler->add_buff(make_buff_info(d));
        check(mock->call_count == 1, "on_create 应在添加时调用 1 次");
    }
    {
        handler = Ref<TestBuffHandler>::make();
        Ref<MockBuffModule> mock = Ref<MockBuffModule>::make();
        Ref<BuffData> d = make_buff_data("test_on_remove", 10.0);
        d->on_remove = mock;
        // Kept in a variable because the removal looks for this same object in the list.
        Ref<BuffInfo> info = make_buff_info(d);
        handler->add_buff(info);
        handler->remove_buff(info);
        check(mock->call_count == 1, "on_remove 应在移除时调用 1 次");
    }
    {
        handler = Ref<TestBuffHandler>::make();
        Ref<MockBuffModule> mock = Ref<MockBuffModule>::make();
        Ref<BuffData> d = make_buff_data("test_on_tick", 10.0);
        d->on_tick = mock;
        d->tick_time = 1.0;
        handler->add_buff(make_buff_info(d));
        handler->simulate_time(3.5);
        // Only a lower bound: the first tick comes at once, and the exact number depends on the
        // step size.
        check(mock->call_count >= 3, "on_tick 应按 tick_time 周期调用");
    }
}

// --- The single-buff printout ---

BuffSingleTest::BuffSingleTest()
    : create_module(Ref<RecordingUnifiedModule>::make()),
      remove_module(Ref<RecordingUnifiedModule>::make()),
      tick_module(Ref<RecordingUnifiedModule>::make()) {
    buff_data = Ref<BuffData>::make();
    buff_data->id = BUFF_ID;
    buff_data->buff_name = "测试 刷新一次学校安排";
    buff_data->description = "这是一个测试用的 Buff";
    // Zero without the forever flag gives the shortest life: the first time pass ticks the buff
    // once and then removes it.
    buff_data->duration = 0.0;
    buff_data->is_forever = false;
    buff_data->max_stack = 1;
    buff_data->tick_time = 0.1;
    // Has no effect while max_stack is 1, since each repeat then takes the path for a full stack.
    buff_data->buff_update_time = BuffDesign::Keep;
    buff_data->buff_remove_stack_update = BuffDesign::Clear;
    buff_data->on_create = create_module;
    buff_data->on_remove = remove_module;
    buff_data->on_tick = tick_module;
}

Ref<BuffInfo> BuffSingleTest::new_info() const {
    Ref<BuffInfo> info = Ref<BuffInfo>::make();
    info->buff_data = buff_data;
    info->cur_stack = 1;
    return info;
}

void BuffSingleTest::reset_counts() {
    // Must come before the resets: clearing runs on_remove for buffs still listed, which would
    // otherwise show up in the next section's counts.
    handler->clear_all();
    create_module->reset();
    remove_module->reset();
    tick_module->reset();
}

void BuffSingleTest::_ready() { run(); }

void BuffSingleTest::run() {
    handler = Ref<TestBuffHandler>::make();
    line("");
    line("========== 单个 Buff 测试 ==========");
    line("");

    line("--- 测试: 基本添加和移除 ---");
    handler->clear_all();
    Ref<BuffInfo> info = new_info();
    handler->add_buff(info);
    line(format("添加后 buff_list 大小: %d", int64_t(handler->buff_list.size())));
    line(format("on_create 调用次数: %d", create_module->call_count));
    handler->remove_buff(info);
    line(format("移除后 buff_list 大小: %d", int64_t(handler->buff_list.size())));
    line(format("on_remove 调用次数: %d", remove_module->call_count));
    line("");

    line("--- 测试: 堆叠行为 ---");
    reset_counts();
    // With a limit of one stack, the four repeats leave both the stack and the on_create count at
    // 1.
    for (int i = 0; i < 5; ++i) handler->add_buff(new_info());
    Ref<BuffInfo> found = handler->find_buff(BUFF_ID);
    line(format("添加 5 次后堆叠数: %d (max_stack=%d)", found.is_valid() ? found->cur_stack : int64_t(0),
                buff_data->max_stack));
    line(format("on_create 调用次数: %d", create_module->call_count));
    line("");

    line("--- 测试: tick 行为 ---");
    reset_counts();
    handler->add_buff(new_info());
    line(format("初始 on_tick 调用次数: %d", tick_module->call_count));
    // The buff expires on the first pass, so the count printed below is 1 despite the short
    // tick_time.
    handler->simulate_time(5.0);
    line(format("模拟 5 秒后 on_tick 调用次数: %d", tick_module->call_count));
    line("");

    line("--- 测试: 自动过期 ---");
    reset_counts();
    handler->add_buff(new_info());
    line(format("添加后 buff_list 大小: %d", int64_t(handler->buff_list.size())));
    // One second beyond the duration, which is 0 here, is enough to expire it: the list ends empty
    // with one on_remove call.
    handler->simulate_time(buff_data->duration + 1.0);
    line(format("过期后 buff_list 大小: %d", int64_t(handler->buff_list.size())));
    line(format("on_remove 调用次数: %d", remove_module->call_count));
    line("");

    line("");
    line("========== 测试完成 ==========");
}
