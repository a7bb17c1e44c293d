/*
 * Runs the food crafting panel, from picking a recipe to serving the dish. Choosing a recipe card
 * filters the ingredient tiles; each piece dropped on the cutting board is counted in
 * pending_deductions by item id, which lowers the number on the tile and is what the cook button
 * checks. Cooking then goes through the timing game, which an expert skips, to a two second
 * animation whose callback picks the quality and asks CraftingManager for the dish. Leaving while
 * a dish cooks sets cooking_left_, so the craft still completes but without touching the display.
 * The last part builds the node tree, whose node names must match the lookups made by the panel's
 * methods.
 */
#include "game/activities/food_crafting/food_crafting.h"

#include <algorithm>
#include <cmath>

#include "engine/core/translation.h"
#include "engine/input/input_event.h"
#include "engine/render/texture.h"
#include "engine/scene/animated_sprite_2d.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/tween.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button_group.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"
#include "game/activities/food_crafting/cooking_qte.h"
#include "game/careers/job_data.h"
#include "game/characters/current_job.h"
#include "game/characters/player.h"
#include "game/houses/furniture_requirement_service.h"
#include "game/interface/game_theme.h"
#include "game/interface/menu_manager.h"
#include "game/interface/widget_layout.h"
#include "game/items/crafting/crafting_enums.h"
#include "game/items/crafting/crafting_manager.h"
#include "game/items/crafting/proficiency_data.h"
#include "game/items/item_manager.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/signal_manager.h"
#include "game/simulation/services/sound_manager.h"
#include "game/simulation/services/toast_manager.h"

using widget_layout::add;
using widget_layout::free_children;
using widget_layout::part;
using widget_layout::unique;

REGISTER_CLASS(CuttingBoard);
REGISTER_CLASS(FoodIngredient);
REGISTER_CLASS(FoodCraftingRecipe);
REGISTER_CLASS(FoodCrafting);

namespace {

constexpr const char* PERK_DELICIOUS = "easier_to_cook_delicious_food";
// The search rings lie closer together than MIN_DISTANCE, so a gap just wide enough for a piece is
// less likely to fall between two rings.
constexpr double RING_STEP = 0.8 * CuttingBoard::MIN_DISTANCE;
constexpr int RING_DIRECTIONS = 12;

// Counts children that are not waiting to be freed. A node stays in the child list after
// queue_free until it is really deleted, so the plain child count can be too high just after a
// rebuild.
int64_t live_children(const Node* parent) {
    int64_t n = 0;
    for (Node* c : parent->get_children())
        if (!c->is_queued_for_deletion()) ++n;
    return n;
}

// Gives a null Ref when there is no ItemManager, so callers need one null check for both a missing
// manager and an unknown id.
Ref<Item> item_of(const String& id) {
    ItemManager* items = ItemManager::get();
    return items ? items->get_item_ref(id) : Ref<Item>();
}

// The large picture, used for pieces on the board and for the finished dish. Null for a null item
// or one with no image path.
Ref<Texture> image_of(const Ref<Item>& item) {
    if (item.is_null() || item->image.empty()) return Ref<Texture>();
    return TextureCache::load(item->image);
}

// The small picture for tiles. An item without an icon falls back to its large picture, so a tile
// is blank only when both are lacking.
Ref<Texture> icon_of(const Ref<Item>& item) {
    if (item.is_null()) return Ref<Texture>();
    if (item->icon.is_valid()) return item->icon->load_texture();
    return image_of(item);
}

// A picture scaled to fit with its aspect kept and centred.
TextureRect* fitted_picture(const Ref<Texture>& texture, double size) {
    // The texture's own size must be ignored before set_size, or a large image would force the
    // control to be bigger than the size asked for.
    auto* picture = new TextureRect();
    picture->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    picture->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    picture->set_texture(texture);
    picture->set_size({size, size});
    // The pivot sits in the middle so that scaling and rotating, as done to the finished dish,
    // happen around the centre and not the top left corner.
    picture->set_pivot_offset({size / 2, size / 2});
    return picture;
}

// Recipes may name an ingredient under "item_id" or "id"; "item_id" wins when both are there. The
// result is empty when neither is, and select_recipe skips empty ids.
String ingredient_id(const Dictionary& ingredient) {
    return ingredient.has("item_id") ? ingredient.get("item_id").to_string() : ingredient.get("id", "").to_string();
}

void warning_toast(const String& key) {
    if (ToastManager* toasts = ToastManager::get()) toasts->show_warning(key);
}

// Tests only that the job's context holds the perk key; the value stored under it is not read. No
// player, no job or no job data counts as not having the perk.
bool has_delicious_perk() {
    Player* player = Player::current();
    CurrentJob* job = player ? player->current_job() : nullptr;
    return job && job->current_job_data.is_valid() && job->current_job_data->job_context.has(PERK_DELICIOUS);
}

}  // namespace

// --- Cutting board -------------------------------------------------------------------------------

bool CuttingBoard::_can_drop_data(Vector2, const Variant& data) {
    // The "item_slot" key is what marks a drag as coming from an ingredient tile.
    // FoodIngredient::_get_drag_data must keep writing it, or the board refuses the drop.
    return data.is_dict() && data.as_dict().has("item_slot");
}

// Keeps a whole piece on the board, in global coordinates. The upper bound is raised to the
// board's own origin because std::clamp needs low <= high; on a board narrower than a piece, the
// piece is then pinned to the left or top edge.
Vector2 CuttingBoard::clamp_inside(Vector2 top_left) const {
    const Rect2 board = get_global_rect();
    return {std::clamp(top_left.x, board.position.x, std::max(board.position.x, board.end().x - PIECE_SIZE)),
            std::clamp(top_left.y, board.position.y, std::max(board.position.y, board.end().y - PIECE_SIZE))};
}

// Compares centres, so a piece is free when no other piece's centre is nearer than MIN_DISTANCE;
// exactly MIN_DISTANCE is allowed. Pass the piece being placed as except, since it is already a
// child and would otherwise block itself.
bool CuttingBoard::is_free(Vector2 top_left, const Control* except) const {
    const Vector2 centre = top_left + Vector2(PIECE_SIZE / 2, PIECE_SIZE / 2);
    for (Node* n : get_children()) {
        // Children that are not controls, such as the animation sprites, take up no room here.
        auto* piece = dynamic_cast<Control*>(n);
        if (!piece || piece == except || piece->is_queued_for_deletion()) continue;
        const Vector2 other = piece->get_global_position() + Vector2(PIECE_SIZE / 2, PIECE_SIZE / 2);
        if ((centre - other).length() < MIN_DISTANCE) return false;
    }
    return true;
}

// Finds a spot near the target by trying the target first, then rings of growing radius around it.
// The nearest ring with a free direction wins. Target and result are global top left corners, not
// centres.
Vector2 CuttingBoard::place_for(Vector2 target, const Control* except) const {
    const Vector2 clamped = clamp_inside(target);
    if (is_free(clamped, except)) return clamped;
    // The longer side bounds the search: on a board of 560 by 200 the rings stop before a radius
    // of 560. Clamping folds candidates beyond an edge back onto the border, so the borders are
    // tried too.
    const double limit = std::max(get_size().x, get_size().y);
    for (double radius = RING_STEP; radius < limit; radius += RING_STEP)
        for (int k = 0; k < RING_DIRECTIONS; ++k) {
            // Twelve directions are 30 degrees apart: k = 0 points right and k = 3 gives 90
            // degrees, which is downwards because y grows down the screen.
            const double angle = k * 2 * M_PI / RING_DIRECTIONS;
            const Vector2 candidate = clamp_inside(clamped + Vector2(std::cos(angle), std::sin(angle)) * radius);
            if (is_free(candidate, except)) return candidate;
        }
    // On a full board the piece is still accepted and overlaps others, so a drop is never lost for
    // want of space.
    return clamped;
}

// Turns a dropped tile into a piece that glides to a free spot, and reports it through
// "dropped_data". The board keeps no count of its own: the panel listens to the two signals and
// does the bookkeeping.
void CuttingBoard::_drop_data(Vector2 at_position, const Variant& data) {
    if (!_can_drop_data(at_position, data)) return;
    const Dictionary payload = data.as_dict();
    Ref<ItemSlot> slot(payload.get("item_slot"));
    if (slot.is_null()) return;
    auto* piece = fitted_picture(image_of(item_of(slot->item_id)), PIECE_SIZE);
    piece->set_name("Piece");
    piece->set_mouse_filter(MOUSE_FILTER_PASS);
    auto* press = new Button();
    press->set_name("Press");
    press->set_flat(true);
    press->set_theme_type_variation(GameTheme::FLAT_BUTTON);
    press->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    // Zero alpha hides the button but leaves it able to take presses, so the whole picture acts as
    // a button that takes the piece back.
    press->set_modulate(Color(1, 1, 1, 0));
    piece->add_child(press);
    // The handler holds the piece weakly because clear_pieces may free it first. The slot is
    // captured by value, which keeps it alive for as long as the handler exists.
    WeakRef<Node> weak_piece(piece);
    press->connect("pressed", Callable([this, slot, weak_piece](const Array&) {
                       Node* p = weak_piece.get();
                       // A piece already on its way out must not report its removal twice, since
                       // each report gives one unit back to the tiles.
                       if (!p || p->is_queued_for_deletion()) return;
                       emit("removed_data", slot);
                       remove_child(p);
                       // Deletion has to wait: this runs inside the signal of a button that is
                       // itself a child of the piece.
                       p->queue_free();
                   }, this));
    // The piece must be in the tree before its global position is set, as that depends on the
    // board's own position.
    add_child(piece);
    // The glide begins where the drag was picked up. A payload without "start_pos" begins at the
    // drop point instead.
    const Vector2 start = payload.get("start_pos", get_global_position() + at_position).as_vector2();
    piece->set_global_position(start);
    // The drop point is the centre the player aimed at; half a piece is taken off each axis to get
    // the top left corner that place_for works with.
    const Vector2 target = get_global_position() + at_position - Vector2(PIECE_SIZE / 2, PIECE_SIZE / 2);
    const Vector2 spot = place_for(target, piece);
    // Later pieces get a higher index and so lie on top of earlier ones. The three animation
    // sprites are children as well, so the first piece on the finished board gets 4, well below
    // the sprites' 50.
    piece->set_z_index(int(get_child_count()));
    Ref<Tween> move = create_tween(piece);
    move->tween_property(piece, "global_position", spot, 0.3)
        .set_trans(Tween::TRANS_SINE)
        .set_ease(Tween::EASE_OUT);
    // One drop is always one unit, however many the tile shows. on_board_removed gives back one
    // per piece and has to stay in step with this number.
    emit("dropped_data", slot, int64_t(1));
}

// Removes the pieces and also the dish picture when it lies on the board. No "removed_data" is
// sent, so pending_deductions keeps its counts; a caller that wants the ingredients back on the
// tiles must clear those itself, as reset does.
void CuttingBoard::clear_pieces() {
    // Works on a copy of the list, because remove_child changes the board's children during the
    // loop.
    const std::vector<Node*> children = get_children();
    for (Node* c : children)
        if (dynamic_cast<Control*>(c)) {
            remove_child(c);
            c->queue_free();
        }
}

int64_t CuttingBoard::piece_count() const {
    int64_t n = 0;
    for (Node* c : get_children())
        if (dynamic_cast<Control*>(c) && !c->is_queued_for_deletion()) ++n;
    return n;
}

void CuttingBoard::bind_members(ClassBinder& b) {
    b.signal("dropped_data");
    b.signal("removed_data");
    b.method("clear_pieces", &CuttingBoard::clear_pieces);
}

// --- Ingredient tile -----------------------------------------------------------------------------

FoodIngredient::FoodIngredient() {
    set_theme_type_variation(GameTheme::CARD);
    set_custom_minimum_size({96, 112});
    auto* column = add(this, new VBoxContainer(), "Column");
    // The column, the icon and the count ignore the mouse so that a drag begun on them reaches the
    // tile, whose _get_drag_data supplies the payload.
    column->set_mouse_filter(MOUSE_FILTER_IGNORE);
    icon_ = add(column, new TextureRect(), "IngredientIcon");
    icon_->set_custom_minimum_size({72, 72});
    icon_->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    icon_->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    icon_->set_mouse_filter(MOUSE_FILTER_IGNORE);
    count_ = add(column, new Label(""), "LabelCount");
    count_->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    count_->set_mouse_filter(MOUSE_FILTER_IGNORE);
    drap_sfx = ResourceLoader::load_as<AudioStream>("resource/sound/ui/drag_pick.wav");
}

// Can be called again to show another slot. With no slot or an unknown item the picture and the
// count are blanked.
void FoodIngredient::set_food_ingredient(const Ref<ItemSlot>& new_item_slot) {
    item_slot = new_item_slot;
    Ref<Item> item = item_slot.is_valid() ? item_of(item_slot->item_id) : Ref<Item>();
    if (item.is_null()) {
        icon_->set_texture(Ref<Texture>());
        count_->set_text("");
        return;
    }
    icon_->set_texture(icon_of(item));
    count_->set_text(format("%d", item_slot->quantity));
    set_tooltip_text(item->display_name());
}

// Returns an empty Variant when there is no slot, so no drag starts. Otherwise the payload carries
// the slot for the board and the mouse position from which the piece later glides.
Variant FoodIngredient::_get_drag_data(Vector2) {
    if (item_slot.is_null()) return Variant();
    auto* preview = new Control();
    preview->set_mouse_filter(MOUSE_FILTER_IGNORE);
    auto* picture = fitted_picture(icon_->get_texture(), CuttingBoard::PIECE_SIZE);
    // The picture is shifted by half its size inside an empty parent, so it hangs centred on the
    // cursor and not below and to the right of it.
    picture->set_position({-CuttingBoard::PIECE_SIZE / 2, -CuttingBoard::PIECE_SIZE / 2});
    picture->set_mouse_filter(MOUSE_FILTER_IGNORE);
    preview->add_child(picture);
    set_drag_preview(preview);
    if (SoundManager* sounds = SoundManager::get(); sounds && drap_sfx.is_valid()) sounds->play_sfx(drap_sfx);
    return Dictionary{{"item_slot", item_slot}, {"name", get_name()}, {"start_pos", get_global_mouse_position()}};
}

void FoodIngredient::bind_members(ClassBinder& b) {
    b.method("set_food_ingredient", &FoodIngredient::set_food_ingredient);
}

// --- Recipe card ---------------------------------------------------------------------------------

FoodCraftingRecipe::FoodCraftingRecipe() {
    set_toggle_mode(true);
    set_theme_type_variation(GameTheme::PICK_TILE);
    set_custom_minimum_size({150, 64});
    name_ = add(this, new Label(""), "RecipeName");
    name_->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    name_->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    name_->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
    // The label covers the whole card, so it must let the mouse through or the button beneath
    // would never be pressed.
    name_->set_mouse_filter(MOUSE_FILTER_IGNORE);
}

void FoodCraftingRecipe::set_food_recipe(const Ref<CraftingRecipe>& new_recipe) {
    recipe = new_recipe;
    const String name = recipe.is_valid() ? recipe->display_name() : String();
    name_->set_text(name);
    set_tooltip_text(name);
}

void FoodCraftingRecipe::_toggled(bool pressed) {
    // Picking one card releases the previous one in the group, and both are toggled. Only the
    // press is reported, so one click selects one recipe.
    if (pressed) emit("recipe_selected", recipe);
}

void FoodCraftingRecipe::bind_members(ClassBinder& b) {
    b.property("recipe", &FoodCraftingRecipe::recipe, PROPERTY_NONE);
    b.method("set_food_recipe", &FoodCraftingRecipe::set_food_recipe);
    b.signal("recipe_selected");
}

// --- Panel ---------------------------------------------------------------------------------------

FoodCrafting::FoodCrafting() {
    set_theme_type_variation(GameTheme::DIALOG);
    cooked_sfx = ResourceLoader::load_as<AudioStream>(COOKED_SFX);
}

// Looks up a node by its unique name, or gives null. Inside the class this hides the
// widget_layout::part used by the builders further down, which creates nodes.
Node* FoodCrafting::part(const char* name) const { return get_node_or_null(NodePath(String("%") + name)); }

// Null when no game is running or the node is gone, since the panel holds the game only through a
// weak reference.
CookingQTE* FoodCrafting::get_current_qte() const { return dynamic_cast<CookingQTE*>(qte_.get()); }

// Wires the signals once and leaves the panel hidden. Opening it later means making it visible,
// which runs the checks in on_visibility_changed.
void FoodCrafting::_ready() {
    if (auto* board = unique<CuttingBoard>(this, "CuttingBoard")) {
        board->connect("dropped_data", Callable([this](const Array& a) {
                           on_board_dropped(Ref<ItemSlot>(a.get(0)), a.get(1).to_int());
                       }, this));
        board->connect("removed_data",
                       Callable([this](const Array& a) { on_board_removed(Ref<ItemSlot>(a.get(0))); }, this));
    }
    if (auto* cook = unique<BaseButton>(this, "CookingButton"))
        cook->connect("pressed", Callable(this, "_on_cooking_button_pressed"));
    if (auto* close = unique<BaseButton>(this, "CloseButton")) close->connect("pressed", Callable(this, "_on_right_pressed"));
    if (ItemManager* items = ItemManager::get())
        items->connect("item_updated", Callable([this](const Array&) {
                           // While the panel is hidden the tiles may go stale, because showing it
                           // rebuilds them anyway.
                           if (is_visible_in_tree()) rebuild_ingredient_tiles();
                       }, this));
    if (CraftingManager* crafting = CraftingManager::get())
        crafting->connect("recipe_unlocked", Callable([this](const Array&) { rebuild_recipe_cards(); }, this));
    connect("visibility_changed", Callable([this](const Array&) { on_visibility_changed(); }, this));
    hide_animations();
    refresh_cook_button();
    refresh_proficiency();
    hide();
}

// Acts as the gate for opening: the furniture check comes first, then the player's busy state, and
// a refusal explains itself and hides the panel again. That hide() sends the signal once more and
// re-enters here through the hidden branch, so each refusal must return straight after it.
void FoodCrafting::on_visibility_changed() {
    if (!is_visible()) {
        // Hidden with the other panels while a dish cooks: its result is not kept for later.
        if (is_cooking()) cooking_left_ = true;
        return;
    }
    Ref<FurnitureRequirementService::ValidationResult> allowed = FurnitureRequirementService::check("cooking");
    MenuManager* menus = MenuManager::get();
    // Only a valid result that says no stops the opening.
    if (allowed.is_valid() && !allowed->is_allowed) {
        if (menus) menus->show_onetime_confirm_panel(allowed->error_message, nullptr, "", "");
        hide();
        return;
    }
    Player* player = Player::current();
    if (player && player->is_player_in_busy_state()) {
        if (menus) menus->show_onetime_confirm_panel("INFO_PLAYER_BUSY_STATE", nullptr, "", "");
        hide();
        return;
    }
    rebuild_ingredient_tiles();
    rebuild_recipe_cards();
}

// Rebuilds the cards from the unlocked food recipes. Old cards go first, even when there is no
// CraftingManager, so the list is then empty and not out of date.
void FoodCrafting::rebuild_recipe_cards() {
    Node* grid = part("GFoodRecipe");
    CraftingManager* crafting = CraftingManager::get();
    if (!grid) return;
    free_children(grid);
    if (!crafting) return;
    // One fresh group shared by the new cards lets only one be pressed at a time.
    Ref<ButtonGroup> group = Ref<ButtonGroup>::make();
    for (const Ref<CraftingRecipe>& recipe : crafting->get_recipes_by_type(CraftingEnums::FOOD)) {
        if (recipe.is_null() || !crafting->get_unlocked_recipe_by_id(recipe->id)) continue;
        auto* card = new FoodCraftingRecipe();
        card->set_name(recipe->id);
        card->set_button_group(group);
        card->connect("recipe_selected",
                      Callable([this](const Array& a) { select_recipe(Ref<CraftingRecipe>(a.get(0))); }, this));
        grid->add_child(card);
        card->set_food_recipe(recipe);
        // The chosen card is marked again without a signal. A normal press would run
        // select_recipe, whose reset clears the board in the middle of the player's work.
        if (current_recipe.is_valid() && current_recipe->id == recipe->id) card->set_pressed_no_signal(true);
    }
}

// Shows what is still available: the slots with the ingredient tag, narrowed to the chosen recipe,
// less what lies on the board. Run it after changing required_ingredient_ids or
// pending_deductions, since the tiles do not follow either by themselves.
void FoodCrafting::rebuild_ingredient_tiles() {
    Node* grid = part("GridMaterial");
    ItemManager* items = ItemManager::get();
    if (!grid) return;
    free_children(grid);
    if (!items) return;
    for (const Ref<ItemSlot>& slot : items->get_item_slots_by_tag(INGREDIENT_TAG)) {
        if (slot.is_null()) continue;
        // An empty list means no filter, so with no recipe chosen the tagged ingredients are all
        // offered.
        if (!required_ingredient_ids.empty() && !required_ingredient_ids.has(slot->item_id)) continue;
        // With 5 in the slot and 2 on the board the tile shows 3. At 5 on the board it reaches 0
        // and the tile is left out.
        const int64_t shown = std::max<int64_t>(0, slot->quantity - pending_deductions.get(slot->item_id, 0).to_int());
        if (shown <= 0) continue;
            // The tile gets its own slot holding the reduced number, with the custom properties
            // copied deeply, so neither showing nor dragging it alters the stock slot.
            Ref<ItemSlot> copy(new ItemSlot(slot->item_id, shown, slot->slot_index,
                                        slot->custom_properties.duplicate(true)));
        auto* tile = new FoodIngredient();
        tile->set_name(format("Ingredient%d", int64_t(grid->get_child_count())));
        grid->add_child(tile);
        tile->set_food_ingredient(copy);
    }
}

// Starts afresh for the given recipe. Pieces laid out for the previous one go back to the tiles,
// and a dish still cooking is marked as left behind.
void FoodCrafting::select_recipe(const Ref<CraftingRecipe>& recipe) {
    reset();
    current_recipe = recipe;
    refresh_cook_button();
    refresh_proficiency();
    required_ingredient_ids.clear();
    if (recipe.is_valid())
        for (const Variant& v : recipe->get_ingredients()) {
            const String id = ingredient_id(v.as_dict());
            // An ingredient listed twice is stored once, as the list serves only as a filter;
            // amounts are checked in missing_ingredients.
            if (!id.empty() && !required_ingredient_ids.has(id)) required_ingredient_ids.push_back(id);
        }
    // The tiles are built a second time because the rebuild inside reset still used the previous
    // recipe's filter.
    rebuild_ingredient_tiles();
}

void FoodCrafting::on_board_dropped(const Ref<ItemSlot>& slot, int64_t quantity) {
    if (slot.is_null()) return;
    // Counts by item id, so two drops of one ingredient followed by one removal leave 1. The stock
    // itself is not changed here.
    pending_deductions[slot->item_id] = pending_deductions.get(slot->item_id, 0).to_int() + quantity;
    rebuild_ingredient_tiles();
    refresh_cook_button();
}

void FoodCrafting::on_board_removed(const Ref<ItemSlot>& slot) {
    if (slot.is_null()) return;
    pending_deductions[slot->item_id] = pending_deductions.get(slot->item_id, 0).to_int() - 1;
    rebuild_ingredient_tiles();
    refresh_cook_button();
}

// Depends on the recipe alone. Missing ingredients do not disable the button; they are named in a
// toast when it is pressed.
void FoodCrafting::refresh_cook_button() {
    if (auto* cook = unique<BaseButton>(this, "CookingButton")) {
        cook->set_disabled(current_recipe.is_null());
        cook->set_theme_type_variation(current_recipe.is_valid() ? GameTheme::ACCENT_BUTTON : "");
    }
}

void FoodCrafting::_on_cooking_button_pressed() {
    // A dish left behind must be settled first: decide_craft reads qte_success and
    // cached_is_inspired, and the new cooking would overwrite both along with the stored recipe
    // and tween.
    finish_left_cooking_now();
    if (current_recipe.is_null()) {
        warning_toast("FOOD_CRAFTING_COOKING_FAILED_2");
        return;
    }
    if (const String missing = missing_ingredients(); !missing.empty()) {
        warning_toast(format(tr("FOOD_CRAFTING_MISSING_INGREDIENTS"), missing));
        return;
    }
    // Clears the previous result, because finish_cooking leaves the text alone when the new dish
    // has no quality to show.
    if (auto* label = unique<RichTextLabel>(this, "FoodQuality")) label->set_text("");
    if (auto* cook = unique<BaseButton>(this, "CookingButton")) {
        cook->set_disabled(true);
        cook->release_focus();
    }
    Player* player = Player::current();
    // Inspiration is noted at the press and read only when the dish is decided, so a change of
    // state during the timing game or the animation does not count.
    cached_is_inspired = player && player->get_is_inspired();
    CraftingManager* crafting = CraftingManager::get();
    Ref<ProficiencyData> proficiency = crafting ? crafting->get_proficiency(current_recipe->id) : Ref<ProficiencyData>();
    // An expert goes straight to the animation. Passing false also makes decide_craft ignore
    // qte_success, which may still hold the outcome of an earlier game.
    if (proficiency.is_valid() && proficiency->proficiency_level == CraftingEnums::EXPERT)
        start_cooking_animation(false);
    else
        start_qte();
}

// Lists what the board still lacks, as translated text joined by separators; an empty string means
// cooking may begin. It compares with the pieces laid out, not with the stock.
String FoodCrafting::missing_ingredients() const {
    if (current_recipe.is_null()) return "";
    String text;
    for (const Variant& v : current_recipe->get_ingredients()) {
        const Dictionary ing = v.as_dict();
        const String id = ingredient_id(ing);
        // A missing or smaller amount counts as 1. A recipe asking for 3 with 1 on the board is
        // short by 2; extra pieces give a negative number and are skipped.
        const int64_t short_by = std::max<int64_t>(ing.get("quantity", 1).to_int(), 1) - pending_deductions.get(id, 0).to_int();
        if (short_by <= 0) continue;
        const Ref<Item> item = item_of(id);
        if (!text.empty()) text += tr("HINT_LIST_SEPARATOR");
        text += format(tr("HINT_ITEM_COUNT"), item.is_valid() ? item->display_name() : tr(id), short_by);
    }
    return text;
}

// Opens the timing game over the panel. The pieces vanish from the board, but pending_deductions
// stays, so the tiles keep showing those ingredients as taken.
void FoodCrafting::start_qte() {
    remove_qte();
    if (auto* board = unique<CuttingBoard>(this, "CuttingBoard")) board->clear_pieces();
    auto* qte = dynamic_cast<CookingQTE*>(SceneRegistry::instantiate(CookingQTE::SCENE));
    if (!qte) {
        Logger::error("FoodCrafting: 无法创建烹饪QTE");
        // Without the scene the game counts as lost: cooking goes on and yields a poor dish, so
        // the player is not stuck with a disabled button.
        on_qte_finished(false);
        return;
    }
    // As a top level control the game is placed by screen coordinates, free of the panel's layout,
    // which lets the next lines centre it on the viewport.
    qte->set_as_top_level(true);
    add_child(qte);
    const Rect2 screen = get_viewport_rect();
    qte->set_global_position(screen.position + (screen.size - qte->get_size()) / 2);
    // Both outcomes are connected before start_game, so no ending can be missed.
    qte->connect("game_success", Callable([this](const Array&) { on_qte_finished(true); }, this));
    qte->connect("game_failed", Callable([this](const Array&) { on_qte_finished(false); }, this));
    qte_ = WeakRef<Node>(qte);
    qte->start_game();
}

void FoodCrafting::on_qte_finished(bool success) {
    // Stored in a field because the quality is decided two seconds later, in decide_craft. Winning
    // or losing both lead to the animation.
    qte_success = success;
    remove_qte();
    start_cooking_animation(true);
}

// Does nothing when no game is open. The node leaves the tree at once but is freed later, because
// on_qte_finished calls this from within the game's own signal.
void FoodCrafting::remove_qte() {
    if (Node* qte = qte_.get()) {
        if (Node* parent = qte->get_parent()) parent->remove_child(qte);
        qte->queue_free();
    }
    qte_ = WeakRef<Node>();
}

// Shows the dish growing and starts the wait that ends in the craft. qte_required says whether the
// timing game's outcome counts towards the quality.
void FoodCrafting::start_cooking_animation(bool qte_required) {
    if (current_recipe.is_null()) return;
    // The callback keeps this recipe, so choosing another one or closing the panel during the wait
    // does not change what is made.
    const Ref<CraftingRecipe> recipe = current_recipe;
    auto* board = unique<CuttingBoard>(this, "CuttingBoard");
    if (board) board->clear_pieces();
    if (Node* old = dish_picture_.get()) old->queue_free();
    auto* dish = fitted_picture(image_of(item_of(recipe->crafting_output)), CuttingBoard::PIECE_SIZE);
    dish->set_name("Dish");
    dish->set_mouse_filter(MOUSE_FILTER_IGNORE);
    if (board) {
        board->add_child(dish);
        dish->set_position((board->get_size() - dish->get_size()) / 2);
    } else {
        add_child(dish);
    }
    dish->set_scale({0, 0});
    dish->set_rotation(-5.0 * M_PI / 180.0);
    dish_picture_ = WeakRef<Node>(dish);
    if (auto* cooking = unique<AnimatedSprite2D>(this, "Cooking")) {
        cooking->show();
        cooking->play("default");
    }
    if (SoundManager* sounds = SoundManager::get(); sounds && cooked_sfx.is_valid()) sounds->play_sfx(cooked_sfx);
    Ref<Tween> grow = create_tween(this);
    // The cubic ease-in starts slowly: halfway, after one second, the scale is 2 x 0.5 x 0.5 x 0.5
    // = 0.25, and most of the growth to 2 comes at the end.
    grow->tween_property(dish, "scale", Vector2(2, 2), 2.0).set_trans(Tween::TRANS_CUBIC).set_ease(Tween::EASE_IN);
    // The craft waits the full two seconds whatever becomes of the picture.
    cooking_left_ = false;
    // The recipe and the flag are kept in fields as well, since finish_left_cooking_now kills the
    // tween and cannot reach what its callback captured.
    cooking_recipe_ = recipe;
    cooking_qte_required_ = qte_required;
    cooking_ = create_tween(this);
    cooking_->tween_interval(2.0);
    cooking_->tween_callback(Callable([this, recipe, qte_required](const Array&) {
        // Both fields are dropped before finishing, so nothing set off by the craft finds them
        // still naming a dish that is already being made.
        cooking_ = Ref<Tween>();
        cooking_recipe_ = Ref<CraftingRecipe>();
        // Read when the wait ends, not when it starts: the player may leave at any moment in
        // between.
        if (cooking_left_)
            finish_left_cooking(recipe, qte_required);
        else
            finish_cooking(recipe, qte_required);
    }, this));
}

// Completes a left dish early so that a new one can start. A dish the player is still watching is
// not touched.
void FoodCrafting::finish_left_cooking_now() {
    if (!is_cooking() || !cooking_left_) return;
    // The tween must be stopped first, or its callback would make the same dish a second time.
    cooking_->kill();
    cooking_ = Ref<Tween>();
    const Ref<CraftingRecipe> recipe = cooking_recipe_;
    cooking_recipe_ = Ref<CraftingRecipe>();
    finish_left_cooking(recipe, cooking_qte_required_);
}

// Makes the dish with its log line and task event, but without ending animation, quality text or
// failure toast, since the panel may by now be hidden or show another recipe.
void FoodCrafting::finish_left_cooking(const Ref<CraftingRecipe>& recipe, bool qte_required) {
    cooking_left_ = false;
    refresh_proficiency();
    Ref<ItemSlot> dish = decide_craft(recipe, qte_required);
    if (dish.is_valid()) {
        Logger::info("制作成功: %s x%d (品质: %s)", recipe->display_name(), recipe->output_amount,
                     CraftingEnums::get_quality_name(dish->custom_properties.get("quality", CraftingEnums::NORMAL).to_int()));
        if (SignalManager* bus = SignalManager::get())
            bus->emit_signal(SignalManager::TASK_TEXT_UPDATED, Array{"TASK_TEXT_DESC_3"});
    }
    // The board and tiles now belong to whatever the player does next.
    rebuild_ingredient_tiles();
    refresh_proficiency();
    refresh_cook_button();
}

// The ending for a dish the player watched: it plays the closing animation, makes the dish, shows
// its quality and then waits for a click.
void FoodCrafting::finish_cooking(const Ref<CraftingRecipe>& recipe, bool qte_required) {
    if (auto* cooking = unique<AnimatedSprite2D>(this, "Cooking")) cooking->hide();
    Ref<Item> output = item_of(recipe->crafting_output);
    // A dish tagged as hot gets one ending; one without the tag, or whose item is unknown, gets
    // the other.
    const char* ending = output.is_valid() && output->tags.has("热") ? "Cooked" : "CookSplash";
    if (auto* end = unique<AnimatedSprite2D>(this, ending)) {
        end->show();
        end->play("default");
    }
    refresh_proficiency();
    Ref<ItemSlot> dish = decide_craft(recipe, qte_required);
    auto* quality = unique<RichTextLabel>(this, "FoodQuality");
    if (dish.is_valid()) {
        const int64_t q = dish->custom_properties.get("quality", CraftingEnums::NORMAL).to_int();
        Logger::info("制作成功: %s x%d (品质: %s)", recipe->display_name(), recipe->output_amount,
                     CraftingEnums::get_quality_name(q));
        if (SignalManager* bus = SignalManager::get())
            bus->emit_signal(SignalManager::TASK_TEXT_UPDATED, Array{"TASK_TEXT_DESC_3"});
        const String text = quality_text(dish, recipe->display_name());
        if (quality && !text.empty()) quality->set_text(text);
    } else {
        // The crafting rules logged the failure; no quality is read from a missing dish.
        if (quality) quality->set_text("");
        if (auto* board = unique<CuttingBoard>(this, "CuttingBoard")) board->clear_pieces();
        warning_toast("FOOD_CRAFTING_COOKING_FAILED_3");
    }
    // Cleared only after the craft and before the rebuild, so the tiles show the full stock again.
    // Left in place, the counts would be taken off the amounts once more.
    pending_deductions.clear();
    rebuild_ingredient_tiles();
    // Read a second time because the craft may have changed the progress.
    refresh_proficiency();
    if (quality) quality->set_visible(dish.is_valid());
    // Arms _input, so the next mouse press clears the result. A failed craft shows no result and
    // needs no click.
    is_showing_result = dish.is_valid();
    refresh_cook_button();
}

// The order sets the priority: a lost timing game gives a poor dish even to an inspired player or
// one with the perk. After that inspiration and then the perk give a delicious one. Otherwise no
// quality is passed and CraftingManager's own default applies. A null result means that nothing
// was made.
Ref<ItemSlot> FoodCrafting::decide_craft(const Ref<CraftingRecipe>& recipe, bool qte_required) {
    CraftingManager* crafting = CraftingManager::get();
    if (!crafting || recipe.is_null()) return Ref<ItemSlot>();
    const int64_t amount = recipe->output_amount;
    if (qte_required && !qte_success) return crafting->start_crafting(recipe->id, amount, CraftingEnums::POOR);
    if (cached_is_inspired) return crafting->start_crafting(recipe->id, amount, CraftingEnums::DELICIOUS, true);
    if (has_delicious_perk()) {
        Logger::info("工作效果触发-100%制作出美味的食物");
        return crafting->start_crafting(recipe->id, amount, CraftingEnums::DELICIOUS);
    }
    return crafting->start_crafting(recipe->id, amount);
}

// Builds two lines of BBCode: the quality in large coloured type and the dish name below it. Empty
// when the dish is null or carries no quality.
String FoodCrafting::quality_text(const Ref<ItemSlot>& dish, const String& dish_name) {
    if (dish.is_null() || !dish->custom_properties.has("quality")) return "";
    const char* key = "FOOD_COOKING_QUALITY_NORMAL";
    const char* colour = "#696969";  // dim grey
    switch (dish->custom_properties.get("quality").to_int()) {
        case CraftingEnums::POOR:
            key = "FOOD_COOKING_QUALITY_POOR";
            colour = "red";
            break;
        case CraftingEnums::DELICIOUS:
            key = "FOOD_COOKING_QUALITY_DELICIOUS";
            colour = "#e0b000";  // a yellow that reads on the panel
            break;
        // A quality other than poor or delicious keeps the normal wording and the grey set above.
        default:
            break;
    }
    return format("[font_size=32][color=%s]%s[/color][/font_size]\n[font_size=24][color=black]%s[/color][/font_size]",
                  colour, tr(key), dish_name);
}

// While a result is on show, a press of any mouse button puts it away. The recipe stays chosen, so
// the same dish can be cooked again at once.
void FoodCrafting::_input(const InputEvent& event) {
    if (!is_showing_result) return;
    if (event.is_mouse_button() && event.pressed) reset();
}

void FoodCrafting::hide_animations() {
    for (const char* name : {"Cooking", "Cooked", "CookSplash"})
        if (auto* anim = unique<AnimatedSprite2D>(this, name)) {
            anim->stop();
            anim->hide();
        }
}

// Returns the panel to an empty board but keeps current_recipe and its ingredient filter. An open
// timing game is dropped without making a dish, while a dish already cooking is only marked as
// left and is still made.
void FoodCrafting::reset() {
    if (is_cooking()) cooking_left_ = true;
    if (auto* quality = unique<RichTextLabel>(this, "FoodQuality")) quality->hide();
    hide_animations();
    if (auto* board = unique<CuttingBoard>(this, "CuttingBoard")) board->clear_pieces();
    dish_picture_ = WeakRef<Node>();
    remove_qte();
    is_showing_result = false;
    cached_is_inspired = false;
    // Must come before the rebuild, so that the tiles show the ingredients from the board as
    // available again.
    pending_deductions.clear();
    rebuild_ingredient_tiles();
}

void FoodCrafting::_on_right_pressed() {
    current_recipe = Ref<CraftingRecipe>();
    // Emptied before reset, whose rebuild then offers the tagged ingredients unfiltered the next
    // time the panel is used.
    required_ingredient_ids.clear();
    refresh_cook_button();
    refresh_proficiency();
    reset();
    // Hiding comes last. It runs on_visibility_changed, which marks a running dish as left; reset
    // has done so already, and doing it twice changes nothing.
    hide();
}

void FoodCrafting::refresh_proficiency() {
    auto* bar = unique<ProgressBar>(this, "ProficiencyProgressBar");
    auto* level = unique<Label>(this, "ProficiencyLevel");
    CraftingManager* crafting = CraftingManager::get();
    if (current_recipe.is_null() || !crafting) {
        if (bar) bar->set_value(0);
        if (level) level->set_text("");
        return;
    }
    const Dictionary progress = crafting->get_proficiency_progress(current_recipe->id);
    // The progress is a fraction of the bar: 0.25 with the maximum of 100 set in the builder gives
    // 25.
    if (bar) bar->set_value(progress.get("progress", 0.0).to_float() * bar->get_max());
    Ref<ProficiencyData> data = crafting->get_proficiency(current_recipe->id);
    const int64_t lvl = data.is_valid() ? data->proficiency_level : int64_t(CraftingEnums::NOVICE);
    static const char* const NAMES[] = {"FOOD_PROFICIENCY_BEGINNER", "FOOD_PROFICIENCY_SKILLED",
                                        "FOOD_PROFICIENCY_PROFICIENT"};
    // Levels count from 1 and the array from 0, so level 1 reads NAMES[0]. The range check keeps
    // other values from reading outside the array; they show an empty label.
    if (level) level->set_text(lvl >= 1 && lvl <= 3 ? tr(NAMES[lvl - 1]) : String());
}

void FoodCrafting::judge_recipe_scroll_bar() {
    // Integer division does the test: 5 cards give 0 and hide the bar, while 6 give 1 and show it.
    if (auto* bar = unique<Control>(this, "RecipeScrollBar"))
        if (Node* grid = part("GFoodRecipe")) bar->set_visible(live_children(grid) / 6 >= 1);
}

void FoodCrafting::bind_members(ClassBinder& b) {
    // The scroll bar's callback calls this by name through call_deferred, so the binding has to
    // keep the same string.
    b.method("judge_recipe_scroll_bar", &FoodCrafting::judge_recipe_scroll_bar);
    b.property("is_showing_result", &FoodCrafting::is_showing_result, PROPERTY_NONE);
    b.method("_on_right_pressed", &FoodCrafting::_on_right_pressed);
    b.method("_on_cooking_button_pressed", &FoodCrafting::_on_cooking_button_pressed);
    b.method("select_recipe", &FoodCrafting::select_recipe);
    b.method("reset", &FoodCrafting::reset);
}

// --- Layout --------------------------------------------------------------------------------------

namespace {

// A one-row grid whose column count follows its children.
class OneRowGrid : public GridContainer {
    OBJ_CLASS(OneRowGrid, GridContainer)

public:
    void _ready() override {
        // The count is deferred because a child that is just leaving is still in the list when its
        // signal is sent. Once the change is over, recount sees the right number.
        for (const char* signal : {"child_entered_tree", "child_exiting_tree"})
            connect(signal, Callable([this](const Array&) { call_deferred("recount"); }, this));
    }
    // An empty grid keeps one column, since a grid needs at least one.
    void recount() { set_columns(std::max<int64_t>(1, live_children(this))); }
    static void bind_members(ClassBinder& b) { b.method("recount", &OneRowGrid::recount); }
};

// Makes a hidden, looping animation from three numbered pictures, such as cooking_01 to cooking_03
// for the first. At 6 frames a second one loop lasts half a second.
AnimatedSprite2D* frame_animation(Node* parent, const char* name, const char* picture, Node* owner, Vector2 at) {
    auto* sprite = part(parent, new AnimatedSprite2D(), name, owner, true);
    Ref<SpriteFrames> frames = Ref<SpriteFrames>::make();
    frames->add_animation("default");
    frames->set_animation_speed("default", 6.0);
    frames->set_animation_loop("default", true);
    for (int k = 1; k <= 3; ++k) frames->add_frame("default", TextureCache::load(format("%s_%02d", picture, int64_t(k))));
    sprite->set_sprite_frames(frames);
    sprite->set_position(at);
    sprite->hide();
    return sprite;
}

// Left and right arrows that scroll a horizontal scroll container by 100 pixels per press.
HBoxContainer* arrow_row(Node* parent, ScrollContainer* scroll, Node* owner) {
    auto* row = part(parent, new HBoxContainer(), "ArrowRow", owner);
    auto* left = part(row, new Button("<"), "Left", owner);
    left->set_theme_type_variation(GameTheme::ARROW_BUTTON);
    left->set_v_size_flags(Control::SIZE_SHRINK_CENTER);
    // A node can have only one parent, so it has to leave the old one before joining the row. The
    // order of these calls also gives the order on screen: left arrow, list, right arrow.
    scroll->get_parent()->remove_child(scroll);
    row->add_child(scroll);
    scroll->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    auto* right = part(row, new Button(">"), "Right", owner);
    right->set_theme_type_variation(GameTheme::ARROW_BUTTON);
    right->set_v_size_flags(Control::SIZE_SHRINK_CENTER);
    // Stops at the left end: from 60, one press gives 0 and not -40.
    left->connect("pressed", Callable([scroll](const Array&) { scroll->set_h_scroll(std::max(0.0, scroll->get_h_scroll() - 100)); }, scroll));
    right->connect("pressed", Callable([scroll](const Array&) { scroll->set_h_scroll(scroll->get_h_scroll() + 100); }, scroll));
    return row;
}

// Builds the whole panel in code. Nodes passed a final true are the ones the panel later finds by
// name; those lookups accept a missing node and simply skip their work, so a renamed node fails
// without any message.
Node* build_food_crafting() {
    auto* panel = new FoodCrafting();
    panel->set_name("FoodCrafting");
    panel->set_custom_minimum_size({1000, 560});
    panel->set_position({140, 50});
    auto* column = part(panel, new VBoxContainer(), "Column", panel);
    column->add_theme_constant_override("separation", 10);
    auto* head = part(column, new HBoxContainer(), "Head", panel);
    auto* title = part(head, new Label("FOOD_CRAFTING_TITLE"), "Title", panel);
    title->set_theme_type_variation(GameTheme::TITLE);
    title->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    title->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    auto* close = part(head, new Button("FOOD_CRAFTING_CLOSE"), "CloseButton", panel, true);
    close->set_theme_type_variation(GameTheme::FLAT_BUTTON);

    auto* body = part(column, new HBoxContainer(), "Body", panel);
    body->set_v_size_flags(Control::SIZE_EXPAND_FILL);
    body->add_theme_constant_override("separation", 16);

    // Recipes: a touch scroll list with an outer bar sharing its range, shown from 6 cards on.
    auto* recipes = part(body, new HBoxContainer(), "Recipes", panel);
    auto* scroll = part(recipes, new ScrollContainer(), "RecipeScroll", panel);
    scroll->set_custom_minimum_size({320, 380});
    scroll->set_vertical_scroll_mode(ScrollContainer::SCROLL_MODE_SHOW_NEVER);
    auto* grid = part(scroll, new GridContainer(), "GFoodRecipe", panel, true);
    grid->set_columns(2);
    grid->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    auto* bar = part(recipes, new VScrollBar(), "RecipeScrollBar", panel, true);
    // The check is deferred so that it counts the cards after the change that set it off is
    // complete.
    widget_layout::link_scroll_bar(scroll, bar, grid, Callable([panel](const Array&) {
                                       panel->call_deferred("judge_recipe_scroll_bar");
                                   }, panel));

    // The board with its animations, the proficiency and the result.
    auto* middle = part(body, new VBoxContainer(), "Middle", panel);
    middle->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    middle->add_theme_constant_override("separation", 8);
    auto* proficiency = part(middle, new HBoxContainer(), "Proficiency", panel);
    part(proficiency, new Label("FOOD_PROFICIENCY_TITLE"), "ProficiencyTitle", panel)
        ->set_theme_type_variation(GameTheme::CAPTION);
    auto* progress = part(proficiency, new ProgressBar(), "ProficiencyProgressBar", panel, true);
    progress->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    progress->set_max(100);
    part(proficiency, new Label(""), "ProficiencyLevel", panel, true)->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    auto* board_frame = part(middle, new PanelContainer(), "BoardFrame", panel);
    board_frame->set_theme_type_variation(GameTheme::CARD);
    board_frame->set_mouse_filter(Control::MOUSE_FILTER_PASS);
    auto* board = part(board_frame, new CuttingBoard(), "CuttingBoard", panel, true);
    board->set_custom_minimum_size({560, 200});
    // Half of the board's minimum size of 560 by 200; the two must be changed together.
    const Vector2 centre(280, 100);
    // The index of 50 draws the animations above the pieces, whose own index grows with the number
    // of children on the board.
    frame_animation(board, "Cooking", "resource/food_crafting/cooking", panel, centre)->set_z_index(50);
    frame_animation(board, "Cooked", "resource/food_crafting/cooked", panel, centre)->set_z_index(50);
    frame_animation(board, "CookSplash", "resource/food_crafting/cook_splash", panel, centre)->set_z_index(50);
    // The result keeps a place of its own, so showing it moves nothing else.
    auto* quality_slot = part(middle, new Control(), "QualitySlot", panel);
    quality_slot->set_custom_minimum_size({0, 84});
    quality_slot->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* quality = part(quality_slot, new RichTextLabel(), "FoodQuality", panel, true);
    quality->set_bbcode_enabled(true);
    quality->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    // The label must not catch the mouse, as it only displays text.
    quality->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    quality->hide();
    auto* cook = part(middle, new Button("FOOD_CRAFTING_COOK"), "CookingButton", panel, true);
    cook->set_custom_minimum_size({180, 48});
    cook->set_h_size_flags(Control::SIZE_SHRINK_CENTER);

    // The ingredient tiles in one row with arrows.
    part(column, new Label("FOOD_CRAFTING_INGREDIENTS"), "IngredientsTitle", panel)
        ->set_theme_type_variation(GameTheme::CAPTION);
    auto* tiles_scroll = part(column, new ScrollContainer(), "IngredientScroll", panel);
    tiles_scroll->set_custom_minimum_size({0, 110});
    tiles_scroll->set_vertical_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
    part(tiles_scroll, new OneRowGrid(), "GridMaterial", panel, true);
    // Called once the scroll container is filled and has a parent, because arrow_row takes it out
    // of the column and puts it back inside the row.
    arrow_row(column, tiles_scroll, panel);
    return panel;
}

}  // namespace

REGISTER_CLASS(OneRowGrid);
REGISTER_SCENE(FoodCrafting::SCENE, false, [] { return build_food_crafting(); });
