/*
 * Runs a tab with two views, a paged grid of all buff records and a list of the active buffs.
 * Records are loaded once, and the pager calls back with positions into that array, which fill the
 * grid's rows. Applying a record, directly or through the config dialog, only hands a new BuffInfo
 * to BuffHandler. The active list follows the handler's signals, with a map from buff id to row
 * instance id so that each id has one row. The constructor sets up the pager callback and grid
 * before loading, and subscribes to the handler before the first rebuild.
 */
#include "game/devtools/moxi/moxi_buff_tab.h"

#include "engine/ui/button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/scroll_container.h"
#include "game/devtools/moxi/moxi_buff_dialogs.h"
#include "game/devtools/moxi/moxi_buff_slots.h"
#include "game/devtools/moxi/moxi_pager.h"
#include "game/devtools/moxi/moxi_ui.h"
#include "game/items/buff_db.h"
#include "game/items/buff_handler.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(MoxiBuffTab);

namespace {
// Tolerates a null buff or a null record, so the log lines can use it without checks.
String name_of(const Ref<BuffInfo>& buff) {
    return buff.is_valid() && buff->buff_data.is_valid() ? buff->buff_data->buff_name : String();
}
}  // namespace

MoxiBuffTab::MoxiBuffTab() {
    set_name("Buff");
    auto* views = create_child<HBoxContainer>("Views");
    available_button_ = moxi_ui::button(views, "AvailableButton", "全部Buff");
    active_button_ = moxi_ui::button(views, "ActiveButton", "激活中");
    available_button_->set_toggle_mode(true);
    active_button_->set_toggle_mode(true);
    // The available view is the starting one; its button is set to match without sending a signal.
    available_button_->set_pressed_no_signal(true);

    pager_ = add_child(std::make_unique<MoxiPager>(BUFFS_PER_PAGE));
    // Must be set before load_buffs hands the pager its ids, or there would be no callback to fill
    // the grid for the first page.
    pager_->on_show = [this](const std::vector<size_t>& positions) { show_buffs(positions); };
    available_scroll_ = create_child<ScrollContainer>("AvailableScroll");
    available_scroll_->set_v_size_flags(SIZE_EXPAND_FILL);
    available_scroll_->set_horizontal_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
    available_grid_ = available_scroll_->create_child<GridContainer>("Grid");
    available_grid_->set_columns(2);
    available_grid_->set_h_size_flags(SIZE_EXPAND_FILL);
    active_scroll_ = create_child<ScrollContainer>("ActiveScroll");
    active_scroll_->set_v_size_flags(SIZE_EXPAND_FILL);
    active_scroll_->set_horizontal_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
    active_list_ = active_scroll_->create_child<VBoxContainer>("List");
    active_list_->set_h_size_flags(SIZE_EXPAND_FILL);
    // The notice lives in the same list as the active rows and is shown or hidden, never deleted.
    notice_ = moxi_ui::label(active_list_, "Notice", NO_ACTIVE_NOTICE);
    notice_->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    notice_->set_h_size_flags(SIZE_EXPAND_FILL);
    moxi_ui::tint(notice_, moxi_ui::GREY);
    active_scroll_->hide();

    load_buffs();
    // Outside the tab's layout: a plain holder leaves the pop-ups where they open.
    auto* dialogs = create_child<Control>("Dialogs");
    dialogs->set_mouse_filter(MOUSE_FILTER_IGNORE);
    config_dialog_ = dialogs->create_child<MoxiBuffConfigDialog>("ConfigDialog");
    detail_dialog_ = dialogs->create_child<MoxiBuffDetailDialog>("DetailDialog");
    // Confirming the dialog takes the same path as a row's apply button, only with the edited
    // copy.
    config_dialog_->connect("buff_configured", Callable(
                                                   [this](const Array& args) {
                                                       apply_buff_to_player(Ref<BuffData>(args[0]));
                                                   },
                                                   this));
    available_button_->connect("pressed", Callable([this](const Array&) { show_available_view(); }, this));
    active_button_->connect("pressed", Callable([this](const Array&) { show_active_view(); }, this));
    // Without a handler the tab still works as a browser: no signals are connected and the active
    // list shows the notice.
    if (BuffHandler* handler = BuffHandler::get()) {
        handler->connect("buff_added",
                         Callable([this](const Array& a) { on_buff_added(Ref<BuffInfo>(a[0])); }, this));
        handler->connect("buff_removed",
                         Callable([this](const Array& a) { on_buff_removed(Ref<BuffInfo>(a[0])); }, this));
        handler->connect("buff_updated",
                         Callable([this](const Array& a) { on_buff_updated(Ref<BuffInfo>(a[0])); }, this));
    }
    // Picks up buffs that were active before the signals were connected.
    rebuild_active_list();
}

void MoxiBuffTab::load_buffs() {
    // The flag is set only after a load that found records, so a call after an empty result tries
    // again.
    if (loaded_) return;
    all_buffs_ = Ref<BuffDB>::make()->get_all_buffs();
    if (all_buffs_.empty()) {
        Logger::warn("MOXI: 没有可加载的 Buff 数据");
        return;
    }
    std::vector<String> ids;
    // Ids are pushed in the order of all_buffs_, so a position in the pager's list is also an
    // index into the array. Sorting or filtering just one of them would show the wrong records.
    for (const Ref<BuffData>& buff : all_buffs_) ids.push_back(buff->id);
    loaded_ = true;
    pager_->set_ids(ids);
    Logger::info("MOXI: 已加载 %d 个 Buff，共 %d 页", int64_t(all_buffs_.size()), int64_t(pager_->total_pages()));
}

MoxiBuffSlot* MoxiBuffTab::make_row() {
    // Signals are connected once, when the row is made. The record arrives as the signal's
    // argument, so refilling the row needs no new connection.
    auto* row = available_grid_->create_child<MoxiBuffSlot>();
    row->connect("config_pressed", Callable([this](const Array& a) { configure(Ref<BuffData>(a[0])); }, this));
    row->connect("apply_pressed",
                 Callable([this](const Array& a) { apply_buff_to_player(Ref<BuffData>(a[0])); }, this));
    return row;
}

void MoxiBuffTab::show_buffs(const std::vector<size_t>& positions) {
    moxi_fill_rows<MoxiBuffSlot>(
        available_grid_, positions.size(), SPARE_ROWS, [this] { return make_row(); },
        [&](MoxiBuffSlot* row, size_t k) { row->setup_buff(all_buffs_[positions[k]]); });
    Logger::info("MOXI Buff: 显示 %d 个", int64_t(positions.size()));
}

void MoxiBuffTab::configure(const Ref<BuffData>& buff_data) {
    config_dialog_->setup_buff(buff_data);
    config_dialog_->popup_centered(Vector2(600, 500));
}

// Each call makes a new BuffInfo, so pressing apply twice hands over two separate objects. No row
// is added here; that happens when the handler reports the buff.
void MoxiBuffTab::apply_buff_to_player(const Ref<BuffData>& buff_data) {
    if (buff_data.is_null()) return;
    Ref<BuffInfo> info = BuffInfo::make(buff_data);
    info->duration_timer = buff_data->duration;
    info->tick_timer = -1;
    info->cur_stack = 1;
    if (BuffHandler* handler = BuffHandler::get()) handler->add_buff(info);
    Logger::info("应用 Buff - %s", buff_data->buff_name);
}

void MoxiBuffTab::show_available_view() {
    // Both buttons are set on each switch because they are independent toggles: pressing the one
    // already down would otherwise release it while its view stays open.
    available_button_->set_pressed_no_signal(true);
    active_button_->set_pressed_no_signal(false);
    available_scroll_->show();
    pager_->show();
    active_scroll_->hide();
}

void MoxiBuffTab::show_active_view() {
    active_button_->set_pressed_no_signal(true);
    available_button_->set_pressed_no_signal(false);
    available_scroll_->hide();
    pager_->hide();
    active_scroll_->show();
    // Opening the view reads the handler's list again instead of relying only on the signals
    // received so far.
    rebuild_active_list();
}

void MoxiBuffTab::rebuild_active_list() {
    for (Node* child : active_list_->get_children())
        if (auto* row = dynamic_cast<MoxiActiveBuffSlot*>(child)) {
            // Deletion is deferred, so the row is hidden first to vanish at once.
            row->hide();
            row->queue_free();
        }
    // Must come before the refill: the old rows still exist until their deletion, and
    // add_active_row would find them by id and update rows about to go.
    active_buff_slots_.clear();
    BuffHandler* handler = BuffHandler::get();
    if (handler)
        for (const Ref<BuffInfo>& buff : handler->buff_list) add_active_row(buff);
    if (active_buff_slots_.empty()) show_notice();
}

// The map holds instance ids rather than pointers, so a row that has since been deleted gives null
// instead of a dangling pointer.
MoxiActiveBuffSlot* MoxiBuffTab::active_row(const String& buff_id) const {
    auto it = active_buff_slots_.find(buff_id);
    return it == active_buff_slots_.end() ? nullptr : dynamic_cast<MoxiActiveBuffSlot*>(ObjectDB::get_instance(it->second));
}

void MoxiBuffTab::add_active_row(const Ref<BuffInfo>& buff) {
    if (buff.is_null()) return;
    const String id = buff->get_id();
    // A second buff with the same id reuses the row, which then shows the later one. Returning
    // here also keeps the buttons from being connected twice, which would run each press twice.
    if (MoxiActiveBuffSlot* row = active_row(id)) {
        row->setup_buff(buff);
        return;
    }
    auto* row = active_list_->create_child<MoxiActiveBuffSlot>();
    row->setup_buff(buff);
    active_buff_slots_[id] = row->get_instance_id();
    row->connect("detail_pressed", Callable(
                                       [this, row](const Array&) {
                                           // The buff is read from the row at the press, so the
                                           // dialog shows the one from the latest setup.
                                           detail_dialog_->setup_buff(row->buff_info);
                                           detail_dialog_->popup_centered(Vector2(600, 500));
                                       },
                                       row));
    row->connect("remove_pressed", Callable(
                                       [row](const Array&) {
                                           // Holds its own reference so the buff stays alive
                                           // through remove_buff. The row is not touched here; it
                                           // goes when buff_removed arrives.
                                           Ref<BuffInfo> shown = row->buff_info;
                                           Logger::info("管理手动移除 Buff - %s", name_of(shown));
                                           if (BuffHandler* handler = BuffHandler::get()) handler->remove_buff(shown);
                                       },
                                       row));
    notice_->hide();
}

void MoxiBuffTab::show_notice() {
    // Moves the notice to the end of the list, behind rows still waiting for deletion.
    active_list_->move_child(notice_, -1);
    notice_->show();
}

bool MoxiBuffTab::is_notice_shown() const { return notice_->is_visible(); }

void MoxiBuffTab::on_buff_added(const Ref<BuffInfo>& buff) {
    Logger::info("已应用 Buff: %s", name_of(buff));
    add_active_row(buff);
}

void MoxiBuffTab::on_buff_removed(const Ref<BuffInfo>& buff) {
    Logger::info("Buff移除 - %s", name_of(buff));
    const String id = buff.is_valid() ? buff->get_id() : String();
    if (MoxiActiveBuffSlot* row = active_row(id)) {
        // The removal may have started from this row's own button, so the row is queued rather
        // than deleted while its signal is being handled.
        row->hide();
        row->queue_free();
    }
    // Erased at once, though the row lives a little longer, so that adding the same buff again
    // makes a new row. Erasing an id that is not in the map does nothing.
    active_buff_slots_.erase(id);
    if (active_buff_slots_.empty()) show_notice();
}

void MoxiBuffTab::on_buff_updated(const Ref<BuffInfo>& buff) {
    if (buff.is_null()) return;
    // An update for a buff without a row is ignored; no row is created for it.
    if (MoxiActiveBuffSlot* row = active_row(buff->get_id())) row->setup_buff(buff);
}

std::vector<MoxiBuffSlot*> MoxiBuffTab::visible_buff_rows() const {
    std::vector<MoxiBuffSlot*> out;
    // Skips rows waiting for deletion and hidden rows, which can still be children of the grid.
    for (Node* child : available_grid_->get_children())
        if (auto* row = dynamic_cast<MoxiBuffSlot*>(child); row && !row->is_queued_for_deletion() && row->is_visible())
            out.push_back(row);
    return out;
}

void MoxiBuffTab::bind_members(ClassBinder&) {}
