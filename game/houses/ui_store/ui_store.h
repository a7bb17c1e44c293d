// A player store's panel: the shelf of goods of one store type that a store piece in the yard
// offers to visiting customers. Every store piece owns one (is_independent_instance); the main
// interface keeps one more for a piece without its own, registered as ui_store of MenuManager.
#pragma once

#include "engine/core/weak_ref.h"
#include "engine/scene/coroutine.h"
#include "engine/ui/panel_container.h"

class UIStore : public PanelContainer {
    OBJ_CLASS(UIStore, PanelContainer)

public:
    static constexpr const char* SCENE = "scene/ui_store/ui_store";
    static constexpr const char* DEFAULT_STORE_TYPE = "grocery";

    UIStore();

    String store_type = DEFAULT_STORE_TYPE;
    bool business_status = true;
    // True for the panel of a placed store piece.
    bool is_independent_instance = false;
    // The store piece the panel belongs to, or empty.
    WeakRef<Node> bound_entity;

    // Rebuilds the goods grid for the store type.
    void _load_items();
    // Returns every listed good to the inventory, once per panel.
    void reclaim_shelf_items_to_inventory();
    bool is_shelf_reclaimed() const { return shelf_reclaimed_; }

    // "self", "store_type", "business_status", "items_on_shelf".
    Dictionary get_save_data() const;
    // Restores type and status ("grocery" and open when absent).
    void load_save_data(const Dictionary& data);

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    Task register_later();
    void _on_close_pressed();

    bool shelf_reclaimed_ = false;
};
