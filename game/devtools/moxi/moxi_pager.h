// Paging and exact-id search over a list of records, for the developer panel's items and buffs
// tabs: a search box, previous and next buttons and a page label. A change of the search text
// restarts a short delay; then the trimmed upper-case text is looked up exactly among the
// upper-case ids (no partial match), and empty text goes back to page 1. The owner shows the
// list positions it is handed.
#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/ui/box_container.h"

class Button;
class Label;
class LineEdit;
class Timer;

class MoxiPager : public HBoxContainer {
    OBJ_CLASS(MoxiPager, HBoxContainer)

public:
    static constexpr double SEARCH_DELAY = 0.3;

    explicit MoxiPager(int per_page = 50);

    // Called with the list positions to show, in order.
    std::function<void(const std::vector<size_t>&)> on_show;

    // The ids in list order; leaves search mode and shows page 1.
    void set_ids(const std::vector<String>& ids);
    // Shows page k (from 0); ignored in search mode or out of range.
    void show_page(int page);
    void previous_page();
    void next_page();
    // Runs the search with the box's text now (what the delay does when it runs out).
    void run_search();
    // Shows the current view again: the search rerun in search mode, else the current page.
    void refresh();

    int per_page() const { return per_page_; }
    int current_page() const { return current_page_; }
    int total_pages() const { return total_pages_; }
    bool is_searching() const { return searching_; }
    LineEdit* search_box() const { return search_; }
    Button* previous_button() const { return prev_; }
    Button* next_button() const { return next_; }
    Label* page_label() const { return label_; }
    Timer* search_delay() const { return delay_; }

    static void bind_members(ClassBinder& b);

private:
    void show_current_page();
    void update_controls();

    int per_page_;
    size_t count_ = 0;
    int current_page_ = 0;
    int total_pages_ = 1;
    bool searching_ = false;
    std::unordered_map<String, size_t> index_;
    LineEdit* search_ = nullptr;
    Button* prev_ = nullptr;
    Button* next_ = nullptr;
    Label* label_ = nullptr;
    Timer* delay_ = nullptr;
};

// Fills a container's rows for count records: record k goes into the k-th existing row (set up
// again and shown) or into a new one from make; rows left over are hidden, the first `spares`
// of them kept and the rest freed. Returns the number of rows created.
template <typename Row, typename Make, typename Setup>
size_t moxi_fill_rows(Node* container, size_t count, size_t spares, Make make, Setup setup) {
    std::vector<Row*> rows;
    for (Node* child : container->get_children())
        if (auto* row = dynamic_cast<Row*>(child); row && !row->is_queued_for_deletion()) rows.push_back(row);
    size_t created = 0;
    for (size_t k = 0; k < count; ++k) {
        Row* row = k < rows.size() ? rows[k] : nullptr;
        if (!row) {
            row = make();
            ++created;
        }
        setup(row, k);
        row->show();
    }
    for (size_t k = count; k < rows.size(); ++k) {
        rows[k]->hide();
        if (k - count >= spares) rows[k]->queue_free();  // at the frame's end: a row may be pressing
    }
    return created;
}
