/*
 * Turns the recipe form into a crafting recipe and saves it under its id. The layout function
 * creates the named fields, _setup_ui stores pointers to them, and the save button runs save,
 * which has create_resource check the id and fill the record. The ingredient text goes through
 * parse_ingredients, which splits it into lines and uses the two small text helpers for the name
 * and the count. The base class writes the record and reports the result.
 */
#include "game/tools/game_data_editor/recipe_editor.h"

#include <cctype>

#include "engine/scene/scene_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/spin_box.h"
#include "engine/ui/text_edit.h"
#include "game/simulation/utils/file_utils.h"
#include "game/tools/game_data_editor/editor_layout.h"

REGISTER_CLASS(RecipeEditor);

namespace {

String trim(const String& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    // Text of blanks alone ends here, so the search from the end below is sure to find a
    // character.
    if (first == String::npos) return String();
    // For " WP1 " first is 1 and the last index is 3, so 3 - 1 + 1 = 3 characters are kept.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The whole number a text holds: its leading sign and digits, 0 when there are none.
int64_t whole_number(const String& text) {
    size_t i = 0;
    bool negative = false;
    // The sign is consumed by the same step that tests it, so the digits start at the next
    // character.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int64_t value = 0;
    // Reading stops at the first character that is not a digit: "12x" gives 12, "-3" gives -3 and
    // "x2" gives 0. The cast is needed because isdigit is undefined for negative char values.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        // Checked before the multiplication, so value * 10 + 9 still fits in 64 bits; a longer
        // number keeps the digits read so far.
        if (value > (INT64_MAX - 9) / 10) break;
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

Node* make_layout() {
    auto* tab = new RecipeEditor();
    tab->set_name("RecipeEditor");
    GridContainer* form = editor_layout::form(tab);
    editor_layout::field<LineEdit>(form, "ID", "IdEdit")->set_placeholder("SP1");
    editor_layout::field<LineEdit>(form, "名称", "NameEdit");
    editor_layout::field<LineEdit>(form, "产出物品", "OutputEdit")->set_placeholder("WP1");
    auto* ingredients = editor_layout::field<TextEdit>(form, "材料 (物品:数量)", "IngredientsEdit");
    ingredients->set_custom_minimum_size(Vector2(0, 110));
    ingredients->set_placeholder("WP1:2");
    auto* duration = editor_layout::field<SpinBox>(form, "时长 (秒)", "DurationBox");
    duration->set_max(3600);
    duration->set_step(0.5);
    // clear_form repeats this 5.0 and the rate's 1.0, so a new default belongs in both places.
    duration->set_value(5.0);
    auto* rate = editor_layout::field<SpinBox>(form, "成功率", "SuccessRateBox");
    // The rate is a fraction, not a percentage: 1.0 is the top of the range and one step is 0.05.
    rate->set_max(1.0);
    rate->set_step(0.05);
    rate->set_value(1.0);
    editor_layout::button(tab, "SaveButton", "保存配方");
    return tab;
}

}  // namespace

REGISTER_SCENE(RecipeEditor::LAYOUT, false, make_layout);

void RecipeEditor::_setup_ui() {
    set_name("配方编辑器");
    id_ = get_node_as<LineEdit>("%IdEdit");
    name_ = get_node_as<LineEdit>("%NameEdit");
    output_ = get_node_as<LineEdit>("%OutputEdit");
    ingredients_ = get_node_as<TextEdit>("%IngredientsEdit");
    duration_ = get_node_as<SpinBox>("%DurationBox");
    success_rate_ = get_node_as<SpinBox>("%SuccessRateBox");
}

void RecipeEditor::_connect_signals() {
    editor_layout::on_pressed(this, "SaveButton", [this] { save(); });
}

void RecipeEditor::clear_form() {
    for (LineEdit* edit : {id_, name_, output_})
        if (edit) edit->clear();
    if (ingredients_) ingredients_->set_text("");
    if (duration_) duration_->set_value(5.0);
    if (success_rate_) success_rate_->set_value(1.0);
    BaseEditor::clear_form();
}

Array RecipeEditor::parse_ingredients(const String& text) {
    Array out;
    size_t start = 0;
    // For "WP1:2\nWP2:1" the first line ends at 5 and start becomes 6; the second ends at the
    // size, 11, and start becomes 12, which ends the loop. Setting end to the size is what lets a
    // last line without a newline count.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == String::npos) end = text.size();
        const String line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        const size_t colon = line.find(':');
        // The second search starts after the first colon, so "a:b:1" is left out instead of being
        // split at a guess.
        if (colon == String::npos || line.find(':', colon + 1) != String::npos) continue;
        // Both halves are trimmed, so "WP1 : 2" gives "WP1" and 2, and a carriage return at the
        // line's end does no harm. Repeated items stay separate entries.
        out.push_back(Dictionary{{"item_id", trim(line.substr(0, colon))},
                                 {"quantity", whole_number(trim(line.substr(colon + 1)))}});
    }
    return out;
}

Ref<Resource> RecipeEditor::create_resource() {
    // One test stands for all the fields, since _setup_ui fills the pointers together.
    if (!id_) return Ref<Resource>();
    const String id = id_->get_text();
    if (id.empty()) {
        show_message("ID不能为空", "error");
        return Ref<Resource>();
    }
    // save builds the file name from the id, so unusable characters are refused before the record
    // is made.
    if (!FileUtils::usable_id(id)) {
        show_message("ID只能由字母、数字、'_' 和 '-' 组成: " + id, "error");
        return Ref<Resource>();
    }
    Ref<CraftingRecipe> recipe = Ref<CraftingRecipe>::make();
    recipe->id = id;
    recipe->set_display_name(name_->get_text());
    recipe->crafting_output = output_->get_text();
    recipe->crafting_requirements = Ref<CraftingRequirements>::make();
    recipe->crafting_requirements->ingredients = parse_ingredients(ingredients_->get_text());
    recipe->crafting_params = Ref<CraftingParams>::make();
    recipe->crafting_params->duration = duration_->get_value();
    recipe->crafting_params->base_success_rate = success_rate_->get_value();
    return recipe;
}

bool RecipeEditor::save() {
    // A null record passes through the cast and ends in false; for a refused id the message is
    // already on show.
    Ref<CraftingRecipe> recipe = create_resource().cast<CraftingRecipe>();
    if (!recipe.is_valid()) return false;
    return save_record(recipe, String("res://") + RECIPE_FOLDER + recipe->id + ".json", "配方保存成功: ");
}

void RecipeEditor::bind_members(ClassBinder&) {}
