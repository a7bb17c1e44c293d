/*
 * Builds the medicine panel and keeps it in step with the inventory. make_medicine_use assembles
 * the node tree, and the methods then find their nodes by path, so the node names there and the
 * path constants must agree. Loading fills the grid with one card per slot, a pressed card sets
 * current_item and fills the texts, and the use button acts on that item. Each load or pick ends
 * in refresh_use_button, so the button follows both the stock and the selection. Signals reach
 * their handlers by the names bound in bind_members.
 */
#include "game/interface/medicine/medicine_use.h"

#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/scroll_container.h"
#include "game/interface/game_theme.h"
#include "game/interface/item_use.h"
#include "game/interface/medicine/medicine_card.h"
#include "game/interface/widget_layout.h"
#include "game/items/item_manager.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(MedicineUse);

using widget_layout::part;

namespace {
// These paths are relative to the panel and repeat the part names given in make_medicine_use.
// Renaming or moving a part there without changing them makes the lookups miss, and the code then
// skips that piece without an error.
constexpr const char* LIST = "Box/Column/List";
constexpr const char* GRID = "Box/Column/List/Scroll/Grid";
constexpr const char* TEXTS = "Box/Column/Details/Texts";
constexpr const char* USE = "Box/Column/Details/UseButton";
}  // namespace

MedicineUse::MedicineUse() { set_name("MedicineUse"); }

GridContainer* MedicineUse::grid() const { return get_node_as<GridContainer>(GRID); }
ScrollBar* MedicineUse::scroll_bar() const { return get_node_as<ScrollBar>(String(LIST) + "/ScrollBar"); }

// Wires the signals first and loads last, so the first set of cards is built with everything
// connected. With no ItemManager at this point the panel gets no inventory signal and reloads only
// when it is shown.
void MedicineUse::_ready() {
    if (ItemManager* items = ItemManager::get())
        items->connect("item_updated", Callable([this](const Array&) { _load_items(TAG); }, this));
    if (auto* use = get_node_as<BaseButton>(USE))
        use->connect("pressed", Callable(this, "_use_medicine"));
    if (auto* close = get_node_as<BaseButton>("Box/Column/Top/CloseButton"))
        close->connect("pressed", Callable(this, "_on_close_pressed"));
    // The inner scroll container never shows its own bar, so the separate ScrollBar node is tied
    // to it here. The callback decides the bar's visibility from the card count.
    widget_layout::link_scroll_bar(get_node_as<ScrollContainer>(String(LIST) + "/Scroll"), scroll_bar(), grid(),
                                   Callable([this](const Array&) { judge_scroll_bar(); }, this));
    _load_items(TAG);
}

// Reloads only on becoming visible, not on hiding. The tree test skips changes made while the
// panel is still being assembled, such as the hide() at the end of make_medicine_use.
void MedicineUse::_visibility_changed() {
    if (is_visible() && is_inside_tree()) _load_items(TAG);
}

// Collects only live cards. The cast leaves out the Empty label, which shares the grid, and the
// deletion test leaves out cards already given up. The result is a separate list, so _load_items
// can remove children while walking it.
std::vector<MedicineCard*> MedicineUse::cards() const {
    std::vector<MedicineCard*> out;
    if (GridContainer* g = grid())
        for (Node* child : g->get_children())
            if (auto* c = dynamic_cast<MedicineCard*>(child); c && !c->is_queued_for_deletion()) out.push_back(c);
    return out;
}

// Throws away the old cards and makes new ones from the tagged slots. current_item is left alone,
// so a pick outlives the rebuild and the use button is judged against the new stock.
void MedicineUse::_load_items(const String& tag) {
    GridContainer* g = grid();
    ItemManager* items = ItemManager::get();
    if (!g) return;
    for (MedicineCard* c : cards()) {
        // queue_free deletes later, so the card is first taken out of the grid. Otherwise old and
        // new cards would share the grid until the deletion happens.
        g->remove_child(c);
        c->queue_free();
    }
    // Without an inventory the old cards are still cleared, but the Empty label and the use button
    // keep their last state.
    if (!items) return;
    for (const Ref<ItemSlot>& slot : items->get_item_slots_by_tag(tag)) {
        auto* card = dynamic_cast<MedicineCard*>(SceneRegistry::instantiate(item_card_scene));
        // A scene that cannot be made, or whose root is not a MedicineCard, costs only its own
        // slot; the rest still load.
        if (!card) continue;
        card->connect("item_pressed", Callable(this, "_on_item_pressed"));
        // The card joins the grid before it gets its slot, so it is already a child of the panel's
        // tree when set_item fills it.
        g->add_child(card);
        card->set_item(slot);
    }
    if (auto* empty = get_node_as<Control>(String(GRID) + "/Empty")) empty->set_visible(cards().empty());
    refresh_use_button();
}

// The use button is greyed, with the reason as its tooltip, while a press could take nothing.
void MedicineUse::refresh_use_button() {
    auto* use = get_node_as<BaseButton>(USE);
    if (!use) return;
    ItemManager* items = ItemManager::get();
    // The null test comes first because the next one reads current_item->id. The chosen key serves
    // twice: any text in it disables the button and becomes the tooltip. For example, a picked
    // medicine with a count of 0 gives MEDICINE_NONE_LEFT, and a count of 1 leaves the button
    // enabled.
    const char* reason = current_item.is_null()                                  ? "MEDICINE_PICK_FIRST"
                         : !items || items->get_item_count(current_item->id) < 1 ? "MEDICINE_NONE_LEFT"
                                                                                  : "";
    use->set_disabled(*reason != 0);
    use->set_tooltip_text(reason);
}

// One full row needs no bar: with CARDS_PER_ROW at 6, six cards hide it and a seventh, which
// starts a second row, shows it.
void MedicineUse::judge_scroll_bar() {
    if (ScrollBar* bar = scroll_bar()) bar->set_visible(cards().size() > size_t(CARDS_PER_ROW));
}

// Takes over the card's item, moves the outline to that card alone and fills the three labels. A
// card without an item clears the texts, and refresh_use_button then asks for a pick.
void MedicineUse::_on_item_pressed(MedicineCard* card) {
    if (!card) return;
    current_item = card->current_item;
    for (MedicineCard* c : cards()) c->set_selected(c == card);
    const bool has = current_item.is_valid();
    const std::pair<const char*, String> texts[] = {
        {"NameLabel", has ? atr(current_item->display_name_key()) : String()},
        {"DescriptionLabel", has ? atr(current_item->description_key()) : String()},
        {"EffectLabel", has && !current_item->effect_key().empty() ? atr(current_item->effect_key()) : String()},
    };
    for (const auto& [name, text] : texts)
        if (auto* l = get_node_as<Label>(String(TEXTS) + "/" + name)) {
            l->set_text(text);
            l->set_tooltip_text(text);
        }
    refresh_use_button();
}

// Repeats the checks behind the greyed button, since this method is also bound by name and can run
// without a press. The buffs start first and then exactly one unit is taken.
void MedicineUse::_use_medicine() {
    if (current_item.is_null()) {
        Logger::info("未选中药品");
        return;
    }
    ItemManager* items = ItemManager::get();
    if (!items || items->get_item_count(current_item->id) < 1) {
        Logger::info("药品数量不足");
        return;
    }
    item_use::start_item_buffs(current_item, item_use::buff_target(this));
    items->remove_item(current_item->id, 1);
}

void MedicineUse::_on_close_pressed() { hide(); }

// Marks pointer events as handled so they go no further than the panel. Other input, such as keys,
// is left alone.
void MedicineUse::_gui_input(const InputEvent& event) {
    if (event.is_pointer()) accept_event();
}

void MedicineUse::bind_members(ClassBinder& b) {
    b.property("item_card_scene", &MedicineUse::item_card_scene);
    b.property("current_item", &MedicineUse::current_item, PROPERTY_NONE);
    b.method("_load_items", &MedicineUse::_load_items);
    b.method("_use_medicine", &MedicineUse::_use_medicine);
    b.method("_on_close_pressed", &MedicineUse::_on_close_pressed);
    b.method("_on_item_pressed", &MedicineUse::_on_item_pressed);
}

namespace {

// Builds the hidden panel centred on a 1280 by 720 area: (1280 - 760) / 2 puts it at x 260 and
// (720 - 520) / 2 at y 100.
Node* make_medicine_use() {
    constexpr double W = 760, H = 520;
    auto* panel = new MedicineUse();
    panel->set_position({(1280 - W) / 2, (720 - H) / 2});
    panel->set_size({W, H});
    panel->set_mouse_filter(Control::MOUSE_FILTER_STOP);
    auto* box = part(panel, new PanelContainer(), "Box", panel);
    box->set_theme_type_variation(GameTheme::DIALOG);
    box->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    // The box covers the whole panel, so it passes pointer events up to the panel, where
    // _gui_input accepts them.
    box->set_mouse_filter(Control::MOUSE_FILTER_PASS);
    auto* column = part(box, new VBoxContainer(), "Column", panel);
    column->add_theme_constant_override("separation", 12);
    auto* top = part(column, new HBoxContainer(), "Top", panel);
    auto* title = part(top, new Label("MEDICINE_TITLE"), "Title", panel);
    title->set_theme_type_variation(GameTheme::TITLE);
    title->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    part(top, new Button("MEDICINE_CLOSE"), "CloseButton", panel);
    auto* list = part(column, new HBoxContainer(), "List", panel);
    list->set_custom_minimum_size({0, 236});
    auto* scroll = part(list, new ScrollContainer(), "Scroll", panel);
    scroll->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    scroll->set_horizontal_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
    scroll->set_vertical_scroll_mode(ScrollContainer::SCROLL_MODE_SHOW_NEVER);
    auto* grid = part(scroll, new GridContainer(), "Grid", panel);
    grid->set_columns(MedicineUse::CARDS_PER_ROW);
    auto* empty = part(grid, new Label("MEDICINE_EMPTY"), "Empty", panel);  // stands alone in an empty grid
    empty->set_theme_type_variation(GameTheme::CAPTION);
    empty->hide();
    grid->add_theme_constant_override("h_separation", 14);
    grid->add_theme_constant_override("v_separation", 14);
    auto* bar = part(list, new VScrollBar(), "ScrollBar", panel);
    bar->set_custom_minimum_size({14, 0});
    auto* details = part(column, new HBoxContainer(), "Details", panel);
    details->add_theme_constant_override("separation", 16);
    details->set_v_size_flags(Control::SIZE_EXPAND_FILL);
    auto* texts = part(details, new VBoxContainer(), "Texts", panel);
    texts->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    for (const char* name : {"NameLabel", "DescriptionLabel", "EffectLabel"}) {
        auto* l = part(texts, new Label(), name, panel);
        // _on_item_pressed sets text that atr has already translated, so the labels must not
        // translate it a second time.
        l->set_auto_translate(false);
        l->set_autowrap_mode(Label::AUTOWRAP_WORD);
    }
    texts->get_node_as<Label>("NameLabel")->set_theme_type_variation(GameTheme::TITLE);
    texts->get_node_as<Label>("EffectLabel")->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    auto* use = part(details, new Button("MEDICINE_USE"), "UseButton", panel);
    use->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    use->set_custom_minimum_size({160, 52});
    use->set_v_size_flags(Control::SIZE_SHRINK_END);
    panel->hide();  // opened from the home menu
    return panel;
}

}  // namespace

REGISTER_SCENE(MedicineUse::SCENE, false, make_medicine_use);
