/*
 * Compiles expression text to a flat array of nodes and evaluates it against a list of input
 * values. lex makes tokens, Parser turns them into nodes that refer to their operands by index,
 * and parse_with stores the result in impl_ only when the whole text parsed. Evaluation goes
 * through eval for values and through truth or run_truth_steps for logic and comparisons, sharing
 * a Frame that carries the inputs and the error. execute_in and holds_in first look the names up
 * in a dictionary, and ExpressionCache keeps parsed expressions per thread.
 */
#include "engine/core/expression.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <unordered_map>

namespace {

enum class Tok {
    END,
    INT,
    FLOAT,
    STRING,
    IDENT,
    TRUE_,
    FALSE_,
    NULL_,
    AND,
    OR,
    NOT,
    IN,
    PLUS,
    MINUS,
    STAR,
    SLASH,
    PERCENT,
    EQ,
    NE,
    LT,
    LE,
    GT,
    GE,
    LPAREN,
    RPAREN,
    LBRACKET,
    RBRACKET,
    COMMA,
};

struct Token {
    Tok type = Tok::END;
    size_t pos = 0;
    int64_t i = 0;
    double f = 0.0;
    String s;
};

// The order matters: term_truth takes EQ to IN as comparisons, is_truth_op takes EQ to OR as
// giving a truth, and compare finds an operator's symbol by its distance from LT, so GE is at
// index 3.
enum class Op : uint8_t {
    CONST,
    VAR,
    UNKNOWN_NAME,
    INDEX,
    CALL,
    NEG,
    POS,
    NOT,
    ADD,
    SUB,
    MUL,
    DIV,
    MOD,
    EQ,
    NE,
    LT,
    LE,
    GT,
    GE,
    IN,
    AND,
    OR,
};

// Operands are indices, not pointers, because the vectors they refer to grow while parsing. What a
// and first_arg mean depends on op: in a CALL, a is the function and first_arg starts a run of
// arg_count entries in Impl::args.
struct Node {
    Op op = Op::CONST;
    int32_t a = -1;          // first operand, constant index, slot or function index
    int32_t b = -1;          // second operand
    uint32_t first_arg = 0;  // calls: first argument; a[...] with a constant key: index_keys slot + 1
    uint32_t arg_count = 0;
};

bool is_ident_start(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80;
}
bool is_ident_char(unsigned char c) { return is_ident_start(c) || (c >= '0' && c <= '9'); }
bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }
bool is_space(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

String quoted(const String& text) { return "\"" + text + "\""; }

}  // namespace

// Filled by the parser and parse_with; evaluation then only reads it, except for name_hints, which
// execute_in and holds_in update through atomics although they are const.
struct Expression::Impl {
    std::vector<Node> nodes;
    std::vector<int32_t> args;
    std::vector<Variant> constants;
    // Per constant, its value as an int and as a float when it is a number.
    std::vector<int64_t> constant_ints;
    std::vector<double> constant_floats;
    std::vector<String> unknown;        // names that resolve to nothing, reported at evaluation
    std::vector<HashedKey> index_keys;  // constant keys of a[...], hashed once
    std::vector<HashedKey> name_keys;   // the variables' names, hashed once for execute_in
    // Per name, the entry of the last context it was found in. Only a guess, so relaxed.
    std::unique_ptr<std::atomic<uint32_t>[]> name_hints;
    // When the root is a logic operator or a comparison: its and/or/not spine in evaluation
    // order, operands before operators; every other node in it is a term whose truth is taken.
    // Running it stacks no more truths than the tree is deep.
    std::vector<int32_t> truth_steps;
    std::shared_ptr<const FunctionTable> functions;
    int32_t root = -1;
    bool has_calls = false;
};

namespace {

// ---------------------------------------------------------------------------------------------
// Lexer

bool lex(const String& text, std::vector<Token>& out, String& error) {
    size_t n = text.size();
    size_t i = 0;
    auto fail = [&](const String& what, size_t at) {
        error = what + " at column " + std::to_string(at + 1);
        return false;
    };
    // Each pass yields one token. The list ends with an END token placed at the end of the text,
    // which the parser relies on to stop without a bounds check.
    while (true) {
        while (i < n && is_space((unsigned char)text[i])) ++i;
        Token t;
        t.pos = i;
        if (i >= n) {
            t.type = Tok::END;
            out.push_back(std::move(t));
            return true;
        }
        unsigned char c = (unsigned char)text[i];
        // A leading dot starts a number only before a digit: .5 is one token, while a lone dot
        // ends up as an unexpected character. A sign ahead of the number is a token of its own.
        if (is_digit(c) || (c == '.' && i + 1 < n && is_digit((unsigned char)text[i + 1]))) {
            size_t start = i;
            bool is_float = false;
            while (i < n && is_digit((unsigned char)text[i])) ++i;
            if (i < n && text[i] == '.') {
                is_float = true;
                ++i;
                while (i < n && is_digit((unsigned char)text[i])) ++i;
            }
            // The exponent is taken only when a digit follows. In 1e the e is left unread, and the
            // check below then rejects the number, as it does for 12abc.
            if (i < n && (text[i] == 'e' || text[i] == 'E')) {
                size_t j = i + 1;
                if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
                if (j < n && is_digit((unsigned char)text[j])) {
                    is_float = true;
                    i = j;
                    while (i < n && is_digit((unsigned char)text[i])) ++i;
                }
            }
            String lit = text.substr(start, i - start);
            if (i < n && is_ident_start((unsigned char)text[i])) return fail("invalid number", start);
            if (!is_float) {
                // strtoll sets errno on a range error but does not reset it on success, so an old
                // value must be cleared first.
                errno = 0;
                char* end = nullptr;
                long long v = std::strtoll(lit.c_str(), &end, 10);
                // A whole number too large for int64_t becomes a float: 9223372036854775808, one
                // above the maximum, reads as about 9.22e18.
                if (errno == ERANGE) {
                    is_float = true;
                } else {
                    t.type = Tok::INT;
                    t.i = v;
                }
            }
            if (is_float) {
                t.type = Tok::FLOAT;
                t.f = std::strtod(lit.c_str(), nullptr);
            }
            out.push_back(std::move(t));
            continue;
        }
        if (is_ident_start(c)) {
            size_t start = i;
            while (i < n && is_ident_char((unsigned char)text[i])) ++i;
            t.s = text.substr(start, i - start);
            if (t.s == "and")
                t.type = Tok::AND;
            else if (t.s == "or")
                t.type = Tok::OR;
            else if (t.s == "not")
                t.type = Tok::NOT;
            else if (t.s == "in")
                t.type = Tok::IN;
            else if (t.s == "true")
                t.type = Tok::TRUE_;
            else if (t.s == "false")
                t.type = Tok::FALSE_;
            else if (t.s == "null")
                t.type = Tok::NULL_;
            else
                t.type = Tok::IDENT;
            out.push_back(std::move(t));
            continue;
        }
        if (c == '"' || c == '\'') {
            char quote = char(c);
            ++i;
            String s;
            bool closed = false;
            while (i < n) {
                char ch = text[i++];
                if (ch == quote) {
                    closed = true;
                    break;
                }
                // A backslash takes the next character with it, so an escaped quote does not close
                // the text. A backslash as the very last byte has nothing to take, and the text
                // then counts as unterminated.
                if (ch == '\\' && i < n) {
                    char e = text[i++];
                    switch (e) {
                        case 'n':
                            s += '\n';
                            break;
                        case 't':
                            s += '\t';
                            break;
                        case 'r':
                            s += '\r';
                            break;
                        default:
                            s += e;
                            break;  // \\ \' \" and anything else as written
                    }
                    continue;
                }
                s += ch;
            }
            if (!closed) return fail("unterminated text", t.pos);
            t.type = Tok::STRING;
            t.s = std::move(s);
            out.push_back(std::move(t));
            continue;
        }
        char next = i + 1 < n ? text[i + 1] : '\0';
        size_t len = 1;
        auto maybe_with_eq = [&](Tok alone, Tok with_eq) {
            t.type = next == '=' ? with_eq : alone;
            len = next == '=' ? 2 : 1;
        };
        switch (c) {
            case '+':
                t.type = Tok::PLUS;
                break;
            case '-':
                t.type = Tok::MINUS;
                break;
            case '*':
                t.type = Tok::STAR;
                break;
            case '/':
                t.type = Tok::SLASH;
                break;
            case '%':
                t.type = Tok::PERCENT;
                break;
            case '(':
                t.type = Tok::LPAREN;
                break;
            case ')':
                t.type = Tok::RPAREN;
                break;
            case '[':
                t.type = Tok::LBRACKET;
                break;
            case ']':
                t.type = Tok::RBRACKET;
                break;
            case ',':
                t.type = Tok::COMMA;
                break;
            case '<':
                maybe_with_eq(Tok::LT, Tok::LE);
                break;
            case '>':
                maybe_with_eq(Tok::GT, Tok::GE);
                break;
            case '!':
                maybe_with_eq(Tok::NOT, Tok::NE);
                break;
            case '=':
            case '&':
            case '|':  // only doubled: "==", "&&", "||"
                if (next != char(c)) return fail(String("unexpected '") + char(c) + "'", i);
                t.type = c == '=' ? Tok::EQ : c == '&' ? Tok::AND : Tok::OR;
                len = 2;
                break;
            default: {
                String shown = c >= 0x20 && c < 0x7f ? String(1, char(c)) : vformat("\\x%x", Array{int(c)});
                return fail("unexpected character '" + shown + "'", i);
            }
        }
        i += len;
        out.push_back(std::move(t));
    }
}

// ---------------------------------------------------------------------------------------------
// Parser: recursive descent, one function per precedence level.

class Parser {
public:
    // With collect set, a name that is not yet a variable becomes the next one.
    Parser(const std::vector<Token>& toks, std::vector<String>& names, bool collect, Expression::Impl& out)
        : toks_(toks), names_(names), collect_(collect), out_(out) {}

    // parse_or stops at the first token it cannot use, so anything but END after it is an error:
    // "1 2" gives the node for 1 and then fails at column 3.
    int32_t parse_all(String& error) {
        int32_t root = parse_or();
        if (root >= 0 && peek().type != Tok::END) fail("unexpected token", peek().pos);
        if (!error_.empty()) {
            error = error_;
            return -1;
        }
        return root;
    }

private:
    const Token& peek() const { return toks_[pos_]; }
    // Stays on the final END token instead of moving past it, so peek is valid however often take
    // is called.
    const Token& take() { return toks_[pos_ < toks_.size() - 1 ? pos_++ : pos_]; }
    bool accept(Tok t) {
        if (peek().type != t) return false;
        take();
        return true;
    }

    // Keeps only the first message, which is the one nearest the cause, and returns -1, the mark
    // of a failed node that callers pass up.
    int32_t fail(const String& what, size_t at) {
        if (error_.empty()) error_ = what + " at column " + std::to_string(at + 1);
        return -1;
    }

    // A node over operand nodes a and b (either may be -1).
    int32_t add(Op op, int32_t a, int32_t b = -1) {
        // A node stands one above its taller operand, and a missing operand counts as 0: in a + b
        // * c the leaves have height 1, the product 2 and the sum 3.
        int d = 1 + std::max(a >= 0 ? depth_[size_t(a)] : 0, b >= 0 ? depth_[size_t(b)] : 0);
        return push(op, a, b, d);
    }
    // A node without operands; a is its constant, slot or name index.
    int32_t add_leaf(Op op, int32_t a) { return push(op, a, -1, 1); }

    // nodes and depth_ grow together, so one index fits both. The height limit bounds the
    // recursion of evaluation and of collect_truth_steps, and the stack in run_truth_steps. A long
    // chain counts too: 1 + 1 + 1 has height 3 although nothing in the text is nested.
    int32_t push(Op op, int32_t a, int32_t b, int depth) {
        if (depth > Expression::MAX_DEPTH) return fail("expression nested too deeply", peek().pos);
        Node node;
        node.op = op;
        node.a = a;
        node.b = b;
        out_.nodes.push_back(node);
        depth_.push_back(depth);
        return int32_t(out_.nodes.size() - 1);
    }

    // The three constant vectors stay in step, so one index serves them all. A constant that is
    // not a number puts 0 in the two number vectors, which are read only after a check that it is
    // one.
    int32_t add_const(Variant v) {
        out_.constant_ints.push_back(v.is_num() ? v.to_int() : 0);
        out_.constant_floats.push_back(v.is_num() ? v.to_float() : 0.0);
        out_.constants.push_back(std::move(v));
        return add_leaf(Op::CONST, int32_t(out_.constants.size() - 1));
    }

    // Guards the recursion of nested parentheses and unary operators.
    struct Nest {
        // This counts live recursion levels, not nodes: parentheses add no node, so ((((a)))) has
        // height 1 and the limit in push would not notice it. The destructor takes the level back
        // on every return path.
        Parser& p;
        explicit Nest(Parser& parser) : p(parser) { ++p.nesting_; }
        ~Nest() { --p.nesting_; }
        bool too_deep() const { return p.nesting_ > Expression::MAX_DEPTH; }
    };

    // One left-associative level: next parses the tighter-binding operands, and each operator
    // found wraps the left side so far. For 8 - 3 - 2 the first round makes 8 - 3 and the second
    // subtracts 2 from it, giving 3. A failed add also ends the loop, as left is then -1.
    template <typename Next>
    int32_t binary_level(Next next, std::initializer_list<std::pair<Tok, Op>> ops) {
        int32_t left = (this->*next)();
        while (left >= 0) {
            Op op{};
            bool found = false;
            for (const auto& [tok, o] : ops)
                if (peek().type == tok) {
                    op = o;
                    found = true;
                }
            if (!found) break;
            take();
            int32_t right = (this->*next)();
            if (right < 0) return -1;
            left = add(op, left, right);
        }
        return left;
    }

    int32_t parse_or() { return binary_level(&Parser::parse_and, {{Tok::OR, Op::OR}}); }
    int32_t parse_and() { return binary_level(&Parser::parse_not, {{Tok::AND, Op::AND}}); }
    // Negation binds looser than comparison, so not a == b means not (a == b). The same token
    // stands for !, so !a == b means !(a == b) as well. The method calls itself to accept not not
    // a.
    int32_t parse_not() {
        if (peek().type == Tok::NOT) {
            Nest nest(*this);
            if (nest.too_deep()) return fail("expression nested too deeply", peek().pos);
            take();
            int32_t operand = parse_not();
            return operand < 0 ? -1 : add(Op::NOT, operand);
        }
        return parse_in();
    }
    // Membership binds looser than the comparisons: x in a == b reads as x in (a == b).
    int32_t parse_in() { return binary_level(&Parser::parse_compare, {{Tok::IN, Op::IN}}); }
    int32_t parse_compare() {
        return binary_level(&Parser::parse_sum, {{Tok::EQ, Op::EQ},
                                                 {Tok::NE, Op::NE},
                                                 {Tok::LT, Op::LT},
                                                 {Tok::LE, Op::LE},
                                                 {Tok::GT, Op::GT},
                                                 {Tok::GE, Op::GE}});
    }
    int32_t parse_sum() { return binary_level(&Parser::parse_product, {{Tok::PLUS, Op::ADD}, {Tok::MINUS, Op::SUB}}); }
    int32_t parse_product() {
        return binary_level(&Parser::parse_unary,
                            {{Tok::STAR, Op::MUL}, {Tok::SLASH, Op::DIV}, {Tok::PERCENT, Op::MOD}});
    }
    // A sign applies after indexing, so -a[0] negates the element. It makes its own node even
    // before a literal, so -1 is a NEG over the constant 1.
    int32_t parse_unary() {
        if (peek().type == Tok::MINUS || peek().type == Tok::PLUS) {
            Nest nest(*this);
            if (nest.too_deep()) return fail("expression nested too deeply", peek().pos);
            Op op = take().type == Tok::MINUS ? Op::NEG : Op::POS;
            int32_t operand = parse_unary();
            return operand < 0 ? -1 : add(op, operand);
        }
        return parse_postfix();
    }
    int32_t parse_postfix() {
        int32_t base = parse_primary();
        while (base >= 0 && peek().type == Tok::LBRACKET) {
            Nest nest(*this);
            if (nest.too_deep()) return fail("expression nested too deeply", peek().pos);
            size_t open = take().pos;
            int32_t key = parse_or();
            if (key < 0) return -1;
            if (!accept(Tok::RBRACKET))
                return fail("expected ']' for '[' at column " + std::to_string(open + 1), peek().pos);
            // A constant key is hashed here so that later look-ups need not hash it again.
            // first_arg holds the slot plus one because 0 means no constant key: the first such
            // key sits in slot 0 and stores 1. a[-1] does not qualify, as its key is a NEG node.
            const bool constant_key = out_.nodes[size_t(key)].op == Op::CONST;
            base = add(Op::INDEX, base, key);
            if (base >= 0 && constant_key) {
                out_.index_keys.emplace_back(out_.constants[size_t(out_.nodes[size_t(key)].a)]);
                out_.nodes[size_t(base)].first_arg = uint32_t(out_.index_keys.size());
            }
        }
        return base;
    }
    int32_t parse_primary() {
        const Token& t = peek();
        switch (t.type) {
            case Tok::INT:
                take();
                return add_const(Variant(t.i));
            case Tok::FLOAT:
                take();
                return add_const(Variant(t.f));
            case Tok::STRING:
                take();
                return add_const(Variant(t.s));
            case Tok::TRUE_:
                take();
                return add_const(Variant(true));
            case Tok::FALSE_:
                take();
                return add_const(Variant(false));
            case Tok::NULL_:
                take();
                return add_const(Variant());
            case Tok::LPAREN: {
                Nest nest(*this);
                if (nest.too_deep()) return fail("expression nested too deeply", t.pos);
                size_t open = take().pos;
                int32_t inner = parse_or();
                if (inner < 0) return -1;
                if (!accept(Tok::RPAREN))
                    return fail("expected ')' for '(' at column " + std::to_string(open + 1), peek().pos);
                return inner;
            }
            case Tok::IDENT: {
                const Token& name = take();
                if (peek().type == Tok::LPAREN) return parse_call(name);
                // The slot is the name's position in names_, which is also the position of its
                // value in the inputs. In a + a both nodes share one slot.
                for (size_t i = 0; i < names_.size(); ++i)
                    if (names_[i] == name.s) return add_leaf(Op::VAR, int32_t(i));
                if (collect_) {
                    names_.push_back(name.s);
                    return add_leaf(Op::VAR, int32_t(names_.size() - 1));
                }
                // An unresolved name does not fail the parse: the node is built, and execute
                // refuses to run while unknown has an entry.
                out_.unknown.push_back("unknown identifier '" + name.s + "'");
                return add_leaf(Op::UNKNOWN_NAME, int32_t(out_.unknown.size() - 1));
            }
            case Tok::END:
                return fail("unexpected end of expression", t.pos);
            default:
                return fail("unexpected token", t.pos);
        }
    }
    int32_t parse_call(const Token& name) {
        Nest nest(*this);
        if (nest.too_deep()) return fail("expression nested too deeply", name.pos);
        take();  // (
        // Gathered locally first because a nested call appends its own arguments to out_.args
        // meanwhile. With both functions known, max(a, min(b, c)) puts min's arguments at 0 and 1
        // and max's at 2 and 3, each run unbroken.
        std::vector<int32_t> args;
        int max_depth = 0;
        if (!accept(Tok::RPAREN)) {
            while (true) {
                int32_t arg = parse_or();
                if (arg < 0) return -1;
                args.push_back(arg);
                max_depth = std::max(max_depth, depth_[size_t(arg)]);
                if (accept(Tok::RPAREN)) break;
                if (!accept(Tok::COMMA)) return fail("expected ',' or ')' in call", peek().pos);
            }
        }
        int32_t fn = -1;
        if (out_.functions)
            for (size_t i = 0; i < out_.functions->size(); ++i)
                if ((*out_.functions)[i].first == name.s) {
                    fn = int32_t(i);
                    break;
                }
        if (fn < 0) {
            out_.unknown.push_back("unknown function '" + name.s + "'");
            return add_leaf(Op::UNKNOWN_NAME, int32_t(out_.unknown.size() - 1));
        }
        // This calls push rather than add because fn is a position in the function table, which
        // add would take for a node when working out the height.
        int32_t node = push(Op::CALL, fn, -1, 1 + max_depth);
        if (node < 0) return -1;
        out_.nodes[size_t(node)].first_arg = uint32_t(out_.args.size());
        out_.nodes[size_t(node)].arg_count = uint32_t(args.size());
        out_.args.insert(out_.args.end(), args.begin(), args.end());
        out_.has_calls = true;
        return node;
    }

    const std::vector<Token>& toks_;
    std::vector<String>& names_;
    const bool collect_;
    Expression::Impl& out_;
    std::vector<int> depth_;  // per node: height of its subtree
    size_t pos_ = 0;
    int nesting_ = 0;
    String error_;
};

// ---------------------------------------------------------------------------------------------
// Evaluation

bool is_int(const Variant& v) { return v.get_type() == Variant::INT; }

// Signed overflow is undefined in C++, so the sum is formed in unsigned arithmetic and wraps: the
// largest int plus 1 gives the smallest.
int64_t wrap_add(int64_t a, int64_t b) { return int64_t(uint64_t(a) + uint64_t(b)); }
int64_t wrap_sub(int64_t a, int64_t b) { return int64_t(uint64_t(a) - uint64_t(b)); }
int64_t wrap_mul(int64_t a, int64_t b) { return int64_t(uint64_t(a) * uint64_t(b)); }

// Two ints compare exactly, since doubles cannot tell 9007199254740993 from 9007199254740992. An
// int and a float compare as floats, so 1 equals 1.0. Other values of different types are unequal,
// which is not an error.
bool values_equal(const Variant& a, const Variant& b) {
    if (a.is_num() && b.is_num()) {
        if (is_int(a) && is_int(b)) return a.to_int() == b.to_int();
        return a.to_float() == b.to_float();
    }
    if (a.get_type() != b.get_type()) return false;
    return a == b;
}

const char* type_of(const Variant& v) { return Variant::type_name(v.get_type()); }

// The state of one evaluation. It refers to most of its parts without owning them, so they must
// outlive it; error may be null when the caller wants no message.
struct Frame {
    const Expression::Impl& impl;
    const ExpressionInputs& inputs;
    const String& text;
    String* error;
    bool copy_elements;  // calls may change containers, so never point into one

    const Variant* fail(const String& what) {
        if (error) *error = what + " in " + quoted(text);
        return nullptr;
    }
};

const Variant* eval(int32_t index, Frame& f, Variant& tmp);

const Variant* place_index(const Node& n, Frame& f);

// A value read where it is stored: a variable, a constant, or an entry found by key in a
// dictionary read in place. Null for nodes that must be computed, and for look-ups that fail,
// whose error the computing path then reports.
[[gnu::always_inline]] inline const Variant* place(const Node& n, Frame& f) {
    if (n.op == Op::VAR) return &f.inputs[size_t(n.a)];
    if (n.op == Op::CONST) return &f.impl.constants[size_t(n.a)];
    return n.op == Op::INDEX ? place_index(n, f) : nullptr;
}

// place and place_index call each other along a chain such as d["a"]["b"], reading each dictionary
// where it is stored. A base that is an array or must be computed gives null, and the caller falls
// back to eval.
const Variant* place_index(const Node& n, Frame& f) {
    if (f.copy_elements) return nullptr;
    const Variant* base = place(f.impl.nodes[size_t(n.a)], f);
    const Dictionary* dict = base ? base->dict_ptr() : nullptr;
    if (!dict) return nullptr;
    if (n.first_arg) return dict->getptr(f.impl.index_keys[n.first_arg - 1]);
    const Variant* key = place(f.impl.nodes[size_t(n.b)], f);
    return key ? dict->getptr(*key) : nullptr;
}

// A node's value; values read in place need no copy, other nodes evaluate into store.
inline const Variant* operand(int32_t index, Frame& f, std::optional<Variant>& store) {
    // The result may point into store, so store must live as long as the result is used. Even a
    // filled store need not be what the result points at: eval can return an element inside a
    // variable's array.
    if (const Variant* v = place(f.impl.nodes[size_t(index)], f)) return v;
    return eval(index, f, store.emplace());
}

bool compare(Op op, const Variant& l, const Variant& r, Frame& f, bool& ok);

// Kept out of line so that comparisons of plain operands need no temporaries.
[[gnu::noinline]] bool compare_computed(const Node& n, Frame& f, bool& ok) {
    std::optional<Variant> ls, rs;
    const Variant* l = operand(n.a, f, ls);
    if (!l) return ok = false;
    const Variant* r = operand(n.b, f, rs);
    if (!r) return ok = false;
    return compare(n.op, *l, *r, f, ok);
}

[[gnu::noinline]] bool truth_of_value(int32_t index, Frame& f, bool& ok) {
    Variant tmp;
    const Variant* v = eval(index, f, tmp);
    if (!v) return ok = false;
    return v->to_bool();
}

bool is_truth_op(Op op) { return op == Op::NOT || (op >= Op::EQ && op <= Op::OR); }

[[gnu::cold]] bool operand_mismatch(const char* sym, const Variant& l, const Variant& r, Frame& f, bool& ok) {
    f.fail(String("invalid operands ") + type_of(l) + " and " + type_of(r) + " for '" + sym + "'");
    return ok = false;
}

// Comparisons and membership; ok turns false on operands the operator does not accept.
bool compare(Op op, const Variant& l, const Variant& r, Frame& f, bool& ok) {
    auto mismatch = [&](const char* sym) { return operand_mismatch(sym, l, r, f, ok); };
    switch (op) {
        case Op::EQ:
            return values_equal(l, r);
        case Op::NE:
            return !values_equal(l, r);
        // For a dictionary this asks for a key through the dictionary's own look-up. An array is
        // searched with values_equal, so an int 1 finds a stored 1.0. For two texts it is a
        // substring test: "ell" in "hello" is true.
        case Op::IN: {
            if (const Dictionary* dict = r.dict_ptr()) return dict->has(l);
            if (const Array* array = r.array_ptr()) {
                for (const Variant& e : *array)
                    if (values_equal(l, e)) return true;
                return false;
            }
            if (r.is_string() && l.is_string()) return r.as_string().find(l.as_string()) != String::npos;
            return mismatch("in");
        }
        default:
            break;
    }
    int cmp;
    if (is_int(l) && is_int(r)) {
        int64_t a = l.to_int(), b = r.to_int();
        cmp = a < b ? -1 : (a > b ? 1 : 0);
    } else if (l.is_num() && r.is_num()) {
        double a = l.to_float(), b = r.to_float();
        // NaN has no order. Without this test cmp would come out as 0, and <= and >= would be
        // true.
        if (std::isnan(a) || std::isnan(b)) return false;
        cmp = a < b ? -1 : (a > b ? 1 : 0);
    } else if (l.is_string() && r.is_string()) {
        int c = l.as_string().compare(r.as_string());
        cmp = c < 0 ? -1 : (c > 0 ? 1 : 0);
    } else {
        static const char* syms[] = {"<", "<=", ">", ">="};
        return mismatch(syms[int(op) - int(Op::LT)]);
    }
    switch (op) {
        case Op::LT:
            return cmp < 0;
        case Op::LE:
            return cmp <= 0;
        case Op::GT:
            return cmp > 0;
        default:
            return cmp >= 0;
    }
}

// The order of two numbers of one type under a comparison other than 'in'. Every comparison
// with a NaN is false, except !=.
template <typename T>
inline bool order(Op op, T a, T b) {
    switch (op) {
        case Op::EQ:
            return a == b;
        case Op::NE:
            return a != b;
        case Op::LT:
            return a < b;
        case Op::LE:
            return a <= b;
        case Op::GT:
            return a > b;
        default:
            return a >= b;
    }
}

// The truth of a node other than and/or/not: a comparison, or a value's own truth.
inline bool term_truth(int32_t index, const Node& n, Frame& f, bool& ok) {
    if (n.op < Op::EQ || n.op > Op::IN) {
        const Variant* v = place(n, f);
        return v ? v->to_bool() : truth_of_value(index, f, ok);
    }
    const Variant* l = place(f.impl.nodes[size_t(n.a)], f);
    // r is also null when l is, so one test covers both sides; compare_computed then starts over
    // with both operands.
    const Variant* r = l ? place(f.impl.nodes[size_t(n.b)], f) : nullptr;
    if (!r) return compare_computed(n, f, ok);
    if (n.op != Op::IN && l->is_num() && r->is_num()) {
        const Node& right = f.impl.nodes[size_t(n.b)];
        // A literal on the right, as in hp > 10, has its number ready in constant_ints or
        // constant_floats, which saves converting the Variant on each run. The types of both sides
        // pick the vector: against a float, the literal 10 is read as 10.0.
        const bool constant = right.op == Op::CONST;
        if (is_int(*l) && is_int(*r))
            return order(n.op, l->to_int(), constant ? f.impl.constant_ints[size_t(right.a)] : r->to_int());
        return order(n.op, l->to_float(), constant ? f.impl.constant_floats[size_t(right.a)] : r->to_float());
    }
    return compare(n.op, *l, *r, f, ok);
}

// The truth of a node; logic and comparisons are computed without intermediate values.
bool truth(int32_t index, Frame& f, bool& ok) {
    const Node& n = f.impl.nodes[size_t(index)];
    switch (n.op) {
        case Op::AND:
        case Op::OR: {
            // Both sides always run, so an error on either side fails the expression.
            bool a = truth(n.a, f, ok);
            if (!ok) return false;
            bool b = truth(n.b, f, ok);
            return n.op == Op::AND ? a && b : a || b;
        }
        case Op::NOT:
            // A failure comes back as false, which the negation would turn into true; the test of
            // ok makes it false again. ok must be read after truth has run, which the order of &&
            // ensures.
            return !truth(n.a, f, ok) && ok;
        default:
            return term_truth(index, n, f, ok);
    }
}

// The truth of the root by its steps (see Impl::truth_steps), without recursion: the same
// order as truth(), stopping at the first error.
bool run_truth_steps(Frame& f, bool& ok) {
    // push keeps the tree within MAX_DEPTH, and each level leaves at most one left side waiting,
    // so the truths fit. For a and not b or c the steps are a, b, not, and, c, or: at most two
    // truths are held at once, and the last operator leaves its result in stack[0].
    bool stack[Expression::MAX_DEPTH + 1];
    size_t top = 0;
    for (int32_t index : f.impl.truth_steps) {
        const Node& n = f.impl.nodes[size_t(index)];
        switch (n.op) {
            case Op::AND:
                --top;
                // Both truths are already computed, so this && skips no evaluation and hides no
                // error.
                stack[top - 1] = stack[top - 1] && stack[top];
                break;
            case Op::OR:
                --top;
                stack[top - 1] = stack[top - 1] || stack[top];
                break;
            case Op::NOT:
                stack[top - 1] = !stack[top - 1];
                break;
            default:
                stack[top] = term_truth(index, n, f, ok);
                if (!ok) return false;
                ++top;
                break;
        }
    }
    return stack[0];
}

// Appends the and/or/not spine under index in evaluation order (operands before operators).
void collect_truth_steps(const Expression::Impl& impl, int32_t index, std::vector<int32_t>& steps) {
    // A comparison is pushed whole, without looking into it: (a and b) == c is a single step, and
    // its inner and runs later through eval and truth.
    const Node& n = impl.nodes[size_t(index)];
    if (n.op == Op::AND || n.op == Op::OR) {
        collect_truth_steps(impl, n.a, steps);
        collect_truth_steps(impl, n.b, steps);
    } else if (n.op == Op::NOT) {
        collect_truth_steps(impl, n.a, steps);
    }
    steps.push_back(index);
}

const Variant* eval_arithmetic(Op op, const Variant& l, const Variant& r, Frame& f, Variant& tmp) {
    auto mismatch = [&](const char* sym) {
        return f.fail(String("invalid operands ") + type_of(l) + " and " + type_of(r) + " for '" + sym + "'");
    };
    switch (op) {
        case Op::ADD:
            if (is_int(l) && is_int(r)) {
                tmp = wrap_add(l.to_int(), r.to_int());
                return &tmp;
            }
            if (l.is_num() && r.is_num()) {
                tmp = l.to_float() + r.to_float();
                return &tmp;
            }
            if (l.is_string() && r.is_string()) {
                tmp = l.as_string() + r.as_string();
                return &tmp;
            }
            if (l.is_array() && r.is_array()) {
                // The elements are appended to a duplicate so that l, which may be a caller's
                // variable, keeps its own array as it was.
                Array joined = l.as_array().duplicate();
                joined.append_array(r.as_array());
                tmp = std::move(joined);
                return &tmp;
            }
            return mismatch("+");
        case Op::SUB:
        case Op::MUL: {
            const char* sym = op == Op::SUB ? "-" : "*";
            if (!l.is_num() || !r.is_num()) return mismatch(sym);
            if (is_int(l) && is_int(r))
                tmp = op == Op::SUB ? wrap_sub(l.to_int(), r.to_int()) : wrap_mul(l.to_int(), r.to_int());
            else
                tmp = op == Op::SUB ? l.to_float() - r.to_float() : l.to_float() * r.to_float();
            return &tmp;
        }
        case Op::DIV:
        case Op::MOD: {
            const char* sym = op == Op::DIV ? "/" : "%";
            if (!l.is_num() || !r.is_num()) return mismatch(sym);
            // Two ints divide as ints, rounding toward zero, and the remainder takes the sign of
            // a: with a = -7 and b = 2 the results are -3 and -1. One float operand is enough for
            // float division, so 7 / 2.0 gives 3.5.
            if (is_int(l) && is_int(r)) {
                int64_t a = l.to_int(), b = r.to_int();
                if (b == 0) return f.fail("division by zero");
                // The remainder is undefined for that pair too, so it is given directly as 0.
                // Negating through wrap_sub leaves the smallest int as it is.
                if (b == -1)  // INT64_MIN / -1 overflows
                    tmp = op == Op::DIV ? wrap_sub(0, a) : int64_t(0);
                else
                    tmp = op == Op::DIV ? a / b : a % b;
                return &tmp;
            }
            double a = l.to_float(), b = r.to_float();
            if (b == 0.0) return f.fail("division by zero");
            tmp = op == Op::DIV ? a / b : std::fmod(a, b);
            return &tmp;
        }
        default:
            return f.fail("bad operator");
    }
}

const Variant* eval_index(const Variant& base, const Variant& key, const HashedKey* hashed, bool base_is_temp, Frame& f,
                          Variant& tmp) {
    const Variant* found = nullptr;
    if (const Dictionary* dict = base.dict_ptr()) {
        // Points into the base's storage, which stays alive while base does.
        found = hashed ? dict->getptr(*hashed) : dict->getptr(key);
        if (!found) return f.fail("key " + key.stringify() + " not found");
    } else if (base.is_array()) {
        if (!is_int(key)) return f.fail(String("array index must be an int, not ") + type_of(key));
        const std::vector<Variant>& raw = base.array_ptr()->raw();
        int64_t i = key.to_int();
        int64_t n = int64_t(raw.size());
        // Negative indices count from the end: with 3 elements -1 becomes 2, while -4 becomes -1
        // and is out of range.
        if (i < 0) i += n;
        if (i < 0 || i >= n) return f.fail("index " + key.to_string() + " out of range");
        found = &raw[size_t(i)];
    } else {
        return f.fail(String("cannot index a value of type ") + type_of(base));
    }
    // An element of a temporary base dies with that base when eval returns, and a later call in
    // the expression could change a container. Both cases therefore hand out a copy; otherwise a
    // pointer to the stored element is enough.
    if (base_is_temp || f.copy_elements) {
        tmp = *found;
        return &tmp;
    }
    return found;
}

// The result points at tmp when the value was computed or copied, and otherwise at a constant, an
// input or an element stored inside one of them. It is null after a failure. tmp belongs to the
// caller and must live as long as the result is used.
const Variant* eval(int32_t index, Frame& f, Variant& tmp) {
    const Node& n = f.impl.nodes[size_t(index)];
    switch (n.op) {
        case Op::CONST:
            return &f.impl.constants[size_t(n.a)];
        case Op::VAR:
            return &f.inputs[size_t(n.a)];
        case Op::UNKNOWN_NAME:
            return f.fail(f.impl.unknown[size_t(n.a)]);
        case Op::NEG:
        case Op::POS: {
            std::optional<Variant> store;
            const Variant* v = operand(n.a, f, store);
            if (!v) return nullptr;
            if (!v->is_num())
                return f.fail(String("invalid operand ") + type_of(*v) + " for unary '" +
                              (n.op == Op::NEG ? "-" : "+") + "'");
            if (n.op == Op::POS) {
                tmp = *v;
            } else if (is_int(*v)) {
                tmp = wrap_sub(0, v->to_int());
            } else {
                tmp = -v->to_float();
            }
            return &tmp;
        }
        case Op::INDEX: {
            std::optional<Variant> bs, ks;
            const Variant* base = operand(n.a, f, bs);
            if (!base) return nullptr;
            const Variant* key = operand(n.b, f, ks);
            if (!key) return nullptr;
            const HashedKey* hashed = n.first_arg ? &f.impl.index_keys[n.first_arg - 1] : nullptr;
            // A filled bs does not prove that the base is temporary. For list[0]["x"], where list
            // is a variable holding an array, operand fills bs, yet without calls eval returns a
            // pointer into the array, so the addresses are compared.
            return eval_index(*base, *key, hashed, bs.has_value() && base == &*bs, f, tmp);
        }
        case Op::CALL: {
            Array args;
            for (uint32_t i = 0; i < n.arg_count; ++i) {
                std::optional<Variant> store;
                // Arguments are evaluated left to right and copied into args, so store can end
                // with each round. Whatever the function returns becomes the value of the node.
                const Variant* v = operand(f.impl.args[n.first_arg + i], f, store);
                if (!v) return nullptr;
                args.push_back(*v);
            }
            tmp = (*f.impl.functions)[size_t(n.a)].second(args);
            return &tmp;
        }
        default: {
            if (is_truth_op(n.op)) {
                bool ok = true;
                bool t = truth(index, f, ok);
                if (!ok) return nullptr;
                tmp = t;
                return &tmp;
            }
            // Only the arithmetic operators get here. The left side runs first, so when both sides
            // would fail, its error is the one reported.
            std::optional<Variant> ls, rs;
            const Variant* l = operand(n.a, f, ls);
            if (!l) return nullptr;
            const Variant* r = operand(n.b, f, rs);
            if (!r) return nullptr;
            return eval_arithmetic(n.op, *l, *r, f, tmp);
        }
    }
}

}  // namespace

// These are defaulted below the definition of Impl because destroying the owned Impl needs its
// complete type.
Expression::Expression() = default;
Expression::~Expression() = default;
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;

bool Expression::parse(const String& text, const std::vector<String>& names,
                       std::shared_ptr<const FunctionTable> functions) {
    return parse_with(text, names, false, std::move(functions));
}

// Names get their slots in order of first use: b + a * b collects b, then a.
bool Expression::parse_free(const String& text, std::shared_ptr<const FunctionTable> functions) {
    return parse_with(text, {}, true, std::move(functions));
}

bool Expression::parse_with(const String& text, const std::vector<String>& names, bool collect,
                            std::shared_ptr<const FunctionTable> functions) {
    // The old result is dropped first and impl_ is set again only at the end, so a failed parse
    // leaves the expression unparsed, with error_ saying why, and never half built.
    impl_.reset();
    text_ = text;
    names_ = names;
    error_.clear();
    std::vector<Token> toks;
    String err;
    if (!lex(text, toks, err)) {
        error_ = err + " in " + quoted(text);
        return false;
    }
    auto impl = std::make_unique<Impl>();
    impl->functions = std::move(functions);
    Parser parser(toks, names_, collect, *impl);
    impl->root = parser.parse_all(err);
    if (impl->root < 0) {
        error_ = err + " in " + quoted(text);
        return false;
    }
    // The steps stay empty when the root is arithmetic or a plain value; execute and holds_in take
    // that as the sign to go through eval.
    if (is_truth_op(impl->nodes[size_t(impl->root)].op)) collect_truth_steps(*impl, impl->root, impl->truth_steps);
    impl->name_keys.reserve(names_.size());
    for (const String& name : names_) impl->name_keys.emplace_back(Variant(name));
    impl->name_hints = std::make_unique<std::atomic<uint32_t>[]>(names_.size());
    impl_ = std::move(impl);
    return true;
}

bool Expression::is_parsed() const { return impl_ != nullptr; }

bool Expression::execute(const ExpressionInputs& inputs, Variant& out, String* error) const {
    // Cleared before anything is read, so that out is nil after a failure. It must therefore not
    // be one of the inputs.
    out = Variant();
    if (!impl_) {
        if (error) *error = error_.empty() ? "expression not parsed" : error_;
        return false;
    }
    // Extra inputs are ignored; with too few, a VAR node would read past the end.
    if (inputs.size() < names_.size()) {
        if (error)
            *error = "expected " + std::to_string(names_.size()) + " values, got " + std::to_string(inputs.size()) +
                     " in " + quoted(text_);
        return false;
    }
    Frame frame{*impl_, inputs, text_, error, impl_->has_calls};
    if (!impl_->unknown.empty()) {
        frame.fail(impl_->unknown.front());
        return false;
    }
    if (!impl_->truth_steps.empty()) {
        bool ok = true;
        const bool holds = run_truth_steps(frame, ok);
        if (ok) out = holds;
        return ok;
    }
    Variant tmp;
    const Variant* result = eval(impl_->root, frame, tmp);
    if (!result) return false;
    // A result outside tmp is a constant or a value belonging to the caller, so it is copied and
    // not moved from.
    if (result == &tmp)
        out = std::move(tmp);
    else
        out = *result;
    return true;
}

namespace {

// The values of an expression's names found in a context, in the order of the names.
class NamedValues {
public:
    // False, with the error when wanted, when context lacks a name.
    bool gather(const Expression::Impl& impl, const std::vector<String>& names, const String& text,
                const Dictionary& context, String* error) {
        const size_t n = impl.name_keys.size();
        if (n > INLINE) {
            more_ = std::make_unique<const Variant*[]>(n);
            values_ = more_.get();
        }
        const std::vector<Dictionary::Entry>& entries = context.entries();
        for (size_t i = 0; i < n; ++i) {
            const HashedKey& key = impl.name_keys[i];
            std::atomic<uint32_t>& hint = impl.name_hints[i];
            const size_t at = hint.load(std::memory_order_relaxed);
            // The guess counts only if the key stored there matches, so a hint left by another
            // context or another thread may cost a look-up but does not give a wrong value.
            if (at < entries.size() && entries[at].first == key.key()) {
                values_[i] = &entries[at].second;
                continue;
            }
            values_[i] = context.getptr(key);
            if (!values_[i]) {
                if (error) *error = "unknown identifier '" + names[i] + "' in " + quoted(text);
                return false;
            }
            // The value sits inside its entry, so the entry's place follows from the address.
            const auto offset =
                reinterpret_cast<const char*>(values_[i]) - reinterpret_cast<const char*>(&entries[0].second);
            // For a value in the third entry the offset is twice the size of an entry, so the hint
            // becomes 2.
            hint.store(uint32_t(size_t(offset) / sizeof(Dictionary::Entry)), std::memory_order_relaxed);
        }
        inputs_ = ExpressionInputs(values_, n);
        return true;
    }
    const ExpressionInputs& inputs() const { return inputs_; }

private:
    // Up to 16 names need no heap allocation. values_ starts out pointing at the object's own
    // inline_, so a NamedValues must stay where it was made, and its pointers hold only while the
    // context is unchanged.
    static constexpr size_t INLINE = 16;
    const Variant* inline_[INLINE];
    std::unique_ptr<const Variant*[]> more_;
    const Variant** values_ = inline_;
    ExpressionInputs inputs_;
};

}  // namespace

bool Expression::execute_in(const Dictionary& context, Variant& out, String* error) const {
    // Without a parse, execute is called just for its error path, which clears out and reports
    // why.
    if (!impl_) return execute(ExpressionInputs(), out, error);
    NamedValues values;
    if (!values.gather(*impl_, names_, text_, context, error)) {
        out = Variant();
        return false;
    }
    return execute(values.inputs(), out, error);
}

// Stricter than the to_bool that and, or and not apply to their terms: nil, text and containers do
// not hold, whatever they contain, and only a bool or a number is asked for its truth.
bool Expression::holds(const Variant& result) {
    switch (result.get_type()) {
        case Variant::BOOL:
        case Variant::INT:
        case Variant::FLOAT:
            return result.to_bool();
        default:
            return false;
    }
}

bool Expression::holds_in(const Dictionary& context) const {
    if (!impl_ || !impl_->unknown.empty()) return false;
    NamedValues values;
    if (!values.gather(*impl_, names_, text_, context, nullptr)) return false;
    if (impl_->truth_steps.empty()) {
        Variant result;
        return execute(values.inputs(), result) && holds(result);
    }
    // Logic runs straight from the steps, with no result Variant in between. The count of inputs
    // needs no check here, as gather found a value for each name.
    Frame frame{*impl_, values.inputs(), text_, nullptr, impl_->has_calls};
    bool ok = true;
    const bool result = run_truth_steps(frame, ok);
    return ok && result;
}

// ---------------------------------------------------------------------------------------------
// Cache

namespace {

// by_text owns the expressions through unique_ptr, so their addresses survive rehashing and seen
// can keep plain pointers to them. The two must be cleared together.
struct CacheState {
    // The last parse handed out for a text object at this address.
    struct Seen {
        const String* at = nullptr;
        const Expression* expr = nullptr;
    };
    static constexpr size_t SEEN_SLOTS = 64;

    std::unordered_map<String, std::unique_ptr<Expression>> by_text;
    std::array<Seen, SEEN_SLOTS> seen{};
};

CacheState& cache_state() {
    // One cache per thread needs no lock, but a text used by two threads is parsed in each.
    thread_local CacheState state;
    return state;
}

}  // namespace

const Expression& ExpressionCache::get(const String& text) {
    CacheState& cache = cache_state();
    // The shift drops the low address bits, which vary little between String objects. Texts 1024
    // bytes apart share a slot, since 1024 / 16 is 64; such a clash costs only the look-up in
    // by_text.
    CacheState::Seen& seen = cache.seen[(reinterpret_cast<uintptr_t>(&text) >> 4) % CacheState::SEEN_SLOTS];
    // The address alone proves nothing, since the String there may have changed or given way to
    // another, so the text is compared as well. A match saves hashing the text.
    if (seen.at == &text && seen.expr->get_text() == text) return *seen.expr;
    const Expression* expr;
    if (auto it = cache.by_text.find(text); it != cache.by_text.end()) {
        expr = it->second.get();
    } else {
        // A full cache is emptied whole, which destroys the expressions that get returned earlier
        // on this thread, so a caller must not keep a reference across later calls. The slot seen
        // refers to stays usable because clear refills the array in place.
        if (cache.by_text.size() >= MAX_ENTRIES) clear();
        auto parsed = std::make_unique<Expression>();
        parsed->parse_free(text);  // a failed parse is kept with its error
        expr = cache.by_text.emplace(text, std::move(parsed)).first->second.get();
    }
    seen = CacheState::Seen{&text, expr};
    return *expr;
}

size_t ExpressionCache::size() { return cache_state().by_text.size(); }

void ExpressionCache::clear() {
    CacheState& cache = cache_state();
    cache.by_text.clear();
    cache.seen.fill(CacheState::Seen());
}
