/*
 * Produces a stable device id for the message board by reading, or creating, a random install id
 * in the user folder and returning its MD5 digest. The stored id itself is not handed out.
 */
#include "game/interface/board/board_device_id.h"

#include "engine/core/clock.h"
#include "engine/core/crypto.h"
#include "engine/core/file_access.h"
#include "engine/core/paths.h"
#include "game/simulation/services/logger.h"

namespace board_device_id {

namespace {

bool is_install_id(const String& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

String get() {
    const String path = Paths::user_path(INSTALL_ID_FILE);
    String id;
    if (FileAccess::exists(path) && FileAccess::read_text(path, id)) {
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' ')) id.pop_back();
        if (is_install_id(id)) return crypto::md5_hex(id);
    }
    // 16 random bytes give 32 hexadecimal digits, the length is_install_id demands; the MD5
    // fallback has the same form.
    id = crypto::random_hex(16);
    // Without a secure source: the time with a random number, as the platform-less fallback.
    if (id.empty()) id = crypto::md5_hex(std::to_string(Clock::unix_time()) + std::to_string(Clock::ticks_usec()));
    String error;
    // A failed write is only logged: the new id still serves this call, but a later call finds no
    // usable file and makes another.
    if (!FileAccess::replace_atomically(path, id + "\n", &error))
        Logger::warn("[MessageBoard] cannot keep the install id in %s: %s", path, error);
    return crypto::md5_hex(id);
}

}  // namespace board_device_id
