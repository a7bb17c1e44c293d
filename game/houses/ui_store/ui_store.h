// A player store's panel: the player shelves goods of the store's type from the inventory at a
// unit price and count, and while the store is open every customer visit gives the store one
// chance to sell one unit, by the player's reputation and job perks, the price ranges of the
// house's class and a price the buyer draws. Every store piece owns one (is_independent_instance,
// saved inside the piece); the main interface keeps one more for a piece without its own, saved
// with the game and registered as ui_store of MenuManager a frame after it starts.
#pragma once

#include "engine/core/weak_ref.h"
#include "engine/scene/coroutine.h"
#include "engine/ui/control.h"
#include "game/items/item_slot.h"

class StoreGoodsCard;
class StoreListingCard;

class UIStore : public Control {
    OBJ_CLASS(UIStore, Control)

public:
    static constexpr const char* SCENE = "scene/ui_store/ui_store";
    static constexpr const char* DEFAULT_STORE_TYPE = "grocery";
    static constexpr int MAX_LISTINGS = 8;
    // A card grid shows its scroll bar past this many cards.
    static constexpr int CARDS_PER_ROW = 9;

    UIStore();

    // Base chance of a sale per customer visit.
    double probability_of_selling = 0.3;
    bool business_status = true;
    String store_type = DEFAULT_STORE_TYPE;
    // The slots of the standing listings, one per listing.
    Array items_on_shelf;
    // The goods chosen for listing, or null.
    Ref<ItemSlot> current_item;
    // True for the panel of a placed store piece.
    bool is_independent_instance = false;
    // The store piece the panel belongs to, or empty.
    WeakRef<Node> bound_entity;

    // Marks the panel independent, binds it to the piece, sets the type and hides it.
    void init_store(const String& type, Node* piece);
    // Rebuilds the goods grid (nothing before the panel has started).
    void _load_items();
    // The shelving button: lists the chosen goods at the price and count of the two fields;
    // false with a toast when a check fails.
    bool list_current_item();
    // Takes a listing back into the inventory.
    void withdraw(StoreListingCard* card);
    // Every unit on the shelf back into the inventory; the shelf is empty afterwards.
    void reclaim_shelf_items_to_inventory();
    // The chance that a customer buys: base x reputation modifier (0.1 .. 0.8), plus the job's
    // store_sales_boost (then 0.1 .. 0.95).
    double get_actual_selling_probability() const;
    // t customers finished shopping: each may buy one unit of a random listing.
    void on_customer_visit(int64_t t);
    // Whether a customer buys one unit of the listing at its price; the reason when not.
    bool validate_sale(StoreListingCard* card, String* reason) const;
    // Sells one unit of the listing: the price and the bonuses go to the player's gold.
    void erase_item_node(StoreListingCard* card);
    void save_store_data() const;
    void toggle_business_status();

    std::vector<StoreListingCard*> listing_cards() const;
    std::vector<StoreGoodsCard*> goods_cards() const;
    // Selects the card's stack as the goods to list.
    void select_goods(StoreGoodsCard* card);

    // "self", "store_type", "business_status", "items_on_shelf" (slot dictionaries, never read)
    // and "store_data" (one entry per listing).
    Dictionary get_save_data() const;
    // Restores type, status and listings (kept until the panel has started).
    void load_save_data(const Dictionary& data);

    void _ready() override;
    void _visibility_changed() override;
    void _gui_input(const InputEvent& event) override;
    static void bind_members(ClassBinder& b);

private:
    Task start_later();
    void apply_store_data(Array entries);
    StoreListingCard* add_listing(const Ref<ItemSlot>& slot, int64_t quantity, int64_t price);
    void remove_listing(StoreListingCard* card);
    void show_first_goods_card(const String& item_id, bool shown);
    void clear_selection();
    void update_status();
    void refuse_listing(const char* message, const char* log_line) const;
    void judge_scroll_bars();
    Node* goods_grid() const;
    Node* listing_grid() const;

    Array pending_store_data_;
    bool has_pending_load_ = false;
    bool started_ = false;
    bool scroll_judge_pending_ = false;
};
