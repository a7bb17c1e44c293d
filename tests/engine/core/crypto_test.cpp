/*
 * Checks MD5 against known digests, and random hex for length and freshness.
 */
#include "engine/core/crypto.h"

#include <gtest/gtest.h>

TEST(Crypto, Md5MatchesKnownDigestsAndRandomHexIsFreshEachTime) {
    const std::pair<std::string_view, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
    };
    for (const auto& [text, digest] : cases) {
        SCOPED_TRACE(std::string(text));
        EXPECT_EQ(crypto::md5_hex(text), digest);
    }
    const String a = crypto::random_hex(16), b = crypto::random_hex(16);
    // Sixteen random bytes give two hex digits each, so 32 characters; two equal draws are
    // practically impossible.
    EXPECT_EQ(a.size(), 32u);
    EXPECT_NE(a, b);
}
