/*
 * Checks the JSON writer and parser, mostly by writing a Variant, parsing the text and comparing
 * the two. Exact strings are compared where the spelling matters, as with number forms,
 * indentation and key order. The later tests feed the parser broken text and expect nil, a message
 * and a line number counted from 1.
 */
#include "engine/core/json.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

TEST(Json, IntAndFloatStayDistinct) {
    Variant v = JSON::parse(R"({"i": 1, "f": 1.0, "e": 1e2, "n": -7, "big": 18446744073709551615})");
    Dictionary d = v.as_dict();
    EXPECT_EQ(d["i"].get_type(), Variant::INT);
    EXPECT_EQ(d["f"].get_type(), Variant::FLOAT);
    EXPECT_EQ(d["e"].get_type(), Variant::FLOAT);
    EXPECT_EQ(d["n"], Variant(-7));
    EXPECT_EQ(d["big"].get_type(), Variant::FLOAT);  // beyond int64

    // A whole float keeps a .0 or an exponent in the text. That is what lets the parser give FLOAT
    // back for 1.0 and INT for 1.
    EXPECT_EQ(JSON::stringify(Array{1, 1.0, 2.5, 1e20, -0.0}), "[1,1.0,2.5,1e+20,-0.0]");
    Variant back = JSON::parse(JSON::stringify(Array{1, 1.0, 1e20}));
    EXPECT_EQ(back, Variant(Array{1, 1.0, 1e20}));
}

TEST(Json, RoundTripKeepsNestingAndKeyOrder) {
    Dictionary inner{{"z", Array{true, false, Variant()}}, {"a", "text \"quoted\"\n\ttab \\ 中文"}};
    Dictionary root{{"b", 2}, {"a", inner}, {"c", Array{Array{}, Dictionary{}}}};
    String text = JSON::stringify(root);
    Variant back = JSON::parse(text);
    EXPECT_EQ(back, Variant(root));
    EXPECT_EQ(back.as_dict().keys(), (Array{"b", "a", "c"}));
    EXPECT_EQ(back.as_dict()["a"].as_dict().keys(), (Array{"z", "a"}));
}

TEST(Json, PrettyOutputUsesIndentAndSortedKeys) {
    Dictionary d{{"b", Array{1, 2}}, {"a", Dictionary{}}, {"c", Dictionary{{"y", 1}, {"x", 2}}}};
    EXPECT_EQ(JSON::stringify(d, "\t", true),
              "{\n\t\"a\": {},\n\t\"b\": [\n\t\t1,\n\t\t2\n\t],\n\t\"c\": {\n\t\t\"x\": 2,\n\t\t\"y\": 1\n\t}\n}");
    EXPECT_EQ(JSON::stringify(d, "", true), R"({"a":{},"b":[1,2],"c":{"x":2,"y":1}})");
}

TEST(Json, SortedKeysOrderByBytesAndKeepTiesInPlace) {
    // Shared first bytes, an empty key, a non-text key tied with a text key, bytes above ASCII.
    Dictionary small{{"b", 1}, {"ab", 2}, {"a", 3}, {"\u00e9", 4}, {7, 5}, {"7", 6}, {"", 7}};
    // Keys 7 and "7" both become the text "7", so they tie and stay in insertion order, 5 before
    // 6. The accented key is the bytes C3 A9 in UTF-8 and sorts after ASCII.
    EXPECT_EQ(JSON::stringify(small, "", true), "{\"\":7,\"7\":5,\"7\":6,\"a\":3,\"ab\":2,\"b\":1,\"\u00e9\":4}");
    // A large dictionary, given in reverse order.
    auto key = [](int i) { return (i < 10 ? "k0" : "k") + std::to_string(i); };
    Dictionary large;
    String expected;
    // The first pass inserts k39 but starts the expected text with k00. Padding to two digits
    // makes byte order match number order; otherwise k10 would sort before k2.
    for (int i = 0; i < 40; ++i) {
        large[key(39 - i)] = 39 - i;
        expected += (i ? ",\"" : "{\"") + key(i) + "\":" + std::to_string(i);
    }
    EXPECT_EQ(JSON::stringify(large, "", true), expected + "}");
}

TEST(Json, NonJsonValuesBecomeText) {
    Dictionary d{{"pos", Vector2(1.5, 2)}, {"path", NodePath("/root/World")}, {"nan", std::nan("")}, {3, "k"}};
    Variant back = JSON::parse(JSON::stringify(d));
    ASSERT_TRUE(back.is_dict());
    Dictionary b = back.as_dict();
    EXPECT_EQ(b["pos"], Variant(Variant(Vector2(1.5, 2)).to_string()));
    EXPECT_EQ(b["path"], Variant("/root/World"));
    EXPECT_TRUE(b["nan"].is_nil());
    EXPECT_EQ(b["3"], Variant("k"));  // keys are always text in JSON
}

TEST(Json, InvalidUtf8IsReplacedSoTheOutputStaysReadable) {
    // The literal is split because a hex escape takes as many digits as follow, so \xffb would be
    // one escape.
    String bad =
        "a\xff"
        "b";
    Variant back = JSON::parse(JSON::stringify(Variant(bad)));
    EXPECT_EQ(back, Variant("a\xEF\xBF\xBD"
                            "b"));
}

TEST(Json, MalformedInputGivesNilWithErrorLine) {
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"", 1},
        {"{", 1},
        {"{\"a\": 1,\n}", 2},
        {"[1,\n2,\n3", 3},
        {"[1 2]", 1},
        {"{\"a\" 1}", 1},
        {"\n\n  tru", 3},
        {"\"unterminated", 1},
        {"\"bad \\q escape\"", 1},
        {"[1] trailing", 1},
        {"{\"a\":\n\"\xff\"}", 2},
        {"01", 1},
    };
    for (const Case& c : cases) {
        String error = "unset";
        int line = -1;
        Variant v = JSON::parse(c.text, &error, &line);
        EXPECT_TRUE(v.is_nil()) << c.text;
        EXPECT_FALSE(error.empty()) << c.text;
        EXPECT_EQ(line, c.line) << c.text << " -> " << error;
    }
}

// The root is a dictionary, so any shorter prefix lacks its closing brace. A bare number would not
// work here, since 1 is a valid prefix of 12.
TEST(Json, EveryTruncationOfADocumentIsAnError) {
    String text = JSON::stringify(Dictionary{{"a", Array{1, 2.5, "x\ny"}}, {"b", Dictionary{{"c", true}}}}, "\t");
    for (size_t len = 0; len < text.size(); ++len) {
        String cut = text.substr(0, len);
        String error;
        int line = 0;
        EXPECT_TRUE(JSON::parse(cut, &error, &line).is_nil()) << cut;
        EXPECT_FALSE(error.empty()) << cut;
        EXPECT_GE(line, 1);
        EXPECT_LE(line, 1 + int(std::count(cut.begin(), cut.end(), '\n')));
    }
}

// Recursion without a limit could exhaust the stack on 100000 open brackets.
TEST(Json, DeepNestingIsAnErrorNotACrash) {
    String deep(100000, '[');
    String error;
    int line = 0;
    EXPECT_TRUE(JSON::parse(deep, &error, &line).is_nil());
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(line, 1);
}
