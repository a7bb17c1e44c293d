// Digests and unpredictable bytes, through OpenSSL's libcrypto.
#pragma once

#include <string_view>

#include "engine/core/variant.h"

namespace crypto {

// The MD5 digest of data as 32 lowercase hexadecimal digits.
String md5_hex(std::string_view data);
// n bytes from the system's secure random source as 2n lowercase hexadecimal digits; "" when
// the source fails.
String random_hex(size_t n);

}  // namespace crypto
