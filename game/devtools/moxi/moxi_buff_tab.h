// The developer panel's buffs tab: every buff record, 30 a page with exact-id search, each to
// apply as it is or configured; and the buffs active now, kept current by the buff handler's
// signals from the panel's creation on, with detail and remove buttons.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/ui/box_container.h"
#include "game/items/buff_info.h"

class Button;
class GridContainer;
class Label;
class MoxiActiveBuffSlot;
class MoxiBuffConfigDialog;
class MoxiBuffDetailDialog;
class MoxiBuffSlot;
class MoxiPager;
class ScrollContainer;

class MoxiBuffTab : public VBoxContainer {
    OBJ_CLASS(MoxiBuffTab, VBoxContainer)

public:
    static constexpr int BUFFS_PER_PAGE = 30;
    static constexpr size_t SPARE_ROWS = 31;
    static constexpr const char* NO_ACTIVE_NOTICE = "当前没有激活的Buff";

    MoxiBuffTab();

    // Loads the list once (already done at creation).
    void load_buffs();
    bool is_loaded() const { return loaded_; }
    // Hands a record or an edited copy to the buff handler as a fresh buff of one stack.
    void apply_buff_to_player(const Ref<BuffData>& buff_data);
    void configure(const Ref<BuffData>& buff_data);
    void show_available_view();
    void show_active_view();
    // Every row and the notice go, then one row per active buff in the handler's order.
    void rebuild_active_list();

    MoxiPager* pager() const { return pager_; }
    MoxiBuffConfigDialog* config_dialog() const { return config_dialog_; }
    MoxiBuffDetailDialog* detail_dialog() const { return detail_dialog_; }
    std::vector<MoxiBuffSlot*> visible_buff_rows() const;
    // The active-list row of a buff id, or null.
    MoxiActiveBuffSlot* active_row(const String& buff_id) const;
    size_t active_row_count() const { return active_buff_slots_.size(); }
    bool is_notice_shown() const;
    Button* available_button() const { return available_button_; }
    Button* active_button() const { return active_button_; }

    static void bind_members(ClassBinder& b);

private:
    void show_buffs(const std::vector<size_t>& positions);
    MoxiBuffSlot* make_row();
    void add_active_row(const Ref<BuffInfo>& buff);
    void show_notice();
    void on_buff_added(const Ref<BuffInfo>& buff);
    void on_buff_removed(const Ref<BuffInfo>& buff);
    void on_buff_updated(const Ref<BuffInfo>& buff);

    std::vector<Ref<BuffData>> all_buffs_;
    bool loaded_ = false;
    std::unordered_map<String, ObjectID> active_buff_slots_;
    MoxiPager* pager_ = nullptr;
    ScrollContainer* available_scroll_ = nullptr;
    GridContainer* available_grid_ = nullptr;
    ScrollContainer* active_scroll_ = nullptr;
    VBoxContainer* active_list_ = nullptr;
    Label* notice_ = nullptr;
    Button* available_button_ = nullptr;
    Button* active_button_ = nullptr;
    MoxiBuffConfigDialog* config_dialog_ = nullptr;
    MoxiBuffDetailDialog* detail_dialog_ = nullptr;
};
