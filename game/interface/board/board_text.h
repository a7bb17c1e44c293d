// The message board's rules for what other players send: their texts are shown and kept as plain
// text, with control characters dropped and cut to a length; a read keeps at most a hundred
// messages. Shared by both cloud backends and the board panel.
#pragma once

#include <vector>

#include "engine/core/variant.h"

namespace board_text {

constexpr size_t MAX_TEXT_CHARS = 200;
constexpr size_t MAX_NICKNAME_CHARS = 24;
constexpr size_t MAX_MESSAGES = 100;
// Largest answer body a read accepts.
constexpr int64_t MAX_BODY_BYTES = 1 << 20;

struct Message {
    String text;
    String nickname;
};

// s without control characters (line breaks become spaces) or invalid UTF-8, trimmed and cut to
// max_chars characters.
String clean(const String& s, size_t max_chars);
// The messages of a list of records: each needs a text "text" and "nickname" (both cleaned, not
// empty), other records are skipped; only the last MAX_MESSAGES are kept.
std::vector<Message> messages_from(const Array& records);
// A body for the log: JSON whose keys name a token has those values hidden; any other text that
// mentions a token is withheld. Cut to 300 characters.
String loggable_body(const String& body);

}  // namespace board_text
