/*
 * Checks the binary Variant encoding in both directions. Values go through encode_variant or
 * encode_variant_append and back through decode_variant, which reports the bytes it consumed so
 * that frames can be read one after another. The remaining tests cut, corrupt or hand-build frames
 * to check that the decoder stays within the buffer and within its depth limit.
 */
#include "engine/core/marshalls.h"

#include <gtest/gtest.h>
#include <random>

#include "engine/core/object.h"

namespace {

// The money value is -(2^53 + 1), which a double cannot hold, so a detour through floating point
// would change it. Keys 7 and 7.0 must stay two separate entries.
Dictionary sample_record() {
    Dictionary inner{{"z", 1}, {"a", 1.0}, {"m", Array{"x", Vector2i(-3, 4)}}};
    return Dictionary{
        {"self", NodePath("/root/World/Player")},
        {"money", int64_t(-9007199254740993)},
        {"ratio", 0.1},
        {"alive", true},
        {"dead", false},
        {"nothing", Variant()},
        {"name", "小明 \"quoted\""},
        {"pos", Vector2(1.5, -2.25)},
        {"spot", Vector3(0.5, -1.0, 2.0)},
        {"area", Rect2(1, 2, 3, 4)},
        {"tint", Color(0.1, 0.2, 0.3, 0.4)},
        {"blob", Bytes{0, 1, 255}},
        {"inner", inner},
        {7, "int key"},
        {7.0, "float key"},
        {"empty", Array{}},
    };
}

}  // namespace

TEST(Marshalls, RoundTripKeepsTypesAndKeyOrder) {
    Dictionary rec = sample_record();
    Bytes bytes = encode_variant(rec);
    Variant back;
    ASSERT_TRUE(decode_variant(bytes, back));
    EXPECT_EQ(back, Variant(rec));
    Dictionary d = back.as_dict();
    EXPECT_EQ(d.keys(), rec.keys());
    EXPECT_EQ(d["inner"].as_dict().keys(), (Array{"z", "a", "m"}));
    EXPECT_EQ(d["inner"].as_dict()["z"].get_type(), Variant::INT);
    EXPECT_EQ(d["inner"].as_dict()["a"].get_type(), Variant::FLOAT);
    EXPECT_EQ(d["self"].get_type(), Variant::NODE_PATH);
    EXPECT_EQ(d.get(7), Variant("int key"));
    EXPECT_EQ(d.get(7.0), Variant("float key"));
}

TEST(Marshalls, ScalarsAreLittleEndianAndTyped) {
    Bytes i = encode_variant(1);
    Bytes f = encode_variant(1.0);
    EXPECT_NE(i, f);
    // One tag byte plus an eight-byte value. The low byte comes first, so i[1] is 1 and i[8], the
    // high byte, is 0.
    ASSERT_EQ(i.size(), 9u);
    EXPECT_EQ(i[1], 1);
    EXPECT_EQ(i[8], 0);
    Variant v;
    ASSERT_TRUE(decode_variant(f, v));
    EXPECT_EQ(v.get_type(), Variant::FLOAT);
}

TEST(Marshalls, LiveObjectsAndCallablesEncodeAsNil) {
    Object* obj = ClassDB::instantiate("Object");
    Array a{Variant(obj), Callable(obj, "free"), 3};
    Variant back;
    ASSERT_TRUE(decode_variant(encode_variant(a), back));
    EXPECT_EQ(back, Variant(Array{Variant(), Variant(), 3}));
    delete obj;
}

TEST(Marshalls, UsedReportsFrameLengthAndTrailingBytesNeedIt) {
    Bytes two = encode_variant("first");
    Bytes second = encode_variant(2);
    two.insert(two.end(), second.begin(), second.end());
    Variant v;
    size_t used = 0;
    ASSERT_TRUE(decode_variant(two.data(), two.size(), v, &used));
    EXPECT_EQ(v, Variant("first"));
    // This call passes no used pointer, so it succeeds only if the second frame ends exactly at
    // the end of the buffer.
    ASSERT_TRUE(decode_variant(two.data() + used, two.size() - used, v));
    EXPECT_EQ(v, Variant(2));
    EXPECT_FALSE(decode_variant(two, v));  // trailing bytes without `used`
}

TEST(Marshalls, AppendingKeepsWhatIsThereAndGrowsForLongValues) {
    // Small and large values back to back in one buffer: each lands after the bytes before it,
    // however far the buffer has to grow for it.
    const std::vector<Variant> values{sample_record(), String(5000, 'x'),
                                      Dictionary{{"long", String(1500, 'y')}, {"n", 1}}, 7, sample_record()};
    // The marker byte stands for earlier content. Decoding therefore starts at offset 1, and the
    // used lengths must add up to the buffer size.
    Bytes out{0xAB};
    for (const Variant& v : values) ASSERT_TRUE(encode_variant_append(v, out));
    EXPECT_EQ(out[0], 0xAB);
    size_t pos = 1;
    for (const Variant& v : values) {
        Variant back;
        size_t used = 0;
        ASSERT_TRUE(decode_variant(out.data() + pos, out.size() - pos, back, &used));
        EXPECT_EQ(back, v);
        pos += used;
    }
    EXPECT_EQ(pos, out.size());
}

TEST(Marshalls, EveryTruncationIsRejected) {
    Bytes full = encode_variant(sample_record());
    for (size_t len = 0; len < full.size(); ++len) {
        // A fresh copy of exactly len bytes so the sanitizer sees any read past the end.
        Bytes cut(full.begin(), full.begin() + std::ptrdiff_t(len));
        // A failed decode leaves the output value alone but sets used to 0; both start with other
        // values to make that visible.
        Variant v = "untouched";
        size_t used = 99;
        EXPECT_FALSE(decode_variant(cut.data(), cut.size(), v, &used)) << "length " << len;
        EXPECT_EQ(v, Variant("untouched"));
        EXPECT_EQ(used, 0u);
    }
}

TEST(Marshalls, GarbledFramesNeverCrash) {
    Bytes full = encode_variant(sample_record());
    // The fixed seed repeats the same damage in each run. A flipped bit inside a payload can still
    // decode, so success is allowed and only the consumed length is bounded.
    std::mt19937 rng(1234);
    for (int round = 0; round < 3000; ++round) {
        Bytes bad = full;
        int flips = 1 + int(rng() % 4);
        for (int k = 0; k < flips; ++k) bad[rng() % bad.size()] ^= uint8_t(1u << (rng() % 8));
        Variant v;
        size_t used = 0;
        if (decode_variant(bad.data(), bad.size(), v, &used)) {
            EXPECT_LE(used, bad.size());
        }
    }
    for (int round = 0; round < 2000; ++round) {
        Bytes noise(rng() % 64);
        for (uint8_t& b : noise) b = uint8_t(rng());
        Variant v;
        decode_variant(noise, v);
    }
}

TEST(Marshalls, HostileHeadersAreRejected) {
    auto frame = [](std::initializer_list<uint8_t> b) { return Bytes(b); };
    Variant v;
    // Unknown tag; text claiming 4 GiB; array claiming more elements than bytes left;
    // dictionary with a key but no value.
    EXPECT_FALSE(decode_variant(frame({0xEE}), v));
    EXPECT_FALSE(decode_variant(frame({5, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}), v));
    // The count bytes are little-endian: FF FF FF 00 is 16777215 elements, with a single byte left
    // to hold them.
    EXPECT_FALSE(decode_variant(frame({11, 0xFF, 0xFF, 0xFF, 0x00, 0}), v));
    EXPECT_FALSE(decode_variant(frame({12, 1, 0, 0, 0, 0}), v));
    EXPECT_FALSE(decode_variant(nullptr, 0, v));

    // Arrays nested past the depth limit.
    Bytes deep;
    // Each header claims one element, the next array, and the last 0 fills the innermost. Nothing
    // is missing, so depth is the reason for refusal.
    for (int i = 0; i < MARSHALL_MAX_DEPTH + 10; ++i) deep.insert(deep.end(), {11, 1, 0, 0, 0});
    deep.push_back(0);
    EXPECT_FALSE(decode_variant(deep, v));

    // Many nested arrays that each claim nearly the whole buffer must not reserve that much.
    Bytes claims;
    // Each count is 0x100000, or 1048576, which is less than the bytes left in the 2097152-byte
    // buffer. A check of count against remaining bytes therefore passes at each level, and
    // reserving by count would add up across 200 levels.
    for (int i = 0; i < 200; ++i) claims.insert(claims.end(), {11, 0x00, 0x00, 0x10, 0x00});
    claims.resize(1 << 21, 0xEE);
    EXPECT_FALSE(decode_variant(claims, v));
}

TEST(Marshalls, SelfContainingArrayIsCutAtTheDepthLimit) {
    Array loop;
    loop.push_back(1);
    loop.push_back(loop);  // shares storage: a cycle
    Bytes out;
    // Encoding reports failure at the limit, yet what it wrote is still a complete frame that
    // decodes.
    EXPECT_FALSE(encode_variant_append(loop, out));
    Variant back;
    EXPECT_TRUE(decode_variant(out, back));
    loop.clear();  // break the cycle
}
