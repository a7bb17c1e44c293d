// The developer panel's inventory tab: one row per item id in the inventory with its total,
// a delete action per row (saved a frame later), and ids whose record is gone shown in an
// invalid form with a clean-up action. A header counts the ids.
#pragma once

#include <vector>

#include "engine/scene/coroutine.h"
#include "engine/ui/box_container.h"

class HSeparator;
class Label;
class MoxiItemSlot;

class MoxiInventoryTab : public VBoxContainer {
    OBJ_CLASS(MoxiInventoryTab, VBoxContainer)

public:
    static constexpr size_t SPARE_ROWS = 21;
    static constexpr const char* EMPTY_NOTICE = "当前库存为空";

    MoxiInventoryTab();

    // Brings the list up to date with the inventory.
    void load_inventory() { refresh_inventory(); }
    void refresh_inventory();
    // The delete action: that many units of the id, newest plain slot first.
    void delete_item(const String& item_id, int64_t amount);
    // The clean-up action of an id without record: every slot of the id goes.
    void clean_up(const String& item_id);

    int64_t total_items() const { return total_items_; }
    int64_t invalid_items() const { return invalid_items_; }
    Label* header_title() const { return title_; }
    Label* stats_line() const { return stats_; }
    Label* notice() const { return notice_; }
    // The rows shown now, in order.
    std::vector<MoxiItemSlot*> visible_rows() const;

    static void bind_members(ClassBinder& b);

private:
    void on_row_action(const String& item_id, int64_t amount);
    Task save_next_frame(String done_log);

    int64_t total_items_ = 0;
    int64_t invalid_items_ = 0;
    VBoxContainer* list_ = nullptr;
    VBoxContainer* header_ = nullptr;
    Label* title_ = nullptr;
    Label* stats_ = nullptr;
    HSeparator* separator_ = nullptr;
    Label* notice_ = nullptr;
};
