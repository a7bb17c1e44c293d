/*
 * Parses a JSON text into a dictionary, printing the parser's message with its line number when
 * the parser reports an error.
 */
#include "game/simulation/utils/json_utils.h"

#include "engine/core/json.h"
#include "engine/core/print.h"

Dictionary JsonUtils::json_to_dict(const String& json_string) {
    String error;
    int line = 0;
    const Variant data = JSON::parse(json_string, &error, &line);
    if (data.is_nil() && !error.empty()) {
        print_error("JSON 解析错误: " + error + " 在第 " + std::to_string(line) + " 行");
        return Dictionary();
    }
    return data.as_dict();
}
