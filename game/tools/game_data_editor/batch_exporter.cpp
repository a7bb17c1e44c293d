/*
 * Gathers item and recipe records from a content folder and writes their dictionary forms into one
 * JSON file. The layout function builds the fields, _setup_ui finds them by unique name, and the
 * export button runs export_all. That method collects the paths, loads and converts each record,
 * writes the array and only then shows the log, which it builds up in a local string that the
 * folder walk appends to as well.
 */
#include "game/tools/game_data_editor/batch_exporter.h"

#include "engine/core/file_access.h"
#include "engine/core/json.h"
#include "engine/core/paths.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/text_edit.h"
#include "game/items/crafting/crafting_recipe.h"
#include "game/items/item.h"
#include "game/tools/game_data_editor/editor_layout.h"

REGISTER_CLASS(BatchExporter);

namespace {

constexpr const char* RECORD_EXTENSION = ".json";

bool ends_with(const String& s, const String& suffix) {
    // The size test comes first because the unsigned subtraction would wrap round for a name
    // shorter than the suffix.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void collect_into(const String& folder, std::vector<String>& out, String& log) {
    const String dir = Paths::resolve(folder);
    // This runs again for each subfolder, so one that cannot be opened costs a log line while its
    // siblings are still read.
    if (!Paths::stays_in_content(folder) || !FileAccess::dir_exists(dir)) {
        log += "无法打开目录: " + folder + "\n";
        return;
    }
    String base = folder;
    while (!base.empty() && base.back() == '/') base.pop_back();
    for (const String& name : FileAccess::list_dir(dir, true)) {
        // Tested before the directory check, so a folder starting with a dot is passed over with
        // everything beneath it.
        if (name.empty() || name[0] == '.') continue;
        const String path = base + "/" + name;
        // The resolved dir serves the file system check, while path keeps the content form that
        // the loader and the log use.
        if (FileAccess::dir_exists(dir + "/" + name))
            collect_into(path, out, log);
        else if (ends_with(name, RECORD_EXTENSION))
            out.push_back(path);
    }
}

Node* make_layout() {
    auto* tab = new BatchExporter();
    tab->set_name("BatchExporter");
    GridContainer* form = editor_layout::form(tab);
    editor_layout::field<LineEdit>(form, "目录", "FolderEdit")->set_text("res://resource/items_data");
    editor_layout::button(tab, "ExportButton", "导出全部");
    auto* log = tab->create_child<TextEdit>("LogEdit");
    // Built by hand because it has no caption, so it needs the unique name set here for "%LogEdit"
    // to find it.
    log->set_unique_name_in_owner(true);
    log->set_auto_translate(false);
    log->set_editable(false);
    log->set_v_size_flags(Control::SIZE_EXPAND_FILL);
    return tab;
}

}  // namespace

REGISTER_SCENE(BatchExporter::LAYOUT, false, make_layout);

void BatchExporter::_setup_ui() {
    set_name("批量导出");
    folder_ = get_node_as<LineEdit>("%FolderEdit");
    log_ = get_node_as<TextEdit>("%LogEdit");
}

void BatchExporter::_connect_signals() {
    editor_layout::on_pressed(this, "ExportButton", [this] { export_all(); });
}

std::vector<String> BatchExporter::collect_records(const String& folder, String& log) {
    std::vector<String> out;
    collect_into(folder, out, log);
    return out;
}

bool BatchExporter::export_all() {
    // Both fields are null until _setup_ui has run, so an earlier call writes nothing.
    if (!folder_ || !log_) return false;
    const String folder = folder_->get_text();
    String log = "开始扫描: " + folder + "\n";
    Array forms;
    for (const String& path : collect_records(folder, log)) {
        Ref<Resource> record = ResourceLoader::load(path, "", false);
        if (!record.is_valid()) continue;
        // The type decides the conversion: the array mixes item and recipe forms in the order the
        // files were collected, and a record of another type is logged and left out.
        if (auto* item = dynamic_cast<Item*>(record.ptr())) {
            forms.push_back(item->to_dict());
            log += "已处理: " + path + " (Item)\n";
        } else if (auto* recipe = dynamic_cast<CraftingRecipe*>(record.ptr())) {
            forms.push_back(recipe->to_dict());
            log += "已处理: " + path + " (CraftingRecipe)\n";
        } else {
            log += "跳过 (未知类型或无to_dict): " + path + "\n";
        }
    }
    String error;
    // An empty array is written as well, so the result tells whether the write worked, not whether
    // records were found.
    const bool written =
        FileAccess::replace_atomically(Paths::resolve(EXPORT_FILE), JSON::stringify(forms, "\t", true), &error);
    if (written)
        log += String("\n导出成功! 文件保存至: ") + EXPORT_FILE;
    else
        log += String("\n导出失败: 无法写入文件 ") + EXPORT_FILE;
    log_->set_text(log);
    show_message(written ? "导出成功" : "导出失败", written ? "success" : "error");
    return written;
}

void BatchExporter::bind_members(ClassBinder&) {}
