// The binary value encoding used by save files: typed, little-endian, keeps dictionary key
// order and int versus float. Objects and callables are encoded as nil. Decoding accepts
// untrusted bytes: it never reads past the end and rejects garbage with false.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/variant.h"

// Containers nested deeper than this are refused by both encoder and decoder.
constexpr int MARSHALL_MAX_DEPTH = 256;
// Upper bound for any declared length (bytes of a text, elements of a container).
constexpr uint32_t MARSHALL_MAX_LENGTH = 256u * 1024u * 1024u;

Bytes encode_variant(const Variant& v);
// Appends the encoding of v to out; false (and a log line) when v nests too deep, in which
// case the too-deep parts are written as nil.
bool encode_variant_append(const Variant& v, Bytes& out);
// Decodes one value from data[0, len). With used given, it receives the bytes consumed and
// trailing bytes are allowed; without it the value must fill the buffer exactly.
bool decode_variant(const uint8_t* data, size_t len, Variant& out, size_t* used = nullptr);
inline bool decode_variant(const Bytes& data, Variant& out, size_t* used = nullptr) {
    return decode_variant(data.data(), data.size(), out, used);
}
