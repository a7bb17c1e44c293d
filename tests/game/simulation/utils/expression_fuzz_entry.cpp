/*
 * Feeds one arbitrary byte string to the expression evaluator and to the cell readers, and traps
 * when a promised property fails. The input is first run as an expression, twice against a fixed
 * context and then by name, next as a condition, then read as a cell in each notation. Conditions
 * found inside the cells are evaluated in turn. Nothing is returned: a run that comes back has
 * kept its promises.
 */
#include "expression_fuzz_entry.h"

#include <memory>

#include "engine/core/expression.h"
#include "game/simulation/utils/expression_utils.h"

namespace {

// A trap keeps the fuzzer's report at the broken promise.
void require(bool ok) {
    // Unlike assert, the trap stays in builds that define NDEBUG.
    if (!ok) __builtin_trap();
}

// Built once and never changed, so inputs cannot affect one another through it. It mixes value
// types, nil and nested containers included; current_gold is 2^62, so doubling it already goes
// past the int64 range.
const Dictionary& context() {
    static const Dictionary ctx = [] {
        Dictionary ledger{{"resource/course/course1", 30}, {"resource/course/course2", 0.5}};
        return Dictionary{{"hunger", 20},
                          {"health", 95.5},
                          {"current_gold", int64_t(1) << 62},
                          {"is_inspired", true},
                          {"job", "resource/job/job1"},
                          {"course_progress", ledger},
                          {"tags", Array{1, "a", Array{}, Dictionary{}}},
                          {"nothing", Variant()}};
    }();
    return ctx;
}

const std::shared_ptr<const Expression::FunctionTable>& functions() {
    static const auto table = std::make_shared<const Expression::FunctionTable>(Expression::FunctionTable{
        {"len", [](const Array& args) { return Variant(int64_t(args.size())); }},
        {"first", [](const Array& args) { return args.empty() ? Variant() : args[0]; }},
    });
    return table;
}

void check_condition(const String& condition) {
    // Conditions of 512 or more are left out here, while the whole input goes to parse_condition
    // uncut.
    if (condition.size() < 512) ExpressionUtils::parse_condition(condition, context());
}

}  // namespace

void expression_fuzz_one(const uint8_t* data, size_t size) {
    const String text(reinterpret_cast<const char*>(data), size);
    const Dictionary& ctx = context();

    // The evaluator on its own, with the caller's functions.
    std::vector<String> names;
    for (const auto& entry : ctx) names.push_back(entry.first.to_string());
    Expression expr;
    if (expr.parse(text, names, functions())) {
        Variant out;
        String error;
        // A failed run must leave no half-made result and must say why.
        if (!expr.execute(ctx, out, &error)) require(out.is_nil() && !error.empty());
        // Parsed once, the same answer every time.
        Variant again;
        String error2;
        expr.execute(ctx, again, &error2);
        // The errors are compared, not the two values.
        require(error == error2);
    } else {
        require(!expr.get_error_text().empty());
    }
    // By name, the quick truth agrees with the full result.
    Expression free;
    if (free.parse_free(text)) {
        // With the empty dictionary, any name in the text is a missing one.
        for (const Dictionary& values : {ctx, Dictionary()}) {
            Variant out;
            const bool ran = free.execute_in(values, out);
            // A run that failed counts as false, so holds_in must be false then too.
            require(free.holds_in(values) == (ran && Expression::holds(out)));
        }
    }
    ExpressionUtils::parse_condition(text, ctx);
    ExpressionUtils::parse_condition(text, Dictionary());

    // Every notation; the conditions they yield are evaluated as the game would.
    const Dictionary rewards = ExpressionUtils::convert_s_to_dict(text);
    const Dictionary picks = ExpressionUtils::convert_s_to_dict4(text);
    for (const Dictionary& d : {rewards, picks})
        for (const auto& [key, value] : d) {
            if (!value.is_dict()) {
                require(value.is_num());
                continue;
            }
            for (const auto& [name, item] : value.as_dict()) {
                if (!item.is_dict()) continue;  // pick_amount, total_amount
                require(item.as_dict().has("amount") && item.as_dict().has("chance"));
                const Variant* cond = item.as_dict().getptr("condition");
                // An entry without a condition lacks the key; it does not hold an empty text.
                if (cond) {
                    require(!cond->as_string().empty());
                    check_condition(cond->as_string());
                }
            }
        }
    ExpressionUtils::convert_s_to_dict2(text);
    for (const auto& [cond, bonus] : ExpressionUtils::convert_s_to_dict3(text)) {
        require(bonus.get_type() == Variant::FLOAT);
        check_condition(cond.as_string());
    }
    for (const auto& [cond, chance] : ExpressionUtils::convert_s_to_conditioned_chance(text)) {
        require(chance.get_type() == Variant::FLOAT);
        // The default key stands for bare numbers and is not a condition to evaluate.
        if (cond.as_string() != "default") check_condition(cond.as_string());
    }
    for (const auto& kind : ExpressionUtils::id_token_kinds()) {
        ExpressionUtils::replace_id_tokens(text, kind.prefix);
        ExpressionUtils::replace_id_tokens(text, kind.prefix, "x", true);
    }
    // A path no longer than its fixed part would mean that an empty id was let through.
    for (const Variant& path : ExpressionUtils::convert_id_list(text, "resource/event/", "event"))
        require(path.as_string().size() > String("resource/event/event").size());
}
