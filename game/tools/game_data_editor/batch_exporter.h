// The data editor's exporter: the dictionary forms of every item and recipe record under a
// content folder, written as one tab-indented JSON array to data_export.json at the content root,
// with a log of each file it took or skipped.
#pragma once

#include <vector>

#include "game/tools/game_data_editor/base_editor.h"

class LineEdit;
class TextEdit;

class BatchExporter : public BaseEditor {
    OBJ_CLASS(BatchExporter, BaseEditor)

public:
    static constexpr const char* LAYOUT = "res://scene/tools/game_data_editor/editors/batch_exporter";
    static constexpr const char* EXPORT_FILE = "res://data_export.json";

    void _setup_ui() override;
    void _connect_signals() override;
    // Exports the folder of the folder field; false when the export file could not be written.
    bool export_all();

    // The record files under folder (a content path), depth first in listing order, entries
    // starting with "." passed over. A folder that cannot be opened, or lies outside the content
    // root, adds "无法打开目录: <path>" to log and gives nothing.
    static std::vector<String> collect_records(const String& folder, String& log);

    LineEdit* folder_edit() const { return folder_; }
    TextEdit* log_edit() const { return log_; }

    static void bind_members(ClassBinder& b);

private:
    LineEdit* folder_ = nullptr;
    TextEdit* log_ = nullptr;
};
