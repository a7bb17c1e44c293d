/*
 * Two popup dialogs over buff data, both built from the reflected properties of a buff's modules.
 * The configuration dialog works on a deep copy: setup_buff() turns the editable properties into
 * editor rows, and confirm() writes the rows back into the copy's modules and emits the result.
 * The detail dialog only reads, printing a running buff as label and value rows. Both walk the
 * same slot table and property filter, and both empty their content area at every setup_buff(), so
 * one dialog can serve buff after buff. Neither setup opens the window; that is left to the
 * caller.
 */
#include "game/devtools/moxi/moxi_buff_dialogs.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/json.h"
#include "engine/core/translation.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/check_box.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/separator.h"
#include "engine/ui/spin_box.h"
#include "game/devtools/moxi/moxi_ui.h"

REGISTER_CLASS(MoxiBuffConfigDialog);
REGISTER_CLASS(MoxiBuffDetailDialog);
REGISTER_SCENE(MoxiBuffConfigDialog::SCENE, false, [] { return static_cast<Node*>(new MoxiBuffConfigDialog()); });
REGISTER_SCENE(MoxiBuffDetailDialog::SCENE, false, [] { return static_cast<Node*>(new MoxiBuffDetailDialog()); });

namespace moxi_buff {

// Decides which module slots the dialogs look at and in what order they list them; a module in a
// slot missing here is not shown. The first string is the key for get_module(), so it must match
// the slot's name exactly. A new entry needs the array size raised too.
const HookSlotLabel DIALOG_SLOTS[15] = {
    {"on_create", "创建时触发"},
    {"on_remove", "移除时触发"},
    {"on_tick", "周期触发"},
    {"on_crafting_validate", "制作验证"},
    {"on_crafting_success_check", "制作成功率判定"},
    {"on_crafting_quality", "制作品质生成"},
    {"on_crafting_complete", "制作完成"},
    {"on_crafting_failed", "制作失败"},
    {"on_fishing_bite_check", "钓鱼咬钩"},
    {"on_fishing_qte_setup", "钓鱼QTE设置"},
    {"on_fishing_complete", "钓鱼完成"},
    {"on_shop_sell", "商店出售"},
    {"on_shop_buy", "商店购买"},
    {"on_drink_consume", "饮酒消耗"},
    {"on_answer_incorrect", "回答错误"},
};

// Properties a user may change: the settable ones, minus the resource's own bookkeeping. The
// pointers refer to existing property descriptions, which the caller does not own. A null module
// gives an empty list.
std::vector<const PropertyInfo*> editable_properties(const Object* module) {
    std::vector<const PropertyInfo*> out;
    if (!module) return out;
    for (const PropertyInfo* p : module->get_property_list())
        if (p->settable() && p->name != "resource_path" && p->name != "resource_name" &&
            p->name != "resource_local_to_scene" && p->name != "script")
            out.push_back(p);
    return out;
}

}  // namespace moxi_buff

namespace {

constexpr double NUMBER_BOUND = 999999.0;
const Color UNSUPPORTED_RED{1.0, 0.3, 0.3, 1.0};

String trimmed(const String& s) {
    const char* blanks = " \t\r\n\f\v";
    const size_t a = s.find_first_not_of(blanks);
    if (a == String::npos) return String();
    // The second search cannot fail, since a non-blank character was already found. For "  [1] "
    // the first is at 2 and the last at 4, so three characters are taken: "[1]".
    return s.substr(a, s.find_last_not_of(blanks) - a + 1);
}

// Returns the inner box of the scroll area, the part that clear() empties. The title and the
// buttons are children of the node named Box instead, so they stay when the content is rebuilt;
// the constructors find that node by its name.
VBoxContainer* make_frame(PopupPanel* dialog, const char* title) {
    dialog->set_exclusive(true);
    auto* box = dialog->create_child<VBoxContainer>("Box");
    Label* heading = moxi_ui::label(box, "Title", title);
    heading->add_theme_font_size_override("font_size", 18);
    auto* scroll = box->create_child<ScrollContainer>("Scroll");
    scroll->set_custom_minimum_size(Vector2(560, 420));
    scroll->set_horizontal_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
    auto* content = scroll->create_child<VBoxContainer>("Content");
    content->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    return content;
}

// queue_free() deletes later, so the old children are still in the list while new ones are added.
// Hiding them takes them off the screen at once, and the detail dialog's readers skip nodes queued
// for deletion for the same reason.
void clear(Node* content) {
    for (Node* child : content->get_children()) {
        if (auto* c = dynamic_cast<CanvasItem*>(child)) c->hide();
        child->queue_free();
    }
}

SpinBox* number_box(Node* parent, bool whole, double value) {
    auto* spin = parent->create_child<SpinBox>("Editor");
    spin->set_min(-NUMBER_BOUND);
    spin->set_max(NUMBER_BOUND);
    spin->set_step(whole ? 1.0 : 0.01);
    // The bounds are soft: with both flags set before the value goes in, a stored 2000000 is kept
    // and not cut to 999999.
    spin->set_allow_greater(true);
    spin->set_allow_lesser(true);
    spin->set_value_no_signal(value);
    spin->set_custom_minimum_size(Vector2(140, 0));
    return spin;
}

// The value an editor holds now, nil when it edits nothing.
Variant read_editor(const MoxiBuffConfigDialog::EditorRow& row) {
    // The widget type picks the conversion. The label of an unsupported property matches none of
    // the three casts and falls through to nil.
    if (auto* check = dynamic_cast<CheckBox*>(row.editor)) return check->is_pressed();
    if (auto* spin = dynamic_cast<SpinBox*>(row.editor)) {
        // A spin box holds a double, so whole numbers are rounded back: 4.9999 becomes 5, where a
        // plain cast would give 4.
        if (row.type == Variant::INT) return int64_t(std::llround(spin->get_value()));
        return spin->get_value();
    }
    if (auto* line = dynamic_cast<LineEdit*>(row.editor)) {
        const String text = trimmed(line->get_text());
        // Text is tried as JSON only in square brackets: "[1, 2]" becomes a list, while "[1, 2"
        // stays text, which fits() then refuses for a list property.
        if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
            String error;
            Variant parsed = JSON::parse(text, &error);
            if (error.empty() && parsed.is_array()) return parsed;
        }
        return text;
    }
    return Variant();
}

// Whether a property of the kind can hold the value: a list only a list, a text only a text.
bool fits(Variant::Type type, const Variant& value) {
    if (type == Variant::ARRAY) return value.is_array();
    if (type == Variant::STRING) return value.is_string();
    // Booleans and numbers need no check, as their widgets already yield the right type.
    return true;
}

String shown_value(const PropertyInfo* p, const Variant& v) {
    switch (p->type) {
        case Variant::BOOL:
            return v.to_bool() ? "✓" : "✗";
        case Variant::STRING:
            return "\"" + v.to_string() + "\"";
        case Variant::ARRAY:
            return JSON::stringify(v);
        default:
            return v.to_string();
    }
}

}  // namespace

// ---- configuration dialog -----------------------------------------------------------------

MoxiBuffConfigDialog::MoxiBuffConfigDialog() {
    set_name("MoxiBuffConfigDialog");
    content_ = make_frame(this, TITLE);
    auto* buttons = get_node_as<VBoxContainer>("Box")->create_child<HBoxContainer>("Buttons");
    Button* ok = moxi_ui::button(buttons, "Confirm", "确定");
    Button* cancel = moxi_ui::button(buttons, "Cancel", "取消");
    ok->connect("pressed", Callable([this](const Array&) { confirm(); }, this));
    // Cancelling needs no undo, because the editors write nothing to the modules before confirm().
    cancel->connect("pressed", Callable([this](const Array&) { hide(); }, this));
    hide();
}

void MoxiBuffConfigDialog::setup_buff(const Ref<BuffData>& buff) {
    clear(content_);
    module_editors_.clear();
    // A deep copy, so the modules are copied along with the buff and the caller's object stays as
    // it was. With a null buff the dialog is left empty and confirm() does nothing.
    buff_data_ = buff.is_valid() ? buff->duplicate(true).cast<BuffData>() : Ref<BuffData>();
    if (buff_data_.is_null()) return;
    moxi_ui::label(content_, "Header", format("Buff: %s", tr(buff_data_->buff_name)));
    Label* description = moxi_ui::label(content_, "Description", tr(buff_data_->description));
    description->set_autowrap_mode(Label::AUTOWRAP_WORD);
    content_->create_child<HSeparator>("Separator");
    for (const moxi_buff::HookSlotLabel& slot : moxi_buff::DIALOG_SLOTS) {
        Ref<BaseBuffModule> module = buff_data_->get_module(slot.slot);
        const std::vector<const PropertyInfo*> properties = moxi_buff::editable_properties(module.ptr());
        // Slots with no module, or with nothing to edit, get no group at all; the detail dialog
        // does list the latter.
        if (module.is_null() || properties.empty()) continue;
        // Holds a reference to the copy's module, so confirm() can write to it without looking the
        // slot up again.
        ModuleEditors group{slot.slot, module, {}};
        auto* box = content_->create_child<VBoxContainer>(slot.slot);
        moxi_ui::label(box, "GroupTitle", format("【%s】 (%s)", slot.label, module->get_class()));
        for (const PropertyInfo* p : properties) {
            auto* line = box->create_child<HBoxContainer>(p->name);
            Label* name = moxi_ui::label(line, "Name", p->name);
            name->set_custom_minimum_size(Vector2(220, 0));
            const Variant value = p->getter(module.ptr());
            Control* editor = nullptr;
            switch (p->type) {
                case Variant::BOOL: {
                    auto* check = line->create_child<CheckBox>("Editor");
                    check->set_auto_translate(false);
                    check->set_pressed_no_signal(value.to_bool());
                    editor = check;
                    break;
                }
                case Variant::INT:
                    editor = number_box(line, true, double(value.to_int()));
                    break;
                case Variant::FLOAT:
                    editor = number_box(line, false, value.to_float());
                    break;
                case Variant::STRING:
                case Variant::ARRAY: {
                    auto* edit = line->create_child<LineEdit>("Editor");
                    // The text is a stored value that confirm() reads back, so it must appear as
                    // it is and not translated.
                    edit->set_auto_translate(false);
                    edit->set_custom_minimum_size(Vector2(220, 0));
                    if (p->type == Variant::ARRAY) {
                        // Written as JSON so that read_editor() can parse the same text back into
                        // a list.
                        edit->set_text(JSON::stringify(value));
                        edit->set_placeholder("JSON格式数组");
                    } else {
                        edit->set_text(value.to_string());
                    }
                    editor = edit;
                    break;
                }
                default: {
                    // The row is kept with a label as its editor: the property stays visible, and
                    // confirm() skips it because read_editor() gives nil.
                    Label* unsupported =
                        moxi_ui::label(line, "Editor", format("不支持的类型: %s", Variant::type_name(p->type)));
                    moxi_ui::tint(unsupported, UNSUPPORTED_RED);
                    editor = unsupported;
                }
            }
            group.rows.push_back({p->name, p->type, editor});
        }
        module_editors_.push_back(std::move(group));
    }
}

// Looks in the stored rows and not in the node tree, where children of the previous setup may
// still be waiting for deletion. Null when the slot has no group or the property no row.
Control* MoxiBuffConfigDialog::editor(const String& slot, const String& property) const {
    for (const ModuleEditors& group : module_editors_)
        if (group.slot == slot)
            for (const EditorRow& row : group.rows)
                if (row.property == property) return row.editor;
    return nullptr;
}

void MoxiBuffConfigDialog::confirm() {
    if (buff_data_.is_null()) return;
    for (const ModuleEditors& group : module_editors_)
        for (const EditorRow& row : group.rows) {
            const Variant value = read_editor(row);
            // A skipped row leaves the value the copy already has, so a mistyped list loses that
            // one edit and the other rows are still saved.
            if (value.get_type() == Variant::NIL || !fits(row.type, value)) continue;
            group.module->set(row.property, value);
        }
    // Emitted after the rows are written, so receivers see the finished buff. They get the
    // dialog's own copy, which it goes on holding until the next setup_buff().
    emit("buff_configured", buff_data_);
    hide();
}

void MoxiBuffConfigDialog::bind_members(ClassBinder& b) { b.signal("buff_configured"); }

// ---- detail dialog ------------------------------------------------------------------------

MoxiBuffDetailDialog::MoxiBuffDetailDialog() {
    set_name("MoxiBuffDetailDialog");
    content_ = make_frame(this, TITLE);
    Button* close = moxi_ui::button(get_node_as<VBoxContainer>("Box"), "Close", "关闭");
    close->connect("pressed", Callable([this](const Array&) { hide(); }, this));
    hide();
}

void MoxiBuffDetailDialog::heading(const String& text) {
    content_->create_child<HSeparator>();
    Label* l = moxi_ui::label(content_, "", text);
    l->add_theme_font_size_override("font_size", 16);
}

// The child names and the added colon are a contract with row_value(), which finds a row by them.
void MoxiBuffDetailDialog::row(const String& label, const String& value) {
    auto* line = content_->create_child<HBoxContainer>();
    Label* name = moxi_ui::label(line, "Label", label + ":");
    name->set_custom_minimum_size(Vector2(160, 0));
    moxi_ui::label(line, "Value", value);
}

// Takes a snapshot: the values are read once, so the stack count and the remaining time do not
// move until it is called again.
void MoxiBuffDetailDialog::setup_buff(const Ref<BuffInfo>& buff_info) {
    clear(content_);
    buff_info_ = buff_info;
    if (buff_info.is_null() || buff_info->buff_data.is_null()) return;
    const Ref<BuffData>& d = buff_info->buff_data;
    heading("基本信息");
    row("名称", tr(d->buff_name));
    row("描述", tr(d->description));
    row("ID", d->id);
    row("优先级", format("%d", d->priority));
    heading("当前状态");
    row("当前层数", format("%d / %d", buff_info->cur_stack, d->max_stack));
    if (d->is_forever) {
        row("持续时间", "永久");
    } else {
        // A timer that has run slightly below zero, say -0.02, is shown as 0.0.
        row("剩余时间", format("%.1f 秒", std::max(0.0, buff_info->duration_timer)));
        row("总持续时间", format("%.1f 秒", d->duration));
    }
    if (d->tick_time > 0) row("触发间隔", format("%.1f 秒", d->tick_time));
    if (!d->tags.empty()) {
        String joined;
        // The separator goes in front of a tag once there is text before it: a and b give "a, b".
        for (const Variant& tag : d->tags) joined += (joined.empty() ? "" : ", ") + tag.to_string();
        row("标签", joined);
    }
    heading("效果模块");
    for (const moxi_buff::HookSlotLabel& slot : moxi_buff::DIALOG_SLOTS) {
        Ref<BaseBuffModule> module = d->get_module(slot.slot);
        if (module.is_null()) continue;
        moxi_ui::label(content_, "", format("【%s】 - %s", slot.label, module->get_class()));
        const std::vector<const PropertyInfo*> properties = moxi_buff::editable_properties(module.ptr());
        if (properties.empty()) moxi_ui::label(content_, "", "  (无配置参数)");
        // The bullet is part of the label, so row_value() needs it as well: "  • amount" for a
        // property named amount.
        for (const PropertyInfo* p : properties) row("  • " + p->name, shown_value(p, p->getter(module.ptr())));
    }
}

// Returns the first match in display order, so when two modules share a property name, the one
// whose slot comes earlier in the table wins. Separators and headings have no Label and Value
// children and are passed over.
String MoxiBuffDetailDialog::row_value(const String& label) const {
    for (Node* child : content_->get_children()) {
        if (child->is_queued_for_deletion()) continue;
        auto* name = dynamic_cast<Label*>(child->get_node_or_null(NodePath("Label")));
        auto* value = dynamic_cast<Label*>(child->get_node_or_null(NodePath("Value")));
        if (name && value && name->get_text() == label + ":") return value->get_text();
    }
    return String();
}

// Goes depth first, so the texts come out in reading order, headings and row labels with their
// colons among the values. A node queued for deletion is skipped with all its children.
std::vector<String> MoxiBuffDetailDialog::texts() const {
    std::vector<String> out;
    // A std::function, because a lambda held in a plain auto variable could not call itself by
    // name.
    std::function<void(const Node*)> walk = [&](const Node* n) {
        for (Node* child : n->get_children()) {
            if (child->is_queued_for_deletion()) continue;
            if (auto* l = dynamic_cast<Label*>(child)) out.push_back(l->get_text());
            walk(child);
        }
    };
    walk(content_);
    return out;
}

void MoxiBuffDetailDialog::bind_members(ClassBinder&) {}
