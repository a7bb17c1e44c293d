/*
 * Builds the three card scenes in code and fills them with recipe and item data. The builders name
 * the child nodes, and the setters find them again by those paths, such as "V/ItemName" or
 * "V/Counts/LabelPre", so a rename has to be made on both sides. The setters also store a title
 * and body on the card; pressing the small or overlaid button inside it calls show_touch_tooltip
 * by its bound name, which hands both strings to TouchTooltipManager. Category buttons have no
 * tooltip: they join one group when ready and report a choice by signal.
 */
#include "game/activities/item_crafting/crafting_cards.h"

#include <map>

#include "engine/core/translation.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"
#include "game/items/item_manager.h"
#include "game/simulation/services/touch_tooltip_data.h"
#include "game/simulation/services/touch_tooltip_manager.h"

using widget_layout::part;

REGISTER_CLASS(RecipeTypeSelect);
REGISTER_CLASS(ItemRecipe);
REGISTER_CLASS(SyntheticMaterials);

namespace {

// Wide enough that a place name stays on its line in the bubble.
constexpr double BUBBLE_WIDTH = 260;

// Only a bubble gets a preferred width; the drawer keeps the default of the data object. The
// target is held weakly, so the tooltip data does not keep a removed card alive.
void toggle_tooltip(Control* target, const String& title, const String& body, TouchTooltipManager::TooltipMode mode) {
    Ref<TouchTooltipData> data = Ref<TouchTooltipData>::make();
    if (mode == TouchTooltipManager::BUBBLE) data->preferred_width = BUBBLE_WIDTH;
    data->title = title;
    data->body = body;
    data->mode = mode;
    data->target_node = WeakRef<Control>(target);
    TouchTooltipManager::toggle_tooltip(data);
}

// Gives null both when the path leads nowhere and when the node there is not a T, which is why
// callers test the result before using it.
template <typename T>
T* named(const Node* root, const char* path) {
    return dynamic_cast<T*>(root->get_node_or_null(NodePath(path)));
}

// Works on its own copy, so the tooltip body passed in by set_recipe_table keeps its line breaks
// while the card shows them as spaces.
String one_line(String text) {
    for (char& c : text)
        if (c == '\n') c = ' ';
    return text;
}

}  // namespace

// The first request for a path creates the group and later ones get the same object, which is what
// makes separately built buttons exclusive. The local is a reference into the map: as a plain
// copy, the new group would never be stored and every caller would get its own.
Ref<ButtonGroup> crafting_button_group(const String& path) {
    // Kept for the whole run, as a shared resource is.
    static auto* groups = new std::map<String, Ref<ButtonGroup>>();
    Ref<ButtonGroup>& group = (*groups)[path];
    if (group.is_null()) group = Ref<ButtonGroup>::make();
    return group;
}

// ---- RecipeTypeSelect -------------------------------------------------------------------------

RecipeTypeSelect::RecipeTypeSelect() {
    set_toggle_mode(true);
    set_theme_type_variation(GameTheme::TAB_BUTTON);
}

// The caption is formed once, here, from the number in type: FISHING is 4 and gives
// "ITEM_CRAFT_TYPE_4". So type must be set before the button enters the tree, and reordering the
// enum changes which key a category uses.
void RecipeTypeSelect::_ready() {
    Button::_ready();
    set_text(format(TYPE_SUFFIX, type));
    set_button_group(crafting_button_group(BUTTON_GROUP));
}

// Switching category toggles two buttons of the group, the old one off and the new one on.
// Answering only the second gives listeners one signal per switch.
void RecipeTypeSelect::_toggled(bool pressed) {
    if (pressed) emit("type_selected", type, recipe_tag);
}

void RecipeTypeSelect::bind_members(ClassBinder& b) {
    b.property("type", &RecipeTypeSelect::type);
    b.property("recipe_tag", &RecipeTypeSelect::recipe_tag);
    b.signal("type_selected");
}

// ---- ItemRecipe -------------------------------------------------------------------------------

ItemRecipe::ItemRecipe() {
    set_toggle_mode(true);
    set_theme_type_variation(GameTheme::PICK_TILE);
}

// A null recipe is stored and the can-make mark updated, but the name, effect and tooltip stay as
// they were. When the output item cannot be found the body becomes empty, and show_touch_tooltip
// then does nothing.
void ItemRecipe::set_recipe_table(const Ref<CraftingRecipe>& r, bool make) {
    recipe = r;
    can_make = make;
    if (auto* tag = named<Control>(this, "CanMakeTag")) tag->set_visible(make);
    if (r.is_null()) return;
    tooltip_title = r->display_name();
    ItemManager* items = ItemManager::get();
    Ref<Item> out = items ? items->get_item_ref(r->crafting_output) : Ref<Item>();
    tooltip_body = out.is_valid() ? out->effect() : String();
    if (auto* name = named<Label>(this, "V/ItemName")) name->set_text(tooltip_title);
    if (auto* effect = named<Label>(this, "V/Ingredients")) effect->set_text(one_line(tooltip_body));
    set_tooltip_text(tooltip_body);
}

void ItemRecipe::show_touch_tooltip() {
    if (tooltip_body.empty()) return;
    toggle_tooltip(this, tooltip_title, tooltip_body, TouchTooltipManager::TOP_DRAWER);
}

void ItemRecipe::bind_members(ClassBinder& b) {
    b.property("tooltip_title", &ItemRecipe::tooltip_title, PROPERTY_NONE);
    b.property("tooltip_body", &ItemRecipe::tooltip_body, PROPERTY_NONE);
    b.method("set_recipe_table", &ItemRecipe::set_recipe_table);
    // The info button connects to this method by its string name, so the name here and the one in
    // build_recipe_card must match.
    b.method("show_touch_tooltip", &ItemRecipe::show_touch_tooltip);
}

// ---- SyntheticMaterials -----------------------------------------------------------------------

SyntheticMaterials::SyntheticMaterials() {
    set_theme_type_variation(GameTheme::CARD);
    set_mouse_filter(MOUSE_FILTER_STOP);
}

// Spaces around a comma stay part of the key, so "A, B" looks up "A" and " B".
String SyntheticMaterials::translate_places(const String& keys) {
    String out;
    size_t start = 0;
    while (true) {
        const size_t comma = keys.find(',', start);
        // The test on start covers a first key that translates to nothing: out is still empty on
        // the second pass, yet the separator is due. For "A,B" the first pass has start 0 and adds
        // none, the second has start 2 and adds one.
        if (!out.empty() || start > 0) out += " , ";
        out += tr(keys.substr(start, comma == String::npos ? String::npos : comma - start));
        if (comma == String::npos) break;
        start = comma + 1;
    }
    return out;
}

// The needed count is written even for a null item; icon and tooltip then keep their previous
// content. The owned count is separate and comes through update_quantity.
void SyntheticMaterials::set_synthetic_material(const Ref<Item>& item, int64_t quantity) {
    if (auto* sub = named<Label>(this, "V/Counts/LabelSub")) sub->set_text(format("%d", quantity));
    if (item.is_null()) return;
    if (auto* icon = named<TextureRect>(this, "V/Icon"))
        icon->set_texture(item->icon.is_valid() ? item->icon->load_texture() : Ref<Texture>());
    tooltip_title = item->display_name();
    // Translated at this moment and kept as plain text, so after a language change the card has to
    // be filled again.
    tooltip_body = format("%s:\n%s", tr("SOURCE_PLACE_TITLE"), translate_places(item->source_place_key()));
}

void SyntheticMaterials::update_quantity(int64_t quantity) {
    if (auto* pre = named<Label>(this, "V/Counts/LabelPre")) pre->set_text(format("%d", quantity));
}

void SyntheticMaterials::show_touch_tooltip() {
    toggle_tooltip(this, tooltip_title, tooltip_body, TouchTooltipManager::BUBBLE);
}

void SyntheticMaterials::bind_members(ClassBinder& b) {
    b.property("item_id", &SyntheticMaterials::item_id);
    b.property("tooltip_title", &SyntheticMaterials::tooltip_title, PROPERTY_NONE);
    b.property("tooltip_body", &SyntheticMaterials::tooltip_body, PROPERTY_NONE);
    b.method("set_synthetic_material", &SyntheticMaterials::set_synthetic_material);
    b.method("update_quantity", &SyntheticMaterials::update_quantity);
    b.method("show_touch_tooltip", &SyntheticMaterials::show_touch_tooltip);
}

// ---- scenes -----------------------------------------------------------------------------------

namespace {

// Labels ignore the mouse so that a press on the text reaches the card beneath.
Label* caption(Node* parent, const String& name, const String& text, Node* owner) {
    auto* l = part(parent, new Label(text), name, owner);
    l->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    return l;
}

Node* build_recipe_card() {
    auto* card = new ItemRecipe();
    card->set_name("ItemRecipe");
    card->set_custom_minimum_size({200, 64});
    auto* column = part(card, new VBoxContainer(), "V", card);
    column->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    // The preset writes the offsets too, so the insets must follow it. The right inset of 40
    // clears the info button: on a card 200 wide the text spans 8 to 160 and the button 166 to
    // 194.
    column->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    column->set_offset(SIDE_LEFT, 8);
    column->set_offset(SIDE_TOP, 4);
    column->set_offset(SIDE_RIGHT, -40);
    auto* name = caption(column, "ItemName", "", card);
    name->set_text_overrun_behavior(Label::OVERRUN_TRIM_ELLIPSIS);
    auto* effect = caption(column, "Ingredients", "", card);
    effect->set_theme_type_variation(GameTheme::CAPTION);
    effect->set_text_overrun_behavior(Label::OVERRUN_TRIM_ELLIPSIS);
    auto* tag = caption(card, "CanMakeTag", "ITEM_CRAFT_CAN_MAKE", card);
    tag->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    tag->set_anchors_and_offsets_preset(Control::PRESET_TOP_RIGHT);
    tag->set_offset(SIDE_LEFT, -56);
    tag->set_offset(SIDE_TOP, 4);
    tag->set_offset(SIDE_RIGHT, -8);
    tag->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_RIGHT);
    tag->hide();
    // A finger has no hover: the info button opens the effect in the drawer.
    auto* info = part(card, new Button("?"), "TipButton", card);
    info->set_theme_type_variation(GameTheme::ROUND_BUTTON);
    info->set_anchors_and_offsets_preset(Control::PRESET_BOTTOM_RIGHT);
    info->set_offset(SIDE_LEFT, -34);
    info->set_offset(SIDE_TOP, -30);
    info->set_offset(SIDE_RIGHT, -6);
    info->set_offset(SIDE_BOTTOM, -4);
    info->connect("pressed", Callable(card, "show_touch_tooltip"));
    return card;
}

Node* build_ingredient_card() {
    auto* card = new SyntheticMaterials();
    card->set_name("SyntheticMaterials");
    card->set_custom_minimum_size({84, 84});
    auto* column = part(card, new VBoxContainer(), "V", card);
    column->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    column->add_theme_constant_override("separation", 2);
    auto* icon = part(column, new TextureRect(), "Icon", card);
    icon->set_custom_minimum_size({48, 48});
    // With the texture's own size ignored, a large icon cannot stretch the card beyond the 48 x 48
    // set above.
    icon->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    icon->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    icon->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* counts = part(column, new HBoxContainer(), "Counts", card);
    counts->set_alignment(BoxContainer::ALIGNMENT_CENTER);
    counts->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    caption(counts, "LabelPre", "0", card)->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    caption(counts, "Slash", "/", card);
    caption(counts, "LabelSub", "0", card);
    // Over the whole card: a tap anywhere on it toggles the bubble.
    auto* tip = part(card, new Button(""), "ToolTipButton", card);
    tip->set_theme_type_variation(GameTheme::FLAT_BUTTON);
    // Zero alpha rather than hide(): a hidden button would receive no presses.
    tip->set_modulate(Color(1, 1, 1, 0));
    tip->connect("pressed", Callable(card, "show_touch_tooltip"));
    return card;
}

Node* build_type_select() {
    auto* b = new RecipeTypeSelect();
    b->set_name("RecipeTypeSelect");
    return b;
}

}  // namespace

// Each call of a builder makes a new tree, so cards share no nodes.
REGISTER_SCENE(ItemRecipe::SCENE, false, [] { return build_recipe_card(); });
REGISTER_SCENE(SyntheticMaterials::SCENE, false, [] { return build_ingredient_card(); });
REGISTER_SCENE(RecipeTypeSelect::SCENE, false, [] { return build_type_select(); });
