// The developer panel's two buff dialogs. MoxiBuffConfigDialog edits a deep copy of a buff
// record: one editor per designer property of the module in each of fifteen hook slots, by the
// property's kind; confirming writes the values into the copy and hands it on. MoxiBuffDetailDialog
// shows a snapshot of an active buff: its identity, state and module parameters.
#pragma once

#include <vector>

#include "engine/ui/popup_panel.h"
#include "game/items/buff_info.h"

class Control;
class VBoxContainer;

namespace moxi_buff {
struct HookSlotLabel {
    const char* slot;
    const char* label;
};
// The hook slots the dialogs list, in order, with their labels.
extern const HookSlotLabel DIALOG_SLOTS[15];
// The properties of a module a designer sets, in declaration order (no record bookkeeping).
std::vector<const PropertyInfo*> editable_properties(const Object* module);
}  // namespace moxi_buff

class MoxiBuffConfigDialog : public PopupPanel {
    OBJ_CLASS(MoxiBuffConfigDialog, PopupPanel)

public:
    static constexpr const char* SCENE = "scene/manager/MOXI/moxi_buff_config_dialog";
    static constexpr const char* TITLE = "配置 Buff 效果参数";

    MoxiBuffConfigDialog();

    // Replaces the content with editors for a fresh deep copy of the record.
    void setup_buff(const Ref<BuffData>& buff);
    // Reads every editor into the copy, emits buff_configured with it and closes.
    void confirm();

    const Ref<BuffData>& buff_data() const { return buff_data_; }
    // One editor row: the property and the control that edits it (a label when its kind is
    // not supported).
    struct EditorRow {
        String property;
        Variant::Type type = Variant::NIL;
        Control* editor = nullptr;
    };
    struct ModuleEditors {
        String slot;
        Ref<BaseBuffModule> module;
        std::vector<EditorRow> rows;
    };
    const std::vector<ModuleEditors>& module_editors() const { return module_editors_; }
    // The editor of a slot's property, or null.
    Control* editor(const String& slot, const String& property) const;

    static void bind_members(ClassBinder& b);

private:
    Ref<BuffData> buff_data_;
    std::vector<ModuleEditors> module_editors_;
    VBoxContainer* content_ = nullptr;
};

class MoxiBuffDetailDialog : public PopupPanel {
    OBJ_CLASS(MoxiBuffDetailDialog, PopupPanel)

public:
    static constexpr const char* SCENE = "scene/manager/MOXI/moxi_buff_detail_dialog";
    static constexpr const char* TITLE = "Buff 详细信息";

    MoxiBuffDetailDialog();

    // Replaces the content with a snapshot of the active buff.
    void setup_buff(const Ref<BuffInfo>& buff_info);
    // The value shown for a row whose label is the text (without ":"), or "" when there is none.
    String row_value(const String& label) const;
    // Every text of the content, in order (headings, labels and values).
    std::vector<String> texts() const;

    static void bind_members(ClassBinder& b);

private:
    void heading(const String& text);
    void row(const String& label, const String& value);

    Ref<BuffInfo> buff_info_;
    VBoxContainer* content_ = nullptr;
};
