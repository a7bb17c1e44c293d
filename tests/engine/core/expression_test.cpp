/*
 * Tests the expression language and its cache. A text is parsed once against a list of names, or
 * freely with the names collected from it, and then executed with values matched by position or
 * looked up by name in a dictionary. Failures in either step return false with a message quoting
 * the text, and execution then leaves the result nil. The cache hands out parsed expressions by
 * text, with a separate store for each thread.
 */
#include "engine/core/expression.h"

#include <atomic>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <thread>

namespace {

// Matched by position with values(): a is 7, b is 2, f is 0.5 and so on. A change to one list
// needs the same change in the other.
const std::vector<String> NAMES = {"a", "b", "f", "s", "d", "arr", "nested"};

Array values() {
    return Array{7,
                 2,
                 0.5,
                 "abc",
                 Dictionary{{"k", 3}, {"name", "x"}},
                 Array{1, 2, "three"},
                 Dictionary{{"x", Dictionary{{"y", 42}}}}};
}

// Parses and evaluates; the failure text when either step fails.
bool run(const String& text, Variant& out, String& error,
         std::shared_ptr<const Expression::FunctionTable> functions = nullptr) {
    Expression e;
    // When parsing fails, `out` keeps whatever the caller put in it; execute is not reached.
    if (!e.parse(text, NAMES, functions)) {
        error = e.get_error_text();
        return false;
    }
    return e.execute(values(), out, &error);
}

}  // namespace

TEST(Expression, EvaluatesWithPrecedenceAndIntFloatRules) {
    struct Case {
        const char* text;
        Variant expected;
    };
    // Some rows settle grouping: "2 - 3 - 4" runs from the left to -5, "not 1 == 2" negates the
    // comparison, and "1 + 2 in arr" looks for 3. Int division cuts toward zero, so -7 / 2 is -3
    // and -7 % 3 is -1. A literal too large for 64 bits is still read as a number.
    const Case cases[] = {
        {"1 + 2 * 3", 7},
        {"(1 + 2) * 3", 9},
        {"2 - 3 - 4", -5},
        {"-2 * 3", -6},
        {"- -2", 2},
        {"+a", 7},
        {"7 / 2", 3},
        {"-7 / 2", -3},
        {"7 / 2.0", 3.5},
        {"7 % 3", 1},
        {"-7 % 3", -1},
        {"7.5 % 2", 1.5},
        {"a * f", 3.5},
        {"1 == 1.0", true},
        {"1 != 1.0", false},
        {"a > b and b > 1", true},
        {"true or false and false", true},
        {"(true or false) and false", false},
        {"not 1 == 2", true},
        {"!a == 7", false},
        {"true && !false || false", true},
        {"not not true", true},
        {"'ab' + 'c' == 'abc'", true},
        {"\"a\" < 'b'", true},
        {"'it\\'s' == \"it's\"", true},
        {"'b' in s", true},
        {"'k' in d", true},
        {"'z' in d", false},
        {"2.0 in arr", true},
        {"1 + 2 in arr", false},
        {"d['k'] + 1", 4},
        {"d[\"name\"]", "x"},
        {"arr[-1]", "three"},
        {"arr[0] + arr[1]", 3},
        {"nested['x']['y']", 42},
        {"null == null", true},
        {"0.5e1", 5.0},
        {".5 + 1", 1.5},
        {"10 >= 10 and 10 <= 10 and 9 < 10 and 11 > 10", true},
        {"a == 'a'", false},
        {"1 + 1 == 2 == true", true},
        {"99999999999999999999 > 1", true},
    };
    for (const Case& c : cases) {
        Variant out;
        String error;
        ASSERT_TRUE(run(c.text, out, error)) << c.text << ": " << error;
        // 7 / 2 must stay an int and 7 / 2.0 a float, so the type is compared as well as the
        // value.
        EXPECT_EQ(out.get_type(), c.expected.get_type()) << c.text;
        EXPECT_EQ(out, c.expected) << c.text << " gave " << out.stringify();
    }
}

TEST(Expression, NumbersCompareTheSameFromVariablesAndConstants) {
    // Ints compare exactly, also beyond a float's precision; an int against a float compares
    // as floats; every comparison with NaN fails but !=.
    const int64_t big = (int64_t(1) << 62) + 1;
    const Array values{1, big, big - 1, std::numeric_limits<double>::quiet_NaN(), 1.0};
    const std::vector<String> names = {"one", "big", "below", "nan", "real"};
    struct Case {
        const char* left;
        const char* op;
        const char* right;
        bool expected;
    };
    // `big` is 2^62 + 1. As an int it is greater than 4611686018427387904, but a double has 53
    // bits of precision and rounds it to exactly 2^62, so it equals the same number written with
    // ".0".
    const Case cases[] = {
        {"one", "==", "1", true},
        {"one", "==", "real", true},
        {"one", "<", "1.5", true},
        {"real", ">=", "1", true},
        {"1", ">=", "real", true},
        {"big", ">", "below", true},
        {"big", ">", "4611686018427387904", true},
        {"big", "==", "4611686018427387904.0", true},
        {"big", "!=", "below", true},
        {"nan", "==", "nan", false},
        {"nan", "!=", "nan", true},
        {"nan", "<", "1", false},
        {"nan", ">=", "1", false},
        {"1", "<=", "nan", false},
        {"nan", "!=", "1", true},
    };
    for (const Case& c : cases) {
        // Read in place, and computed first (unary + keeps the value).
        const String texts[] = {String(c.left) + " " + c.op + " " + c.right,
                                String("+") + c.left + " " + c.op + " +" + c.right};
        // Both forms must agree, for instance "one < 1.5" and "+one < +1.5".
        for (const String& text : texts) {
            Expression e;
            ASSERT_TRUE(e.parse(text, names)) << text;
            Variant out;
            ASSERT_TRUE(e.execute(values, out)) << text;
            EXPECT_EQ(out, Variant(c.expected)) << text;
        }
    }
}

TEST(Expression, IntArithmeticWrapsInsteadOfOverflowing) {
    Expression e;
    // x is the largest int64, so x + 1 wraps to the smallest, which is also -x - 1, and x * 2
    // wraps to -2. Dividing the smallest by -1 overflows in plain C++ and can trap, as can the
    // remainder; here they must give the smallest value again and 0.
    ASSERT_TRUE(e.parse("x + 1 == -x - 1 and x * 2 == -2 and (-x - 1) / -1 == -x - 1 and (-x - 1) % -1 == 0", {"x"}));
    Variant out;
    ASSERT_TRUE(e.execute(Array{std::numeric_limits<int64_t>::max()}, out));
    EXPECT_EQ(out, Variant(true));
}

TEST(Expression, BadSyntaxFailsToParseWithTheText) {
    // The texts cover empty input, unfinished terms, unclosed brackets and quotes, two values in a
    // row and operators the language does not have, such as a single "=", "&" or "^".
    const char* cases[] = {"",      "   ",   "1 +", "(1", "a[1", "1 = 1", "'abc", "1 2",   "a ^ b", "#",
                           "1 & 2", "a | b", "f(",  "2a", "()",  "[1]",   "a[]",  "1 ! 2", "\x01"};
    for (const char* text : cases) {
        Expression e;
        EXPECT_FALSE(e.parse(text, NAMES)) << text;
        EXPECT_FALSE(e.is_parsed());
        EXPECT_NE(e.get_error_text().find("\"" + String(text) + "\""), String::npos) << e.get_error_text();
        // Starts as 1 so that the nil check shows execute cleared it, even though nothing was
        // parsed.
        Variant out = 1;
        EXPECT_FALSE(e.execute(values(), out));
        EXPECT_TRUE(out.is_nil());
    }
}

TEST(Expression, RunErrorsFailWithTheText) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Two rows show that a decided "and" or "or" does not hide an error: "false and unknown"
    // fails, and so does "d['missing'] > 1 or true". arr has three items, so -3 is the lowest
    // valid index and -4 is out of range. In "a % (b - 2)" the zero comes from a variable's value.
    const Case cases[] = {
        {"unknown > 1", "unknown identifier 'unknown'"},
        {"false and unknown", "unknown identifier 'unknown'"},
        {"g(1)", "unknown function 'g'"},
        {"d['missing']", "key \"missing\" not found"},
        {"d['missing'] > 1 or true", "not found"},
        {"1 / 0", "division by zero"},
        {"a % (b - 2)", "division by zero"},
        {"1.0 / 0.0", "division by zero"},
        {"s - 1", "invalid operands"},
        {"s < 1", "invalid operands"},
        {"true < false", "invalid operands"},
        {"arr[5]", "out of range"},
        {"arr[-4]", "out of range"},
        {"arr['x']", "array index must be an int"},
        {"a[0]", "cannot index"},
        {"-s", "invalid operand"},
        {"1 in 2", "invalid operands"},
        {"d + d", "invalid operands"},
    };
    for (const Case& c : cases) {
        Variant out = 1;
        String error;
        EXPECT_FALSE(run(c.text, out, error)) << c.text;
        // run() leaves `out` alone when parsing fails, so nil here also proves that these texts
        // parse and fail later, in execute.
        EXPECT_TRUE(out.is_nil()) << c.text;
        EXPECT_NE(error.find(c.message), String::npos) << c.text << ": " << error;
        EXPECT_NE(error.find("\"" + String(c.text) + "\""), String::npos) << error;
    }
}

TEST(Expression, TooFewValuesFail) {
    Expression e;
    ASSERT_TRUE(e.parse("a + b", {"a", "b"}));
    Variant out;
    String error;
    // Two names were declared but one value is given. The call must fail with a message instead of
    // reading past the array.
    EXPECT_FALSE(e.execute(Array{1}, out, &error));
    EXPECT_NE(error.find("expected 2 values"), String::npos);
}

TEST(Expression, DeepNestingIsAParseErrorNotACrash) {
    auto repeat = [](const String& s, int n) {
        String out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    };
    // Each text nests in its own way: brackets, "not", minus signs, a chain of additions and a
    // chain of indexes. The chains nest without brackets, because each step takes everything to
    // its left as its operand.
    const String deep[] = {
        repeat("(", 5000) + "1" + repeat(")", 5000),
        repeat("not ", 5000) + "true",
        repeat("-", 5000) + "1",
        "1" + repeat(" + 1", 5000),
        "nested" + repeat("['x']", 5000),
    };
    for (const String& text : deep) {
        Expression e;
        EXPECT_FALSE(e.parse(text, NAMES)) << text.substr(0, 20);
        EXPECT_NE(e.get_error_text().find("nested too deeply"), String::npos) << e.get_error_text().substr(0, 80);
    }
    Expression fine;
    // The limit must leave room for 150 levels, while the 5000 above are refused.
    EXPECT_TRUE(fine.parse(repeat("(", 150) + "1" + repeat(")", 150))) << fine.get_error_text();
    EXPECT_TRUE(fine.parse("1" + repeat(" + 1", 150))) << fine.get_error_text();
}

TEST(Expression, DeeplyNestedLogicEvaluates) {
    // Wrapped from the inside out, so the result folds along: "x and (...)" and "y or (...)"
    // keep the inner truth, "not (...)" flips it, "x or (...)" makes it true.
    String text = "y";
    // Tracks the truth of `text` as it grows. x is true and y is false, so the bare "y" starts out
    // false.
    bool expected = false;
    for (int i = 0; i < 140; ++i) {
        // Forces the result to true at step 100. The "not" wraps after it, at 101, 104 and so on
        // to 137, are 13 flips, so the finished text is false.
        if (i == 100) {
            text = "x or (" + text + ")";
            expected = true;
        } else if (i % 3 == 0) {
            text = "x and (" + text + ")";
        } else if (i % 3 == 1) {
            text = "y or (" + text + ")";
        } else {
            text = "not (" + text + ")";
            expected = !expected;
        }
    }
    const Array values{true, false, Dictionary{}};
    Expression e;
    ASSERT_TRUE(e.parse(text, {"x", "y", "d"})) << e.get_error_text();
    Variant out;
    ASSERT_TRUE(e.execute(values, out));
    EXPECT_EQ(out, Variant(expected));
    // An error in the innermost term fails the whole.
    ASSERT_TRUE(e.parse(text.replace(text.rfind('y'), 1, "d['k'] > 1"), {"x", "y", "d"}));
    String error;
    EXPECT_FALSE(e.execute(values, out, &error));
    EXPECT_NE(error.find("key \"k\" not found"), String::npos) << error.substr(0, 80);
}

TEST(Expression, OnlyTheCallersFunctionsCanBeCalled) {
    auto table = std::make_shared<Expression::FunctionTable>();
    table->emplace_back("max2", [](const Array& args) {
        return args.size() == 2 && args[0].to_float() < args[1].to_float() ? args[1] : args[0];
    });
    table->emplace_back("count", [](const Array& args) { return Variant(int64_t(args.size())); });
    Variant out;
    String error;
    // b * 5 is 10, which max2 prefers to a = 7; count() gets no arguments and adds 0.
    ASSERT_TRUE(run("max2(a, b * 5) + count()", out, error, table)) << error;
    EXPECT_EQ(out, Variant(10));
    // The caller's table is the whole set of functions, so a name outside it is unknown.
    EXPECT_FALSE(run("print(a)", out, error, table));
    EXPECT_NE(error.find("unknown function 'print'"), String::npos);
}

TEST(Expression, CallsThatGrowAContainerLeaveNoDanglingElement) {
    // The function adds entries to the dictionary whose element the left operand read.
    auto table = std::make_shared<Expression::FunctionTable>();
    // Adds 100 entries while the sum that called it is still being worked out.
    table->emplace_back("grow", [](const Array& args) {
        Dictionary d = args[0].as_dict();
        for (int i = 0; i < 100; ++i) d[i] = i;
        return Variant(1);
    });
    Dictionary d{{"k", 3}};
    Expression e;
    // The left operand is read before the call. A pointer kept into the dictionary's storage could
    // go stale when the call makes it grow; the value read, 3, must survive to give 3 + 1 = 4.
    ASSERT_TRUE(e.parse("d['k'] + grow(d)", {"d"}, table));
    Variant out;
    ASSERT_TRUE(e.execute(Array{d}, out));
    EXPECT_EQ(out, Variant(4));
}

TEST(Expression, DictionaryInputsFollowTheKeyOrder) {
    Dictionary ctx{{"x", 1}, {"y", 10}};
    Expression e;
    // The names are declared in the same order as the dictionary's keys, x then y, so the result
    // is 10 - 1 = 9.
    ASSERT_TRUE(e.parse("y - x", {"x", "y"}));
    Variant out;
    ASSERT_TRUE(e.execute(ctx, out));
    EXPECT_EQ(out, Variant(9));
}

TEST(Expression, FreeParseTakesTheNamesItReadsInOrder) {
    auto table = std::make_shared<Expression::FunctionTable>();
    table->emplace_back("len", [](const Array& args) { return Variant(int64_t(args[0].as_array().size())); });
    Expression e;
    ASSERT_TRUE(e.parse_free("y - x > len(list) and y != x", table));
    // y and x occur twice in the text but are listed once, in the order they are first read.
    EXPECT_EQ(e.get_names(), (std::vector<String>{"y", "x", "list"})) << "called names are no variables";
    const Variant y(10), x(1), list(Array{1, 2});
    // The values follow the order of get_names() and are passed as pointers, so y, x and list must
    // stay alive until execute returns. 10 - 1 = 9 is greater than the list's size of 2, and 10
    // differs from 1.
    const Variant* values[] = {&y, &x, &list};
    Variant out;
    ASSERT_TRUE(e.execute(ExpressionInputs(values, 3), out));
    EXPECT_EQ(out, Variant(true));
}

TEST(Expression, ExecuteInTakesTheValuesByName) {
    Expression e;
    ASSERT_TRUE(e.parse_free("a - b"));
    Dictionary large;
    // Twenty other entries come first, so b and a sit at positions 20 and 21, far from where the
    // small contexts hold them.
    for (int i = 0; i < 20; ++i) large["k" + std::to_string(i)] = i;
    large["b"] = 2;
    large["a"] = 5;
    struct Case {
        Dictionary context;
        bool ok;
    };
    // Run in turn, so each look-up starts from where the last context held the names.
    const std::vector<Case> cases = {
        {Dictionary{{"a", 5}, {"b", 2}}, true},  {Dictionary{{"b", 2}, {"a", 5}}, true},
        {Dictionary{{"b", 2}, {"z", 5}}, false}, {large, true},
        {Dictionary{{"a", 5}, {"b", 2}}, true},  {Dictionary{{"b", 2}}, false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        Variant out = 1;
        String error;
        EXPECT_EQ(e.execute_in(cases[i].context, out, &error), cases[i].ok) << "case " << i;
        if (cases[i].ok) {
            EXPECT_EQ(out, Variant(3)) << "case " << i;
        } else {
            EXPECT_TRUE(out.is_nil()) << "case " << i;
            // "a" is the name missing from both failing contexts, and the message must match in
            // full.
            EXPECT_EQ(error, "unknown identifier 'a' in \"a - b\"") << "case " << i;
        }
    }
}

TEST(Expression, HoldsInIsTheTruthOfTheResult) {
    const Dictionary ctx{{"n", 3}, {"zero", 0}, {"f", 0.5}, {"s", "abc"}, {"d", Dictionary{{"k", 1}}}, {"t", true}};
    struct Case {
        const char* text;
        bool holds;
    };
    // Non-zero numbers and true hold. Text, dictionaries and null do not, even when filled: "abc"
    // and {"k": 1} both count as false. An expression that fails does not hold either, so "d['k']
    // == 1 or missing" is false although its left side is true.
    const Case cases[] = {
        {"n > 2 and f < 1", true},
        {"n > 2 and not t", false},
        {"t == (n > 2)", true},
        {"n", true},
        {"zero", false},
        {"f", true},
        {"0.0", false},
        {"s", false},
        {"d", false},
        {"null", false},
        {"d['k']", true},
        {"n - 3", false},
        {"d['k'] == 1 or missing", false},
        {"d['zz'] > 0 or t", false},
        {"s < 1 or t", false},
        {"n / 0 > 1", false},
    };
    for (const Case& c : cases) {
        Expression e;
        ASSERT_TRUE(e.parse_free(c.text)) << c.text;
        EXPECT_EQ(e.holds_in(ctx), c.holds) << c.text;
        Variant out;
        const bool ran = e.execute_in(ctx, out);
        // holds_in must agree with the longer way, execute_in followed by holds, with a failed run
        // counted as false.
        EXPECT_EQ(ran && Expression::holds(out), c.holds) << c.text;
    }
}

TEST(ExpressionCache, ParsesEachTextOnce) {
    // The size check at the end counts from here, so entries left by earlier tests must go first.
    ExpressionCache::clear();
    const Expression& a = ExpressionCache::get(String("x > 1"));
    // Comparing addresses shows that the second request returns the stored expression and not a
    // fresh parse.
    EXPECT_EQ(&ExpressionCache::get(String("x > 1")), &a);
    EXPECT_EQ(a.get_names(), std::vector<String>{"x"});
    const Expression& bad = ExpressionCache::get(String("x >"));
    EXPECT_FALSE(bad.is_parsed());
    EXPECT_NE(bad.get_error_text().find("\"x >\""), String::npos) << bad.get_error_text();
    EXPECT_EQ(&ExpressionCache::get(String("x >")), &bad) << "a failed parse is kept";
    // One text object given another text is looked up by what it holds now.
    String held = "x > 1";
    // `a` was taken before other texts were added, so a reference from the cache must stay valid
    // while it grows.
    EXPECT_EQ(&ExpressionCache::get(held), &a);
    held = "x < 1";
    EXPECT_EQ(ExpressionCache::get(held).get_text(), "x < 1");
    // The three entries are "x > 1", the failed "x >" and "x < 1".
    EXPECT_EQ(ExpressionCache::size(), 3u);
}

TEST(ExpressionCache, EachThreadKeepsItsOwn) {
    // Empties the store of the main thread, which the last check reads again.
    ExpressionCache::clear();
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t, &wrong] {
            for (int i = 0; i < 200; ++i) {
                // There are 20 different texts, "x + 0" to "x + 19", each requested ten times by
                // each thread.
                const Expression& e = ExpressionCache::get("x + " + std::to_string(i % 20));
                Variant out;
                // Thread 3 at i = 25 evaluates "x + 5" and must get 8. Mismatches are counted in
                // an atomic and checked once the threads have ended.
                if (!e.execute_in(Dictionary{{"x", t}}, out) || out != Variant(t + i % 20)) ++wrong;
            }
            // Each thread sees just its own 20 texts, however many the others have parsed.
            if (ExpressionCache::size() != 20) ++wrong;
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(wrong.load(), 0);
    // The main thread asked for nothing after clearing, so its store is still empty.
    EXPECT_EQ(ExpressionCache::size(), 0u);
}
