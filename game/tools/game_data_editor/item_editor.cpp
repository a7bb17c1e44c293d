/*
 * Turns the item form into an item record and saves it under its id. The layout function creates
 * the named fields, _setup_ui stores pointers to them, and the save button runs save. save lets
 * create_resource check the form and build the item, then passes it to the base class to be
 * written and reported. A form that fails a check has already shown its message by the time save
 * sees the null record.
 */
#include "game/tools/game_data_editor/item_editor.h"

#include "engine/core/file_access.h"
#include "engine/core/paths.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/spin_box.h"
#include "engine/ui/text_edit.h"
#include "game/simulation/utils/file_utils.h"
#include "game/tools/game_data_editor/editor_layout.h"

REGISTER_CLASS(ItemEditor);

namespace {

bool ends_with(const String& s, const String& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The field names here are the "%" names that _setup_ui looks up and the button name the one in
// _connect_signals; change them together.
Node* make_layout() {
    auto* tab = new ItemEditor();
    tab->set_name("ItemEditor");
    GridContainer* form = editor_layout::form(tab);
    editor_layout::field<LineEdit>(form, "ID", "IdEdit")->set_placeholder("WP1");
    editor_layout::field<LineEdit>(form, "名称", "NameEdit");
    auto* description = editor_layout::field<TextEdit>(form, "描述", "DescriptionEdit");
    description->set_custom_minimum_size(Vector2(0, 90));
    auto* max_stack = editor_layout::field<SpinBox>(form, "最大堆叠", "MaxStackBox");
    max_stack->set_min(1);
    max_stack->set_max(9999);
    // clear_form puts back the same 99, so a new default belongs in both places.
    max_stack->set_value(99);
    auto* price = editor_layout::field<SpinBox>(form, "价格", "PriceBox");
    price->set_max(999999);
    editor_layout::field<LineEdit>(form, "图标", "IconEdit")->set_placeholder("WP1");
    editor_layout::field<LineEdit>(form, "图片", "ImageEdit")->set_placeholder("WP1");
    editor_layout::button(tab, "SaveButton", "保存物品");
    return tab;
}

}  // namespace

REGISTER_SCENE(ItemEditor::LAYOUT, false, make_layout);

void ItemEditor::_setup_ui() {
    // Replaces the layout's node name with the title shown on the tab.
    set_name("物品编辑器");
    id_ = get_node_as<LineEdit>("%IdEdit");
    name_ = get_node_as<LineEdit>("%NameEdit");
    description_ = get_node_as<TextEdit>("%DescriptionEdit");
    max_stack_ = get_node_as<SpinBox>("%MaxStackBox");
    price_ = get_node_as<SpinBox>("%PriceBox");
    icon_ = get_node_as<LineEdit>("%IconEdit");
    image_ = get_node_as<LineEdit>("%ImageEdit");
}

void ItemEditor::_connect_signals() {
    editor_layout::on_pressed(this, "SaveButton", [this] { save(); });
}

void ItemEditor::clear_form() {
    // The null checks let the form be cleared before _setup_ui has found the fields.
    for (LineEdit* edit : {id_, name_, icon_, image_})
        if (edit) edit->clear();
    if (description_) description_->set_text("");
    if (max_stack_) max_stack_->set_value(99);
    if (price_) price_->set_value(0);
    BaseEditor::clear_form();
}

String ItemEditor::picture_path(const String& text, const String& folder) {
    if (text.rfind("res://", 0) == 0) return text;
    return folder + text + (ends_with(text, ".png") ? "" : ".png");
}

Ref<Resource> ItemEditor::create_resource() {
    // One test stands for all the fields, since _setup_ui fills the pointers together.
    if (!id_) return Ref<Resource>();
    const String id = id_->get_text();
    if (id.empty()) {
        show_message("ID不能为空", "error");
        return Ref<Resource>();
    }
    // The id becomes part of the file name in save, so its characters are checked before anything
    // is built.
    if (!FileUtils::usable_id(id)) {
        show_message("ID只能由字母、数字、'_' 和 '-' 组成: " + id, "error");
        return Ref<Resource>();
    }
    Ref<Item> item = Ref<Item>::make();
    item->id = id;
    item->set_display_name(name_->get_text());
    item->set_description(description_->get_text());
    item->properties = Ref<ItemProperties>::make();
    // The spin box holds a floating-point value; the cast drops any fraction.
    item->properties->max_stack = int64_t(max_stack_->get_value());
    item->properties->price = int64_t(price_->get_value());
    if (!icon_->get_text().empty()) {
        const String path = picture_path(icon_->get_text(), ICON_FOLDER);
        // A typed path is taken as it stands, so it is checked here; a refusal drops the whole
        // item, unlike a missing picture below.
        if (!Paths::stays_in_content(path)) {
            show_message("图标路径不在内容目录内: " + path, "error");
            return Ref<Resource>();
        }
        item->icon = Ref<UiIcon>::make();
        item->icon->type = UiIcon::LOCAL;
        item->icon->path = path;
    }
    if (!image_->get_text().empty()) {
        const String path = picture_path(image_->get_text(), IMAGE_FOLDER);
        // The folder check comes first, so the disk is not asked about a path outside the content
        // root.
        if (Paths::stays_in_content(path) && FileAccess::exists(Paths::resolve(path)))
            item->image = path;
        else
            show_message("警告: 找不到图片 " + path, "error");
    }
    return item;
}

bool ItemEditor::save() {
    Ref<Item> item = create_resource().cast<Item>();
    if (!item.is_valid()) return false;
    return save_record(item, String("res://") + ITEM_FOLDER + item->id + ".json", "物品保存成功: ");
}

void ItemEditor::bind_members(ClassBinder&) {}
