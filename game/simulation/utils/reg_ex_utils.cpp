/*
 * Scans a source text line by line and builds dictionary literal lines from the declarations it
 * finds, keeping their order and any repeats.
 */
#include "game/simulation/utils/reg_ex_utils.h"

#include <regex>
#include <sstream>

#include "engine/core/file_access.h"
#include "engine/core/paths.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/utils/file_utils.h"

String RegExUtils::convert_scriptvar_to_dict(const String& file_path) {
    String text;
    if (!FileAccess::read_text(Paths::resolve(file_path), text)) {
        Logger::error("[RegExUtils] 无法打开文件: %s", file_path);
        return String();
    }
    // Static, so it is compiled once. Text after the name is ignored: "var hp = 5" adds the line
    // "hp": hp, to the result.
    static const std::regex declaration("^var ([A-Za-z_][A-Za-z0-9_]*)");
    String result;
    std::istringstream lines(text);
    String line;
    std::smatch m;
    while (std::getline(lines, line))
        if (std::regex_search(line, m, declaration)) result += "\n\"" + m[1].str() + "\": " + m[1].str() + ",";
    return result;
}
