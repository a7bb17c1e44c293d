// The data editor's recipe form: id, name, product, ingredient lines ("item:count"), duration and
// success rate, saved as one recipe record directly in the recipe folder.
#pragma once

#include "game/items/crafting/crafting_recipe.h"
#include "game/tools/game_data_editor/base_editor.h"

class LineEdit;
class SpinBox;
class TextEdit;

class RecipeEditor : public BaseEditor {
    OBJ_CLASS(RecipeEditor, BaseEditor)

public:
    static constexpr const char* LAYOUT = "res://scene/tools/game_data_editor/editors/recipe_editor";
    static constexpr const char* RECIPE_FOLDER = "resource/items_data/recipes/";

    void _setup_ui() override;
    void _connect_signals() override;
    void clear_form() override;
    // The food recipe of the form; null with an error message for an empty or unusable id.
    Ref<Resource> create_resource() override;
    // Builds the recipe and writes it as resource/items_data/recipes/<id>; false when nothing
    // was written.
    bool save();

    // The ingredients of the text: each line of exactly one ':' gives {"item_id", "quantity"}
    // (the name trimmed, the whole number of the count, 0 when it holds none); other lines and
    // empty ones are left out.
    static Array parse_ingredients(const String& text);

    LineEdit* id_edit() const { return id_; }
    LineEdit* name_edit() const { return name_; }
    LineEdit* output_edit() const { return output_; }
    TextEdit* ingredients_edit() const { return ingredients_; }
    SpinBox* duration_box() const { return duration_; }
    SpinBox* success_rate_box() const { return success_rate_; }

    static void bind_members(ClassBinder& b);

private:
    LineEdit* id_ = nullptr;
    LineEdit* name_ = nullptr;
    LineEdit* output_ = nullptr;
    TextEdit* ingredients_ = nullptr;
    SpinBox* duration_ = nullptr;
    SpinBox* success_rate_ = nullptr;
};
