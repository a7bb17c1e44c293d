// The data editor's item form: id, name, description, max stack, price, icon and picture, saved
// as one item record directly in the item folder, where the item database finds it.
#pragma once

#include "game/items/item.h"
#include "game/tools/game_data_editor/base_editor.h"

class LineEdit;
class SpinBox;
class TextEdit;

class ItemEditor : public BaseEditor {
    OBJ_CLASS(ItemEditor, BaseEditor)

public:
    static constexpr const char* LAYOUT = "res://scene/tools/game_data_editor/editors/item_editor";
    static constexpr const char* ITEM_FOLDER = "resource/items_data/";
    static constexpr const char* ICON_FOLDER = "res://resource/pictureRes/item/64/";
    static constexpr const char* IMAGE_FOLDER = "res://resource/pictureRes/item/128/";

    void _setup_ui() override;
    void _connect_signals() override;
    void clear_form() override;
    // The item of the form; null with an error message for an empty or unusable id or an icon
    // outside the content root. A missing picture is warned and left out.
    Ref<Resource> create_resource() override;
    // Builds the item and writes it as resource/items_data/<id>; false when nothing was written.
    bool save();

    // A picture field's path: a full content path ("res://...") as typed, else a file of folder
    // with ".png" appended unless the text ends with it.
    static String picture_path(const String& text, const String& folder);

    LineEdit* id_edit() const { return id_; }
    LineEdit* name_edit() const { return name_; }
    TextEdit* description_edit() const { return description_; }
    SpinBox* max_stack_box() const { return max_stack_; }
    SpinBox* price_box() const { return price_; }
    LineEdit* icon_edit() const { return icon_; }
    LineEdit* image_edit() const { return image_; }

    static void bind_members(ClassBinder& b);

private:
    LineEdit* id_ = nullptr;
    LineEdit* name_ = nullptr;
    TextEdit* description_ = nullptr;
    SpinBox* max_stack_ = nullptr;
    SpinBox* price_ = nullptr;
    LineEdit* icon_ = nullptr;
    LineEdit* image_ = nullptr;
};
