// The id the message board sends as the player's device: the MD5 digest of a random id made
// once per install and kept in the user folder. No hardware id is read, so a public board
// cannot follow a player across installs.
#pragma once

#include "engine/core/variant.h"

namespace board_device_id {

// File name of the install id in the user folder.
constexpr const char* INSTALL_ID_FILE = "board_install_id";

// 32 hexadecimal digits; the install id is made and kept on first use (made anew, and kept
// when possible, when the file is missing or damaged).
String get();

}  // namespace board_device_id
