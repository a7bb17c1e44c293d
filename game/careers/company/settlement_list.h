// The company's settlement history: one card per business cycle, newest first, and a detail pane
// with the cycle's costs, profit and the employees who studied. The records are the company's own
// dictionaries: normalising fills their derived keys in place, and pressing a card clears its
// "new" mark for good. Starts hidden; shown by open_panel, closed by hiding (panel_closed) or by a
// left press on the backdrop.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/ui/control.h"

class SettlementList : public Control {
    OBJ_CLASS(SettlementList, Control)

public:
    static constexpr const char* SCENE = "scene/company/settlement_list/settlement_list";
    static constexpr const char* CARD_SCENE = "scene/company/settlement_list/settlement";
    static constexpr const char* PEOPLE_SCENE = "scene/company/settlement_list/people";
    // The card tint of the selected settlement.
    static Color selected_tint() { return Color(1.0, 0.94, 0.84, 1.0); }

    SettlementList();

    // Keys (all optional): "clear_selection", "settlements", "selected_settlement_id".
    void open_panel(const Dictionary& config = Dictionary());
    void close_panel();
    // Normalises the records in place (a record without an id or with a repeated id is left out
    // with a log line) and keeps them newest first.
    void set_settlements(const Array& entries);
    // False for an id that names no record; else selects it and emits settlement_selected.
    bool set_selected_settlement(const String& id);
    Dictionary get_selected_settlement() const;
    void refresh_panel();
    // The records as shown, newest first.
    const Array& get_settlements() const { return settlements_; }
    bool is_background_close_enabled() const { return background_close_; }

    // Fills a record's derived keys and cuts its money to whole numbers.
    static void normalise(Dictionary& record);

    // A press on the card at that position.
    void _on_card_pressed(int64_t index);
    void _on_confirm_pressed();

    void _ready() override;
    void _gui_input(const InputEvent& event) override;
    static void bind_members(ClassBinder& b);

private:
    Task enable_background_close();
    void select_first_when_none();
    void rebuild();
    void build_cards();
    void build_detail();

    Array settlements_;
    Dictionary by_id_;
    String selected_id_;
    bool started_ = false;
    bool background_close_ = false;
};
