// The company's raw-material page: the inventory's items of the company's material tag, grouped
// into equal stacks and priced, of which the player hands a quantity to the company. The quantity
// is capped by the room left under the company's stock limit; a confirm takes the items from the
// inventory and announces their value with materials_confirmed. Starts hidden; shown by
// open_panel with a configuration, closed by hiding (panel_closed).
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/ui/control.h"

class Button;

class RawMaterialPanel : public Control {
    OBJ_CLASS(RawMaterialPanel, Control)

public:
    static constexpr const char* SCENE = "scene/company/raw_materials/raw_materials";
    static constexpr const char* ITEM_SCENE = "scene/company/raw_materials/raw_materials_item";
    static constexpr const char* PRICE_ICON = "resource/ui_pictures/market_price_icon";
    // The job perk that raises the price of handed-in materials by a fifth.
    static constexpr const char* RAW_MATERIAL_PERK = "double_the_input_raw_materials";

    String material_tag = "materials_internet";
    int64_t invested_total_value = 0;
    int64_t max_invested_total_value = 0;

    RawMaterialPanel();

    // Keys (all optional): "material", "clear_selection", "invested_total_value",
    // "max_invested_total_value", "selected_item_id", "quantity", "custom_properties".
    void open_panel(const Dictionary& config = Dictionary());
    void close_panel();
    // Rebuilds while in the tree.
    void refresh_panel();
    // An empty tag is ignored.
    void set_material_tag(const String& tag, bool auto_refresh = true);
    // The confirm entry of the selection; empty without a selection or at quantity 0.
    Dictionary get_selected_payload() const;
    Array get_entries() const;
    // Selects the entry of that item whose custom properties equal these exactly; false (and no
    // selection) when there is none.
    bool select_item(const String& item_id, int64_t quantity = 1, const Dictionary& custom_properties = Dictionary());

    // The most of the selected entry that may be handed in (0 without a selection).
    int64_t get_max_quantity() const;
    int64_t get_quantity() const { return quantity_; }
    void set_quantity(int64_t quantity);

    // The unit price of an item of that market price: a fifth more with the raw-material perk, cut
    // to a whole number.
    static int64_t unit_price(int64_t market_price, bool with_perk);
    // The most of held units at that unit price that fit under the cap: all of them when the
    // price is 0 or less, none once the stock has reached the cap.
    static int64_t max_quantity(int64_t held, int64_t unit_price, int64_t invested, int64_t cap);
    // The group key of a stack: the id, or the id, "|" and its properties as sorted key=value
    // pairs without the spoilage times.
    static String group_key(const String& item_id, const Dictionary& custom_properties);

    // Controls.
    void _on_item_pressed(int64_t index);
    void _on_minus_pressed();
    void _on_plus_pressed();
    void _on_max_pressed();
    void _on_quantity_text_changed(const String& text);
    void _on_confirm_pressed();
    void _on_items_changed();

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    Task rebuild_next_frame(Dictionary config);
    void rebuild();
    void build_entries();
    void update_buttons();
    void update_right_pane();
    // The selected entry, or an empty one.
    Dictionary selected_entry() const;
    std::vector<Button*> item_buttons() const;

    Array entries_;
    String selected_key_;
    int64_t quantity_ = 0;
    bool writing_quantity_ = false;
};
