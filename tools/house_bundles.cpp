/*
 * Reads a JSON object of house ids to gift lists, keeps the usable entries, and stores each
 * resulting list in the custom data of the item record of the same id. The subcommand sets the
 * content root first, since the table's path is resolved against it, then passes the Dictionary
 * filled by read straight to configure. Problems inside the table are warnings and do not affect
 * the exit code, while houses that configure could not update do.
 */
#include "tools/house_bundles.h"

#include "engine/core/file_access.h"
#include "engine/core/json.h"
#include "engine/core/paths.h"
#include "engine/core/print.h"
#include "game/items/item.h"
#include "game/simulation/services/logger.h"
#include "tools/generator_common.h"
#include "tools/json_fields.h"
#include "tools/subcommands.h"

namespace {

const char* const TOOL = "house-bundles";

}  // namespace

bool HouseBundles::read(Dictionary& bundles) {
    // Cleared before anything can fail, so a false return leaves the caller with an empty
    // Dictionary, not with old entries.
    bundles = Dictionary();
    const String file = Paths::content_path(TABLE);
    String text;
    if (!generator_common::read_table(file, text)) return false;
    const Variant parsed = JSON::parse(text);
    if (!parsed.is_dict()) {
        Logger::error("[%s] %s: expects an object of house id to its furniture list", TOOL, file);
        return false;
    }
    // This table exists for the warnings alone: RowScope takes the row's name from row_names, so
    // lines name the house id in place of a row number.
    generator_common::Table table{TOOL, "house_bundles.json", {}, {}, {}};
    for (const auto& [house, list] : parsed.as_dict()) {
        table.rows.push_back(list);
        table.row_names.push_back(house.to_string());
    }
    size_t i = 0;
    // Walks the same Dictionary as the loop above, so i stays in step with the names pushed there.
    // The increment sits in the RowScope line so that the early continue cannot skip it.
    for (const auto& [house, list] : parsed.as_dict()) {
        generator_common::RowScope scope(table, i++);
        if (!list.is_array()) {
            generator_common::warn_cell("items", "expects a list of gift entries; the house gets none");
            // The house gets no key in bundles, so configure does not visit its record. A list
            // whose entries are all dropped differs: it is stored empty and written as such.
            continue;
        }
        Array entries;
        for (const Variant& entry : list.as_array()) {
            const JsonFields f(entry.as_dict());
            const String item_id = f.text("item_id");
            // A missing quantity counts as 1. A quantity of 2.7 is cut to 2 and kept, while 0.5 is
            // cut to 0 and the entry is dropped below.
            const int64_t quantity = f.whole("quantity", 1);
            if (!entry.is_dict() || item_id.empty() || quantity < 1) {
                generator_common::warn_cell("item_id", entry.stringify() + " gives nothing; dropped");
                continue;
            }
            entries.push_back(Dictionary{{"item_id", item_id}, {"quantity", quantity}});
        }
        bundles[house] = entries;
    }
    return true;
}

void HouseBundles::configure(const Dictionary& bundles, int64_t& successes, int64_t& failures) {
    successes = failures = 0;
    print_line("=== 开始配置房型绑定家具 ===");
    for (const auto& [house, list] : bundles) {
        const String id = house.to_string();
        const String path = String(HOUSE_FOLDER) + "/" + id;
        // The id is checked before the path is looked up, because it becomes the last segment of a
        // record path.
        if (!generator_common::usable_id(id) || !ResourceLoader::exists(path)) {
            Logger::warn("房型物品不存在: %s", path);
            ++failures;
            continue;
        }
        Ref<Item> item = ResourceLoader::load(path, "Item", false).cast<Item>();
        if (item.is_null() || item->properties.is_null()) {
            Logger::warn("无法加载房型物品: %s", path);
            ++failures;
            continue;
        }
        // The custom data is copied, changed and assigned back whole, so the record's other custom
        // keys survive and only "bundled_items" is replaced.
        Dictionary custom = item->properties->custom_data.duplicate(true);
        custom["bundled_items"] = list.as_array().duplicate(true);
        item->properties->custom_data = custom;
        String error;
        if (!generator_common::write_record(*item, ResourceLoader::record_file(path), &error)) {
            Logger::error("保存失败: %s, 错误码: %s", path, error);
            ++failures;
            continue;
        }
        print_fmt("已配置: %s -> %d 个赠品", id, int64_t(list.as_array().size()));
        ++successes;
    }
    print_line("=== 配置完成 ===");
    print_fmt("成功: %d, 失败: %d", successes, failures);
}

// Returns 2 for a bad argument, including a trailing --content without a folder, 1 when the table
// cannot be read or any house failed, else 0. After a 1, the houses that succeeded are still
// saved.
int run_house_bundles(const SubcommandArgs& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--content" && i + 1 < args.size()) {
            Paths::set_content_root(args[++i]);
        } else {
            Logger::error("usage: contenttool house-bundles [--content DIR]; unknown argument '%s'", args[i]);
            return 2;
        }
    }
    Dictionary bundles;
    if (!HouseBundles::read(bundles)) return 1;
    int64_t successes = 0, failures = 0;
    HouseBundles::configure(bundles, successes, failures);
    return failures == 0 ? 0 : 1;
}
