// The cooking panel: the unlocked food recipes as cards, the "cook_ingredient" items as tiles
// dragged onto a cutting board, the cook button, the timing game (skipped once a recipe is
// mastered), a two-second cooking animation and the dish's quality. The craft itself belongs to
// CraftingManager::start_crafting; the panel only decides whether a quality is forced. The
// pieces on the board are a staging count that gates the cook press. The tutorial drives it by
// its node names: FoodCrafting, GFoodRecipe, CuttingBoard (signal dropped_data) and
// _on_right_pressed.
#pragma once

#include "engine/audio/audio_stream.h"
#include "engine/scene/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/panel_container.h"
#include "game/items/crafting/crafting_recipe.h"
#include "game/items/item_slot.h"

class AnimatedSprite2D;
class CookingQTE;
class Label;
class TextureRect;

// Where the dragged ingredients are put down. Each piece is a 128 x 128 picture with an invisible
// button; pressing it takes the piece off again.
class CuttingBoard : public Control {
    OBJ_CLASS(CuttingBoard, Control)

public:
    static constexpr double MIN_DISTANCE = 64.0;
    static constexpr double PIECE_SIZE = 128.0;

    bool _can_drop_data(Vector2 at_position, const Variant& data) override;
    void _drop_data(Vector2 at_position, const Variant& data) override;

    // The piece's top-left corner (global) for a drop at target: the clamped target when it keeps
    // MIN_DISTANCE from every other piece, else the first free place on rings around it, else
    // the clamped target (the piece overlaps).
    Vector2 place_for(Vector2 target, const Control* except = nullptr) const;
    Vector2 clamp_inside(Vector2 top_left) const;
    void clear_pieces();
    int64_t piece_count() const;

    static void bind_members(ClassBinder& b);

private:
    bool is_free(Vector2 top_left, const Control* except) const;
};

// One ingredient tile: the slot's icon and quantity; a drag source.
class FoodIngredient : public PanelContainer {
    OBJ_CLASS(FoodIngredient, PanelContainer)

public:
    FoodIngredient();

    Ref<AudioStream> drap_sfx;
    Ref<ItemSlot> item_slot;

    void set_food_ingredient(const Ref<ItemSlot>& new_item_slot);
    Variant _get_drag_data(Vector2 at_position) override;

    static void bind_members(ClassBinder& b);

private:
    TextureRect* icon_ = nullptr;
    Label* count_ = nullptr;
};

// A recipe card: a toggle showing the recipe's name, in one button group with the others.
class FoodCraftingRecipe : public Button {
    OBJ_CLASS(FoodCraftingRecipe, Button)

public:
    FoodCraftingRecipe();

    Ref<CraftingRecipe> recipe;
    void set_food_recipe(const Ref<CraftingRecipe>& new_recipe);

    static void bind_members(ClassBinder& b);

protected:
    void _toggled(bool pressed) override;

private:
    Label* name_ = nullptr;
};

class FoodCrafting : public PanelContainer {
    OBJ_CLASS(FoodCrafting, PanelContainer)

public:
    static constexpr const char* SCENE = "scene/food_crafting/food_crafting";
    static constexpr const char* INGREDIENT_TAG = "cook_ingredient";
    static constexpr const char* COOKED_SFX = "resource/sound/cooking/cooked.wav";

    FoodCrafting();

    // Item id -> pieces of it on the board.
    Dictionary pending_deductions;
    Ref<CraftingRecipe> current_recipe;
    Array required_ingredient_ids;
    bool is_showing_result = false;
    bool cached_is_inspired = false;
    bool qte_success = false;
    Ref<AudioStream> cooked_sfx;

    CookingQTE* get_current_qte() const;
    // Whether a dish is in its two-second animation, its craft not yet carried out.
    bool is_cooking() const { return cooking_.is_valid() && cooking_->is_running(); }

    void rebuild_recipe_cards();
    void rebuild_ingredient_tiles();
    void select_recipe(const Ref<CraftingRecipe>& recipe);
    void on_board_dropped(const Ref<ItemSlot>& slot, int64_t quantity);
    void on_board_removed(const Ref<ItemSlot>& slot);
    void _on_cooking_button_pressed();
    // What the board still lacks for the recipe, as the player reads it ("Egg ×1, Rice ×2");
    // empty when every ingredient is placed.
    String missing_ingredients() const;
    // The craft after the animation: which quality is forced, then start_crafting.
    Ref<ItemSlot> decide_craft(const Ref<CraftingRecipe>& recipe, bool qte_required);
    void reset();
    void _on_right_pressed();
    void refresh_proficiency();
    // The outer recipe bar shows from 6 cards on.
    void judge_recipe_scroll_bar();
    // The two-line quality text of a dish slot; "" without "quality".
    static String quality_text(const Ref<ItemSlot>& dish, const String& dish_name);

    void _ready() override;
    void _input(const InputEvent& event) override;

    static void bind_members(ClassBinder& b);

private:
    void on_visibility_changed();
    void refresh_cook_button();
    void start_qte();
    void remove_qte();
    void on_qte_finished(bool success);
    void start_cooking_animation(bool qte_required);
    void finish_cooking(const Ref<CraftingRecipe>& recipe, bool qte_required);
    // The craft of a dish whose panel was closed or given another recipe while it cooked: made
    // without taking over the panel.
    void finish_left_cooking(const Ref<CraftingRecipe>& recipe, bool qte_required);
    // A dish left cooking is carried out at once (before another cook starts).
    void finish_left_cooking_now();
    void hide_animations();
    Node* part(const char* name) const;
    WeakRef<Node> qte_;
    WeakRef<Node> dish_picture_;
    // The running dish's two seconds; they run on even when its picture is gone.
    Ref<Tween> cooking_;
    // The panel was closed or reset while the dish cooked.
    bool cooking_left_ = false;
    Ref<CraftingRecipe> cooking_recipe_;
    bool cooking_qte_required_ = false;
};
