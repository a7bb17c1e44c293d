// Buff rules away from the world, on simulated time: TestBuffHandler (the handler's core, ticked
// only when told), MockBuffModule (records its calls), the buff runner with its twelve checks
// ("res://diagnostics/buff_test_runner") and the single-buff printout
// ("res://diagnostics/buff_single_test"). None touches the game's BuffHandler or a save.
#pragma once

#include <vector>

#include "game/devtools/diagnostic_report.h"
#include "game/items/buff_db.h"
#include "game/items/buff_info.h"

class TestBuffHandler : public RefCounted {
    OBJ_CLASS(TestBuffHandler, RefCounted)

public:
    TestBuffHandler();

    // Highest priority first; equal priorities in order of adding.
    std::vector<Ref<BuffInfo>> buff_list;
    // Made with the handler; no operation reads it.
    Ref<BuffDB> buff_db;

    // Unlike BuffHandler: no guard, and a re-add at the maximum stack only restarts the time.
    void add_buff(const Ref<BuffInfo>& buff_info);
    void remove_buff(const Ref<BuffInfo>& buff_info);
    Ref<BuffInfo> find_buff(const String& id) const;
    // on_remove once per buff, whatever its stack, then an empty list; no log line.
    void clear_all();
    // Ticks in steps of at most step seconds until total_delta is used up.
    void simulate_time(double total_delta, double step = 0.1);
    void _buff_tick_and_remove(double delta);
    static void _insertion_sort(std::vector<Ref<BuffInfo>>& list);

    static void bind_members(ClassBinder& b);
};

class MockBuffModule : public BaseBuffModule {
    OBJ_CLASS(MockBuffModule, BaseBuffModule)

public:
    int64_t call_count = 0;
    Ref<BuffInfo> last_buff_info;
    // {"type", "buff_id", "stack" | "context", "timestamp"} per call.
    Array call_history;

    void apply(BuffInfo* buff_info) override;
    void apply_event(BuffInfo* buff_info, Dictionary ctx) override;
    void reset();

    static void bind_members(ClassBinder& b);

private:
    Dictionary record(const char* type, BuffInfo* buff_info);
};

// Counts its calls, then runs its UnifiedEffectModule (the school-schedule refresh).
class RecordingUnifiedModule : public MockBuffModule {
    OBJ_CLASS(RecordingUnifiedModule, MockBuffModule)

public:
    RecordingUnifiedModule();
    Ref<BaseBuffModule> effect;

    void apply(BuffInfo* buff_info) override;

    static void bind_members(ClassBinder&) {}
};

class BuffTestRunner : public DiagnosticReport {
    OBJ_CLASS(BuffTestRunner, DiagnosticReport)

public:
    static constexpr const char* SCENE_PATH = "res://diagnostics/buff_test_runner";

    int64_t total_tests = 0;
    int64_t passed_tests = 0;
    Array failed_tests;
    Ref<TestBuffHandler> handler;

    void _ready() override;
    void run();

    // A record as every check builds it: Replace, Clear, priority 0, no modules.
    static Ref<BuffData> make_buff_data(const String& id, double duration, bool is_forever = false,
                                        int64_t max_stack = 1);
    static Ref<BuffInfo> make_buff_info(const Ref<BuffData>& data);

    static void bind_members(ClassBinder&) {}

private:
    void check(bool ok, const String& message);
    void lifecycle_tests();
    void stacking_tests();
    void callback_tests();
};

class BuffSingleTest : public DiagnosticReport {
    OBJ_CLASS(BuffSingleTest, DiagnosticReport)

public:
    static constexpr const char* SCENE_PATH = "res://diagnostics/buff_single_test";
    static constexpr const char* BUFF_ID = "测试刷新一次学校安排";

    BuffSingleTest();
    void _ready() override;
    void run();

    Ref<TestBuffHandler> handler;
    Ref<BuffData> buff_data;
    Ref<RecordingUnifiedModule> create_module, remove_module, tick_module;

    static void bind_members(ClassBinder&) {}

private:
    Ref<BuffInfo> new_info() const;
    void reset_counts();
};
