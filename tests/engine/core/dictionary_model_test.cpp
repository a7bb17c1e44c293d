#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <random>

#include "engine/core/variant.h"

// Random inserts, overwrites and erases checked against a plain list of entries: lookups, order
// and size must agree at every step, for small and large dictionaries alike.
TEST(DictionaryModel, MatchesAnOrderedListUnderRandomEdits) {
    std::mt19937 rng(7);
    for (int size_limit : {4, 12, 300}) {
        Dictionary d;
        std::vector<std::pair<Variant, Variant>> model;
        auto random_key = [&]() -> Variant {
            int k = int(rng() % unsigned(size_limit));
            switch (rng() % 3) {
                case 0:
                    return k;
                case 1:
                    return double(k);
                default:
                    return "key_" + std::to_string(k);
            }
        };
        for (int step = 0; step < 3000; ++step) {
            Variant key = random_key();
            auto it = std::find_if(model.begin(), model.end(), [&](const auto& e) { return e.first == key; });
            if (rng() % 4 == 0) {
                EXPECT_EQ(d.erase(key), it != model.end());
                if (it != model.end()) model.erase(it);
            } else {
                Variant value = int(step);
                d[key] = value;
                if (it != model.end())
                    it->second = value;
                else
                    model.emplace_back(key, value);
            }
            ASSERT_EQ(d.size(), model.size());
            if (step % 97 == 0) {
                size_t i = 0;
                for (const auto& [k, v] : d) {
                    ASSERT_EQ(k, model[i].first);
                    ASSERT_EQ(v, model[i].second);
                    ++i;
                }
            }
            Variant probe = random_key();
            auto found = std::find_if(model.begin(), model.end(), [&](const auto& e) { return e.first == probe; });
            ASSERT_EQ(d.has(probe), found != model.end());
            const Variant* hashed = d.getptr(HashedKey(probe));
            ASSERT_EQ(hashed != nullptr, found != model.end());
            if (found != model.end()) {
                ASSERT_EQ(d.get(probe), found->second);
                ASSERT_EQ(*hashed, found->second);
            }
        }
    }
}

// Keys that differ only in their high bits, as a crafted save or settings file holds them: every
// key is found, absent ones are not, and erasing keeps the rest in order.
TEST(DictionaryModel, KeysDifferingOnlyInHighBitsStayDistinct) {
    const std::pair<const char*, std::function<Variant(int64_t)>> kinds[] = {
        {"int", [](int64_t i) { return Variant(i << 40); }},
        {"negative int", [](int64_t i) { return Variant(-(i << 33)); }},
        {"Vector2i y", [](int64_t i) { return Variant(Vector2i(7, i << 36)); }},
        {"Vector2i x", [](int64_t i) { return Variant(Vector2i(i << 36, 7)); }},
        {"float", [](int64_t i) { return Variant(double(i << 20) * 1024.0 * 1024.0); }},
    };
    const int64_t n = 512;
    for (const auto& [name, key] : kinds) {
        SCOPED_TRACE(name);
        Dictionary d;
        for (int64_t i = 1; i <= n; ++i) d[key(i)] = i;
        ASSERT_EQ(d.size(), size_t(n));
        for (int64_t i = 1; i <= n; ++i) ASSERT_EQ(d.get(key(i)), Variant(i));
        EXPECT_FALSE(d.has(key(n + 1)));
        for (int64_t i = 1; i <= n; i += 2) d.erase(key(i));
        ASSERT_EQ(d.size(), size_t(n / 2));
        int64_t expect = 2;
        for (const auto& [k, v] : d) {
            ASSERT_EQ(v, Variant(expect));
            expect += 2;
        }
    }
}

// A key repeated in a list keeps its first place and takes the last value, below and above the
// size where the dictionary starts to index its keys; merging follows the same rule.
TEST(DictionaryModel, RepeatedKeysInListsAndMerges) {
    const Dictionary small{{"a", 1}, {"b", 2}, {"a", 3}};
    EXPECT_EQ(small.keys(), (Array{"a", "b"}));
    EXPECT_EQ(small.get("a"), Variant(3));

    const Dictionary large{{"k0", 0}, {"k1", 1}, {"k2", 2}, {"k3", 3}, {"k4", 4},  {"k5", 5},
                           {"k6", 6}, {"k7", 7}, {"k1", 8}, {"k8", 9}, {"k9", 10}, {"k8", 11}};
    EXPECT_EQ(large.keys(), (Array{"k0", "k1", "k2", "k3", "k4", "k5", "k6", "k7", "k8", "k9"}));
    EXPECT_EQ(large.get("k1"), Variant(8));
    EXPECT_EQ(large.get("k8"), Variant(11));
    EXPECT_EQ(large.getptr(HashedKey(Variant("k9")))->to_int(), 10);

    for (bool overwrite : {false, true}) {
        SCOPED_TRACE(overwrite ? "overwrite" : "keep");
        Dictionary merged = small.duplicate();
        merged.merge(large, overwrite);
        ASSERT_EQ(merged.size(), 12u);
        EXPECT_EQ(merged.keys()[0], Variant("a"));
        EXPECT_EQ(merged.keys()[2], Variant("k0"));
        EXPECT_EQ(merged.get("k9"), Variant(10));
        merged["k1"] = 20;
        merged.merge(large, overwrite);
        EXPECT_EQ(merged.get("k1"), Variant(overwrite ? 8 : 20));
        merged.merge(merged, overwrite);
        EXPECT_EQ(merged.size(), 12u);
        EXPECT_EQ(merged.get("k1"), Variant(overwrite ? 8 : 20));
    }
}
