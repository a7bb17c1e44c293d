#include "game/characters/ledger_index.h"

#include "engine/core/file_access.h"
#include "engine/core/json.h"
#include "engine/core/paths.h"
#include "game/simulation/services/logger.h"

Dictionary read_ledger_index(const String& path) {
    String file = Paths::content_path(path + ".json");
    String text, error;
    if (!FileAccess::read_text(file, text, &error)) {
        Logger::warn(format("ledger index %s not readable: %s", file, error));
        return Dictionary();
    }
    Variant v = JSON::parse(text, &error);
    if (!v.is_dict()) {
        Logger::error(format("ledger index %s is not a JSON object: %s", file, error));
        return Dictionary();
    }
    return v.as_dict();
}
