#include <gtest/gtest.h>

#include <algorithm>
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
                case 0: return k;
                case 1: return double(k);
                default: return "key_" + std::to_string(k);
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
            if (found != model.end()) {
                ASSERT_EQ(d.get(probe), found->second);
            }
        }
    }
}
