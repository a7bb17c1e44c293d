/*
 * Lists food recipes on two tabs that share one grid: the player's unlocked recipes, and the full
 * library with locked ones masked. start() loads the recipes once, and each tab change or unlock
 * then clears the grid and builds new cards from that same list. Both builders sort all_recipes in
 * place. build_own_list() also records the unlock states that build_library_list() sorts by, so it
 * has to run first for the library order to be current.
 */
#include "game/interface/recipes/food_recipe_library.h"

#include <algorithm>

#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/button_group.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"
#include "game/interface/game_theme.h"
#include "game/interface/recipes/food_detail_pop.h"
#include "game/interface/recipes/food_recipe_card.h"
#include "game/interface/widget_layout.h"
#include "game/items/crafting/crafting_manager.h"

REGISTER_CLASS(FoodRecipeLibrary);

using widget_layout::part;

namespace {
// Paths into the tree that make_library() builds. A node renamed there must be renamed here too,
// or the lookups find nothing and the null checks quietly skip the work.
constexpr const char* LIST = "Box/Column/List";
constexpr const char* GRID = "Box/Column/List/Scroll/Grid";
constexpr const char* TABS = "Box/Column/Top/Tabs";
}  // namespace

FoodRecipeLibrary::FoodRecipeLibrary() { set_name(NAME); }

GridContainer* FoodRecipeLibrary::grid() const { return get_node_as<GridContainer>(GRID); }
ScrollBar* FoodRecipeLibrary::scroll_bar() const { return get_node_as<ScrollBar>(String(LIST) + "/ScrollBar"); }
BaseButton* FoodRecipeLibrary::my_recipe_button() const {
    return get_node_as<BaseButton>(String(TABS) + "/MyRecipeButton");
}
BaseButton* FoodRecipeLibrary::library_button() const {
    return get_node_as<BaseButton>(String(TABS) + "/RecipeLibraryButton");
}
FoodDetailPop* FoodRecipeLibrary::detail() const { return get_node_as<FoodDetailPop>("FoodDetail"); }

// The tabs are wired before start() is launched, so the handlers are in place when it presses the
// first tab.
void FoodRecipeLibrary::_ready() {
    if (BaseButton* own = my_recipe_button())
        own->connect("toggled", Callable([this](const Array& a) { on_tab_toggled(true, a.get(0).to_bool()); }, this));
    if (BaseButton* lib = library_button())
        lib->connect("toggled", Callable([this](const Array& a) { on_tab_toggled(false, a.get(0).to_bool()); }, this));
    if (auto* close = get_node_as<BaseButton>("Box/Column/Top/CloseButton"))
        close->connect("pressed", Callable(this, "_on_close_pressed"));
    // The callback starts judge_scroll_bar() as a task, because that check has to wait a frame
    // before it measures.
    widget_layout::link_scroll_bar(get_node_as<ScrollContainer>(String(LIST) + "/Scroll"), scroll_bar(), grid(),
                                   Callable([this](const Array&) { start_task(this, judge_scroll_bar()); }, this));
    start_task(this, start());
}

Task FoodRecipeLibrary::start() {
    co_await next_frame();
    CraftingManager* crafting = CraftingManager::get();
    // Without a crafting manager the list stays empty and the panel opens with no cards.
    if (crafting) all_recipes = crafting->get_recipes_by_type(CraftingEnums::FOOD);
    build_own_list();
    if (BaseButton* own = my_recipe_button()) own->set_pressed(true);
    // Connected last, so an unlock cannot trigger a rebuild before all_recipes is loaded and the
    // first list stands.
    if (crafting) crafting->connect("recipe_unlocked", Callable([this](const Array&) { on_recipe_unlocked(); }, this));
}

// Asks the manager for the state at this moment, unlike unlock_cache, which holds the state as of
// the last build_own_list(). Without a manager every recipe counts as locked.
bool FoodRecipeLibrary::is_unlocked_now(const String& id) const {
    CraftingManager* crafting = CraftingManager::get();
    return crafting && crafting->unlocked_recipes.has(id);
}

std::vector<FoodRecipeCard*> FoodRecipeLibrary::cards() const {
    std::vector<FoodRecipeCard*> out;
    // Cards already queued for deletion are left out, so callers get only those still in use. The
    // result is a separate vector, which lets clear_cards() take children out of the grid while
    // looping over it.
    if (GridContainer* g = grid())
        for (Node* child : g->get_children())
            if (auto* c = dynamic_cast<FoodRecipeCard*>(child); c && !c->is_queued_for_deletion()) out.push_back(c);
    return out;
}

void FoodRecipeLibrary::clear_cards() {
    GridContainer* g = grid();
    for (FoodRecipeCard* c : cards()) {
        // queue_free() deletes only later, so the card is taken out of the grid at once; otherwise
        // old cards would still take up cells beside the new ones.
        if (g) g->remove_child(c);
        c->queue_free();
    }
}

FoodRecipeCard* FoodRecipeLibrary::add_card(const Ref<CraftingRecipe>& recipe, bool masked) {
    GridContainer* g = grid();
    auto* card = dynamic_cast<FoodRecipeCard*>(SceneRegistry::instantiate(FoodRecipeCard::SCENE));
    if (!g || !card) return nullptr;
    // The mask flag must be set before set_data(), which reads it to choose between the real name
    // and question marks.
    card->use_mask_shader = masked;
    g->add_child(card);
    card->set_data(recipe);
    return card;
}

void FoodRecipeLibrary::build_own_list() {
    clear_cards();
    // The sort is stable: recipes with equal sort_order keep the order they had in all_recipes,
    // which may come from an earlier library sort.
    std::stable_sort(all_recipes.begin(), all_recipes.end(),
                     [](const Ref<CraftingRecipe>& a, const Ref<CraftingRecipe>& b) { return a->sort_order < b->sort_order; });
    for (const Ref<CraftingRecipe>& recipe : all_recipes) {
        const bool unlocked = is_unlocked_now(recipe->id);
        // Stored before locked recipes are skipped, so the cache covers every recipe and not just
        // those that get a card.
        unlock_cache[recipe->id] = unlocked;
        if (!unlocked) continue;
        if (FoodRecipeCard* card = add_card(recipe, false)) {
            // The handler keeps its own reference to the recipe, because later sorts move the
            // elements of all_recipes about.
            Ref<CraftingRecipe> shown = recipe;
            card->connect("food_pressed", Callable(
                                              [this, shown](const Array&) {
                                                  if (FoodDetailPop* pop = detail()) pop->_show(shown);
                                              },
                                              this));
        }
    }
}

// Puts unlocked recipes first, then goes by sort_order. With A locked at 1, B unlocked at 5 and C
// unlocked at 3, the order is C, B, A. Sorting uses the cached states, a recipe missing from the
// cache counting as locked, while masking asks the manager afresh. No food_pressed handler is
// attached here; the detail pop-up opens from the own list.
void FoodRecipeLibrary::build_library_list() {
    clear_cards();
    auto cached = [this](const Ref<CraftingRecipe>& r) {
        auto it = unlock_cache.find(r->id);
        return it != unlock_cache.end() && it->second;
    };
    std::stable_sort(all_recipes.begin(), all_recipes.end(),
                     [&](const Ref<CraftingRecipe>& a, const Ref<CraftingRecipe>& b) {
                         if (cached(a) != cached(b)) return cached(a);
                         return a->sort_order < b->sort_order;
                     });
    for (const Ref<CraftingRecipe>& recipe : all_recipes) add_card(recipe, !is_unlocked_now(recipe->id));
}

void FoodRecipeLibrary::on_tab_toggled(bool own, bool pressed) {
    BaseButton* button = own ? my_recipe_button() : library_button();
    // The caption is the label that tab() adds as the button's first child, so it must stay at
    // index 0.
    if (button && button->get_child_count() > 0)
        if (auto* label = dynamic_cast<Label*>(button->get_child(0)))
            label->add_theme_color_override("font_color", Color::from_html(pressed ? TAB_ON_COLOR : TAB_OFF_COLOR));
    // The tab being released also reports a toggle. It only gets its colour back; the list is
    // built by the tab being pressed.
    if (!pressed) return;
    if (own)
        build_own_list();
    else
        build_library_list();
}

void FoodRecipeLibrary::on_recipe_unlocked() {
    // The pressed tab's list: the own list refreshes its cache on the way.
    build_own_list();
    // Runs second so that the library sorts by the refreshed cache; it clears the own cards just
    // made and fills the same grid.
    if (BaseButton* lib = library_button(); lib && lib->is_pressed()) build_library_list();
}

Task FoodRecipeLibrary::judge_scroll_bar() {
    // New cards have not been laid out yet when this is started; after a frame the grid has the
    // size that overflows() compares with the scroll area.
    co_await next_frame();
    auto* scroll = get_node_as<ScrollContainer>(String(LIST) + "/Scroll");
    GridContainer* g = grid();
    if (ScrollBar* bar = scroll_bar()) bar->set_visible(widget_layout::overflows(scroll, g));
}

void FoodRecipeLibrary::_on_close_pressed() { hide(); }

void FoodRecipeLibrary::bind_members(ClassBinder& b) {
    b.method("_on_close_pressed", &FoodRecipeLibrary::_on_close_pressed);
    b.method("build_own_list", &FoodRecipeLibrary::build_own_list);
    b.method("build_library_list", &FoodRecipeLibrary::build_library_list);
}

namespace {

Button* tab(Node* parent, const char* name, const char* text, const Ref<ButtonGroup>& group, Node* owner) {
    auto* b = part(parent, new Button(), name, owner);
    b->set_toggle_mode(true);
    // The shared group keeps one tab pressed at a time, so pressing one releases the other.
    b->set_button_group(group);
    b->set_custom_minimum_size({150, 44});
    b->set_theme_type_variation(GameTheme::TAB_BUTTON);
    auto* label = part(b, new Label(text), "Label", owner);
    label->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    label->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    label->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
    // The label covers the whole button, so it must let presses through. It starts in the off
    // colour, and on_tab_toggled() changes it from there.
    label->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    label->add_theme_color_override("font_color", Color::from_html(FoodRecipeLibrary::TAB_OFF_COLOR));
    return b;
}

FoodDetailPop* make_detail(Node* owner) {
    constexpr double W = 560, H = 460;
    auto* pop = new FoodDetailPop();
    pop->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    pop->set_mouse_filter(Control::MOUSE_FILTER_STOP);
    auto* dim = part(pop, new Panel(), "Dim", owner);
    dim->set_theme_type_variation(GameTheme::DIM);
    dim->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    // The dim layer ignores the mouse and the box passes it on, so a press beside or on the box
    // reaches the pop-up's own _gui_input(), which closes it.
    dim->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* box = part(pop, new PanelContainer(), "Box", owner);
    box->set_theme_type_variation(GameTheme::DIALOG);
    // Centred on a 1280 by 720 layout: (1280 - 560) / 2 = 360 and (720 - 460) / 2 = 130.
    box->set_position({(1280 - W) / 2, (720 - H) / 2});
    box->set_size({W, H});
    box->set_mouse_filter(Control::MOUSE_FILTER_PASS);
    auto* column = part(box, new VBoxContainer(), "Column", owner);
    column->set_mouse_filter(Control::MOUSE_FILTER_PASS);
    column->add_theme_constant_override("separation", 8);
    auto* pic = part(column, new TextureRect(), "Picture", owner);
    pic->set_custom_minimum_size({140, 140});
    pic->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    pic->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    auto* name = part(column, new Label(), "Name", owner);
    name->set_auto_translate(false);
    name->set_theme_type_variation(GameTheme::TITLE);
    name->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    auto* desc = part(column, new Label(), "Description", owner);
    desc->set_auto_translate(false);
    desc->set_autowrap_mode(Label::AUTOWRAP_WORD);
    auto* ingredients = part(column, new RichTextLabel(), "Ingredients", owner);
    ingredients->set_bbcode_enabled(true);
    ingredients->set_v_size_flags(Control::SIZE_EXPAND_FILL);
    ingredients->set_mouse_filter(Control::MOUSE_FILTER_PASS);
    return pop;
}

Node* make_library() {
    constexpr double W = 900, H = 580;
    auto* panel = new FoodRecipeLibrary();
    panel->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    // The root spans the full area but ignores the mouse, so presses outside the box go to
    // whatever lies behind the panel.
    panel->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* box = part(panel, new PanelContainer(), "Box", panel);
    box->set_theme_type_variation(GameTheme::DIALOG);
    box->set_position({(1280 - W) / 2, (720 - H) / 2});
    box->set_size({W, H});
    auto* column = part(box, new VBoxContainer(), "Column", panel);
    column->add_theme_constant_override("separation", 12);
    auto* top = part(column, new HBoxContainer(), "Top", panel);
    auto* tabs = part(top, new HBoxContainer(), "Tabs", panel);
    tabs->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    Ref<ButtonGroup> group = Ref<ButtonGroup>::make();
    tab(tabs, "MyRecipeButton", "RECIPE_LIBRARY_MINE", group, panel);
    tab(tabs, "RecipeLibraryButton", "RECIPE_LIBRARY_ALL", group, panel);
    part(top, new Button("RECIPE_LIBRARY_CLOSE"), "CloseButton", panel);
    widget_layout::scrolled_grid(column, panel, "Grid", 5, 14);
    // Added after the box, so the detail pop-up is drawn over the list and takes the presses while
    // it is open.
    part(panel, make_detail(panel), "FoodDetail", panel);
    panel->hide();  // opened from the home menu
    return panel;
}

}  // namespace

REGISTER_SCENE(FoodRecipeLibrary::SCENE, false, make_library);
