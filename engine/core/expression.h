// Expressions over named variables, as content writes them in conditions ("hunger < 30 and
// course_progress['resource/course/course1'] >= 30"). A text is parsed once into a flat tree whose
// variables are resolved to slots, then evaluated many times against values given in slot order.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/variant.h"

// The values of an expression's variables, in the order of its names. Borrows the storage,
// which must not change while an evaluation runs.
class ExpressionInputs {
public:
    ExpressionInputs() = default;
    ExpressionInputs(const Variant* values, size_t count) : values_(values), count_(count) {}
    ExpressionInputs(const Array& values) : values_(values.raw().data()), count_(values.size()) {}
    // The dictionary's values in its order (its keys being the names).
    ExpressionInputs(const Dictionary& dict) : entries_(&dict.entries()), count_(dict.size()) {}
    // Values held elsewhere, one pointer each.
    ExpressionInputs(const Variant* const* pointers, size_t count) : pointers_(pointers), count_(count) {}

    size_t size() const { return count_; }
    const Variant& operator[](size_t i) const {
        return values_ ? values_[i] : pointers_ ? *pointers_[i] : (*entries_)[i].second;
    }

private:
    const Variant* values_ = nullptr;
    const Variant* const* pointers_ = nullptr;
    const std::vector<Dictionary::Entry>* entries_ = nullptr;
    size_t count_ = 0;
};

// Grammar, loosest first: or/||, and/&&, not/!, in, comparisons (== != < <= > >=), + -, * / %,
// unary - +, then postfix a[b] and f(args) on literals (ints, floats, 'texts', "texts", true,
// false, null), names and parentheses. Both operands of and/or are always evaluated, so an error
// anywhere fails the whole expression. Ints stay ints under + - * / %; mixed with a float the
// result is a float; 1 == 1.0 holds. Only functions of the caller's table can be called; an
// expression reaches no object.
class Expression {
public:
    using Function = std::function<Variant(const Array&)>;
    using FunctionTable = std::vector<std::pair<String, Function>>;

    // Nesting beyond this is a parse error, so evaluation never runs deep.
    static constexpr int MAX_DEPTH = 200;

    Expression();
    ~Expression();
    Expression(Expression&&) noexcept;
    Expression& operator=(Expression&&) noexcept;

    // Parses text with names as its only variables. A name that is neither a variable nor (when
    // called) a function of the table parses, but every evaluation then fails. False with
    // get_error_text() on a syntax error.
    bool parse(const String& text, const std::vector<String>& names = {},
               std::shared_ptr<const FunctionTable> functions = nullptr);
    // Parses text with every name it reads (and does not call) as a variable, in the order of
    // first appearance: get_names() then lists what an evaluation needs, so the parse depends on
    // the text alone.
    bool parse_free(const String& text, std::shared_ptr<const FunctionTable> functions = nullptr);
    // Evaluates with inputs[i] as the value of names[i]. False with an error text that names the
    // expression (unknown name, missing key, type mismatch, division by zero); out is then nil.
    // Const and allocation-free on success for scalar results; safe to call from many threads.
    bool execute(const ExpressionInputs& inputs, Variant& out, String* error = nullptr) const;
    // Evaluates with the value of each name taken from context by key, in any order. A name the
    // context lacks fails as an unknown identifier. Each name is looked for first where it was
    // last found, so contexts of one shape cost one key comparison per name.
    bool execute_in(const Dictionary& context, Variant& out, String* error = nullptr) const;
    // Whether the expression holds for context: true when execute_in succeeds with a result
    // that holds (see holds), without building the result.
    bool holds_in(const Dictionary& context) const;
    // A result holds when it is true or a number other than zero; texts, containers and nil do
    // not.
    static bool holds(const Variant& result);

    bool is_parsed() const;
    const String& get_error_text() const { return error_; }
    const String& get_text() const { return text_; }
    const std::vector<String>& get_names() const { return names_; }

    // The parsed form; defined with the evaluator.
    struct Impl;

private:
    bool parse_with(const String& text, const std::vector<String>& names, bool collect,
                    std::shared_ptr<const FunctionTable> functions);
    std::unique_ptr<Impl> impl_;
    String text_;
    String error_;
    std::vector<String> names_;
};

// Expressions parsed by their text alone (Expression::parse_free), each text once per thread
// and kept, so callers share them without locks. A text that fails to parse is kept too, with
// its error. Callers that hand in the same text object each time (a record's field) find their
// parse by its address, checked against the text it still holds.
class ExpressionCache {
public:
    // The parse of text; valid until clear() or a get() of a new text that finds this thread's
    // cache full.
    static const Expression& get(const String& text);
    // Texts parsed on this thread.
    static size_t size();
    static void clear();

    // Entries kept at most; the cache starts over when it is full.
    static constexpr size_t MAX_ENTRIES = 4096;
};
