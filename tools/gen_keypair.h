// The key-pair tool: a new RSA key pair (2048-bit modulus) as PEM text in the per-user data
// folder, "private.key" (the whole key, readable by its owner only) and "public.key" (the public
// part alone). Nothing reads them; the private key is never printed or logged.
#pragma once

#include "engine/core/variant.h"

class KeyPairTool {
public:
    static constexpr const char* PRIVATE_FILE = "private.key";
    static constexpr const char* PUBLIC_FILE = "public.key";
    static constexpr int BITS = 2048;

    // Makes a new pair and replaces both files, or neither (the old pair stays on a failure).
    // False with an error line naming the file when one could not be written.
    [[nodiscard]] static bool write_pair(const String& user_dir);
};
