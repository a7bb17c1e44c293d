// Cost of condition expressions: a typical event prerequisite over a full event context.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

#include "engine/core/expression.h"
#include "engine/core/print.h"
#include "game/simulation/utils/expression_utils.h"

#include "bench_goal.h"

namespace {

const char* PREREQUISITE =
    "health >= 60 and emotion >= 50 and current_gold >= 100 or "
    "(course_progress['resource/course/course3'] >= 30 and job == 'resource/job/job7')";

// An event context of 30 keys, like a queued job event carries.
Dictionary make_context() {
    Dictionary ledger;
    for (int i = 1; i <= 40; ++i) ledger["resource/course/course" + std::to_string(i)] = i * 2;
    Dictionary ctx;
    ctx["job"] = "resource/job/job7";
    ctx["course"] = "resource/course/course3";
    ctx["course_progress"] = ledger;
    ctx["health"] = 80;
    ctx["emotion"] = 45.5;
    ctx["sleep"] = 70;
    ctx["hunger"] = 60;
    ctx["hygiene"] = 90;
    ctx["is_inspired"] = false;
    ctx["workout_time"] = 3;
    ctx["current_gold"] = 1500;
    ctx["final_cost"] = 0;
    ctx["course_cost"] = 0;
    for (int i = 0; ctx.size() < 30; ++i) ctx["perk_" + std::to_string(i)] = i;
    return ctx;
}

std::vector<String> names_of(const Dictionary& ctx) {
    std::vector<String> names;
    for (const auto& entry : ctx) names.push_back(entry.first.to_string());
    return names;
}

void BM_ExecuteParsedPrerequisite(benchmark::State& state) {
    Dictionary ctx = make_context();
    Expression expr;
    if (!expr.parse(PREREQUISITE, names_of(ctx))) state.SkipWithError(expr.get_error_text().c_str());
    Variant out;
    for (auto _ : state) {
        expr.execute(ctx, out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_ExecuteParsedPrerequisite);

// The cache look-up and the evaluation by name, without the condition check's console lines.
void BM_CacheLookupAndExecute(benchmark::State& state) {
    Dictionary ctx = make_context();
    const String condition = PREREQUISITE;
    Variant out;
    for (auto _ : state) {
        ExpressionCache::get(condition).execute_in(ctx, out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_CacheLookupAndExecute);

// The whole condition check as the game runs it, console lines included (sent nowhere). The
// condition is a text held by its record, as the game passes it.
void BM_ParseCondition(benchmark::State& state) {
    Dictionary ctx = make_context();
    const String condition = PREREQUISITE;
    for (auto _ : state) benchmark::DoNotOptimize(ExpressionUtils::parse_condition(condition, ctx));
}
BENCHMARK(BM_ParseCondition);

void BM_ParsePrerequisite(benchmark::State& state) {
    std::vector<String> names = names_of(make_context());
    for (auto _ : state) {
        Expression expr;
        benchmark::DoNotOptimize(expr.parse(PREREQUISITE, names));
    }
}
BENCHMARK(BM_ParsePrerequisite);

void BM_ConvertRewardCell(benchmark::State& state) {
    const String cell = "50 gold, -2 hunger, 2 WP12, 0.5 health, [WP1:60, 2 WP2:30'hunger < 30', nothing:10]";
    for (auto _ : state) benchmark::DoNotOptimize(ExpressionUtils::convert_s_to_dict(cell));
}
BENCHMARK(BM_ConvertRewardCell);

// A cell holding one long run of digits in each notation: the time should grow with the run's
// length, not with its square.
void BM_LongDigitRunCell(benchmark::State& state) {
    const size_t n = size_t(state.range(0));
    const String cells[] = {String(n, '7'), "[" + String(n, '7') + " x]", "1/" + String(n, '7'), "1." + String(n, '7'),
                            "'a':" + String(n, '7')};
    for (auto _ : state) {
        for (const String& cell : cells) {
            benchmark::DoNotOptimize(ExpressionUtils::convert_s_to_dict(cell));
            benchmark::DoNotOptimize(ExpressionUtils::convert_s_to_dict4(cell));
            benchmark::DoNotOptimize(ExpressionUtils::convert_s_to_dict3(cell));
            benchmark::DoNotOptimize(ExpressionUtils::convert_s_to_conditioned_chance(cell));
        }
    }
    state.SetComplexityN(int64_t(n));
}
BENCHMARK(BM_LongDigitRunCell)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

// The headline figure: one evaluation of the parsed prerequisite.
void print_figure() {
    Dictionary ctx = make_context();
    Expression expr;
    expr.parse(PREREQUISITE, names_of(ctx));
    Variant out;
    const int n = 2000000;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) {
        expr.execute(ctx, out);
        benchmark::DoNotOptimize(out);
    }
    double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / n;
    const char* build = bench_goal::build_kind();
    std::printf(
        "prerequisite evaluation (5 comparisons, 30-key context, parsed once): %.1f ns per "
        "evaluation (goal: under 1000 ns) -> %s [%s]\n",
        ns, bench_goal::verdict(ns < 1000.0), build);

    // The path the game pays for a prerequisite: the condition check with its cache look-up.
    const String condition = PREREQUISITE;
    const int m = 500000;
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < m; ++i) benchmark::DoNotOptimize(ExpressionUtils::parse_condition(condition, ctx));
    const double game_ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / m;
    std::printf(
        "prerequisite on the game's path (cache look-up and evaluation): %.1f ns (goal: under 200 ns) -> %s [%s]\n",
        game_ns, bench_goal::verdict(game_ns < 200.0), build);
}

}  // namespace

int main(int argc, char** argv) {
    set_print_to_console(false);
    if (!bench_goal::run(&argc, argv)) return 1;
    print_figure();
    return 0;
}
