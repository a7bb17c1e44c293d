/*
 * Both functions fill a raw buffer through OpenSSL and pass it to to_hex, which writes two
 * lowercase digits per byte; when OpenSSL reports a failure they return an empty string instead.
 */
#include "engine/core/crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <vector>

namespace crypto {

namespace {

String to_hex(const unsigned char* bytes, size_t n) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    String out;
    out.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        // The high half of the byte comes first, so 0x3a gives "3a".
        out.push_back(DIGITS[bytes[i] >> 4]);
        out.push_back(DIGITS[bytes[i] & 0x0f]);
    }
    return out;
}

}  // namespace

String md5_hex(std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &size, EVP_md5(), nullptr) != 1) return String();
    return to_hex(digest, size);
}

String random_hex(size_t n) {
    std::vector<unsigned char> bytes(n);
    if (n > 0 && RAND_bytes(bytes.data(), int(n)) != 1) return String();
    return to_hex(bytes.data(), n);
}

}  // namespace crypto
