/*
 * Turns a list of ids into pages and exact searches, and tells the owner through on_show which
 * list positions to display. set_ids builds the lookup and page count; after that, buttons, the
 * search delay and refresh() lead either to show_current_page or to run_search. searching_ decides
 * which of the two views is active and blocks paging while it is set.
 */
#include "game/devtools/moxi/moxi_pager.h"

#include <algorithm>

#include "engine/scene/timer.h"
#include "engine/ui/line_edit.h"
#include "game/devtools/moxi/moxi_ui.h"

REGISTER_CLASS(MoxiPager);

namespace {

String upper(String s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

// Text of blanks only becomes empty, which run_search takes as leaving the search. For "  ab " the
// first kept index is 2 and the last 3, so two characters are copied.
String trimmed(const String& s) {
    const char* blanks = " \t\r\n\f\v";
    const size_t a = s.find_first_not_of(blanks);
    if (a == String::npos) return String();
    return s.substr(a, s.find_last_not_of(blanks) - a + 1);
}

}  // namespace

// At least 1 per page, because set_ids divides by this number.
MoxiPager::MoxiPager(int per_page) : per_page_(std::max(1, per_page)) {
    set_name("Pagination");
    search_ = create_child<LineEdit>("SearchBox");
    search_->set_auto_translate(false);
    search_->set_placeholder("输入ID搜索");
    search_->set_custom_minimum_size(Vector2(200, 0));
    prev_ = moxi_ui::button(this, "PrevButton", "上一页");
    label_ = moxi_ui::label(this, "PageLabel", "1 / 1");
    next_ = moxi_ui::button(this, "NextButton", "下一页");
    delay_ = create_child<Timer>("SearchDelay");
    delay_->set_one_shot(true);
    delay_->set_wait_time(SEARCH_DELAY);
    delay_->connect("timeout", Callable([this](const Array&) { run_search(); }, this));
    search_->connect("text_changed", Callable([this](const Array&) { delay_->start(); }, this));
    prev_->connect("pressed", Callable([this](const Array&) { previous_page(); }, this));
    next_->connect("pressed", Callable([this](const Array&) { next_page(); }, this));
    update_controls();
}

void MoxiPager::set_ids(const std::vector<String>& ids) {
    index_.clear();
    // emplace keeps the first entry, so of ids that differ only in case the earliest position is
    // found.
    for (size_t i = 0; i < ids.size(); ++i) index_.emplace(upper(ids[i]), i);
    count_ = ids.size();
    // Rounds up: 101 ids at 50 a page give 150 / 50 = 3. An empty list still counts as one page.
    total_pages_ = std::max<int>(1, int((count_ + per_page_ - 1) / per_page_));
    searching_ = false;
    current_page_ = 0;
    show_current_page();
}

void MoxiPager::show_page(int page) {
    if (searching_ || page < 0 || page >= total_pages_) return;
    current_page_ = page;
    show_current_page();
}

void MoxiPager::previous_page() { show_page(current_page_ - 1); }

void MoxiPager::next_page() { show_page(current_page_ + 1); }

void MoxiPager::run_search() {
    // Stops a delay still running, so that a direct call is not followed by a second run of the
    // same search.
    delay_->stop();
    const String text = upper(trimmed(search_->get_text()));
    if (text.empty()) {
        searching_ = false;
        current_page_ = 0;
        show_current_page();
        return;
    }
    searching_ = true;
    std::vector<size_t> found;
    // Finds one position at most. A miss still calls on_show, with an empty list, so the owner can
    // take the old rows away.
    if (auto it = index_.find(text); it != index_.end()) found.push_back(it->second);
    update_controls();
    if (on_show) on_show(found);
}

void MoxiPager::refresh() {
    if (searching_)
        run_search();
    else
        show_current_page();
}

void MoxiPager::show_current_page() {
    std::vector<size_t> shown;
    // Page 2 of 120 ids at 50 a page starts at 100 and stops at min(120, 150), giving positions
    // 100 to 119.
    const size_t first = size_t(current_page_) * size_t(per_page_);
    for (size_t i = first; i < std::min(count_, first + size_t(per_page_)); ++i) shown.push_back(i);
    update_controls();
    if (on_show) on_show(shown);
}

void MoxiPager::update_controls() {
    if (searching_) {
        label_->set_text("1 / 1");
        prev_->set_disabled(true);
        next_->set_disabled(true);
        return;
    }
    label_->set_text(format("%d / %d", int64_t(current_page_ + 1), int64_t(total_pages_)));
    prev_->set_disabled(current_page_ <= 0);
    next_->set_disabled(current_page_ >= total_pages_ - 1);
}

void MoxiPager::bind_members(ClassBinder&) {}
