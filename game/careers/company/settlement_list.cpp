/*
 * Shows settlement records as cards beside a detail pane and lets the player select one and
 * confirm it. set_settlements cleans the incoming records, works out their totals and keeps them
 * twice: as a list in display order for the cards and by id for lookup. The selection is held as
 * an id alone, so it outlives a new set of records as long as that id is among them. Once the node
 * is ready, a change of records or selection ends in rebuild, which redraws everything from this
 * state. The builders at the end create the nodes that the drawing code finds by name.
 */
#include "game/careers/company/settlement_list.h"

#include "engine/core/translation.h"
#include "engine/input/input_event.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"
#include "game/careers/avatar_utils.h"
#include "game/careers/company/company_page_layout.h"
#include "game/careers/employee.h"
#include "game/characters/pure_skin.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/logger.h"

using widget_layout::part;
using widget_layout::unique;

REGISTER_CLASS(SettlementList);

namespace {

// The card's day: the day number of the settlement inside each language's own words ("Day 10").
const char* const DAY_FORMAT = "SETTLEMENT_DAY";
// The amounts a record brings with it, made integers by normalise. total_cost and net_profit are
// missing here because they are derived from these four.
const char* const MONEY_KEYS[] = {"raw_material_cost", "salary_cost", "mistake_cost", "profit"};
// The raised stats of a study entry, with their labels.
const char* const STUDY_STATS[][2] = {
    {"leadership", "LEADERSHIP_LABEL"}, {"management_power", "MANA_POW_LABEL"}, {"work_power", "WORK_POW_LABEL"}};
// The detail pane's labels and the record keys they show.
const char* const DETAIL_LABELS[][2] = {{"RawMaterialCost", "raw_material_cost"}, {"SalaryCost", "salary_cost"},
                                        {"MistakeCost", "mistake_cost"},          {"TotalCost", "total_cost"},
                                        {"ProfitDetail", "profit"},                {"NetProfit", "net_profit"}};

// Goes through an integer, so an amount is shown without a fraction.
String whole_text(const Variant& v) { return Variant(v.to_int()).to_string(); }

// A name starting with % is looked up as a unique name within root's scene; a label that is not
// found is passed over.
void set_label(Node* root, const char* name, const String& text) {
    if (auto* l = root->get_node_as<Label>(name)) l->set_text(text);
}

}  // namespace

SettlementList::SettlementList() { set_name("settlement_list"); }

// Records set before this point were only stored, so the rebuild here is what first draws them.
// started_ lets later calls of set_settlements draw at once. No record is selected here; that is
// left to open_panel or the next set_settlements.
void SettlementList::_ready() {
    hide();
    if (auto* b = unique<Button>(this, "ConfirmButton")) b->connect("pressed", Callable(this, "_on_confirm_pressed"));
    if (auto* b = unique<Button>(this, "CloseButton")) b->connect("pressed", Callable(this, "close_panel"));
    started_ = true;
    rebuild();
}

// ---------------------------------------------------------------------------------------------
// Records

void SettlementList::normalise(Dictionary& record) {
    // Every key the drawing code reads is given a value of the expected type here, so a missing
    // amount counts as 0 and a missing text is empty.
    record["id"] = record.get("id", "").to_string();
    record["title"] = record.get("title", "").to_string();
    record["summary"] = record.get("summary", "").to_string();
    for (const char* key : MONEY_KEYS) record[key] = record.get(key, 0).to_int();
    // Totals brought in by the caller are overwritten. With raw materials 30, salaries 50,
    // mistakes 5 and profit 200, total_cost is 85 and net_profit 115; costs above the profit give
    // a negative net_profit.
    const int64_t total = record.get("raw_material_cost").to_int() + record.get("salary_cost").to_int() +
                          record.get("mistake_cost").to_int();
    record["total_cost"] = total;
    record["net_profit"] = record.get("profit").to_int() - total;
    if (!record.get("study_people", Variant()).is_array()) record["study_people"] = Array();
    record["is_new"] = record.get("is_new", false).to_bool();
}

// Replaces all records. Entries that are not dictionaries are dropped silently, those with an
// empty or repeated id with a logged error.
void SettlementList::set_settlements(const Array& entries) {
    Array kept;
    Dictionary seen;
    for (const Variant& v : entries) {
        if (!v.is_dict()) continue;
        Dictionary record = v.as_dict();
        normalise(record);
        const String id = record.get("id").to_string();
        if (id.empty()) {
            Logger::error("settlement_list: settlement entry 缺少 id");
            continue;
        }
        // The first entry with an id wins. Ids must be unique because the selection and by_id_
        // know a record by nothing else.
        if (seen.has(id)) {
            Logger::error("settlement_list: settlement entry id 重复: %s", id);
            continue;
        }
        seen[id] = Variant(record);
        kept.push_back(Variant(record));
    }
    settlements_ = Array();
    // Turned round so that the entry given last is shown first: a, b, c becomes c, b, a. Card
    // indices refer to this reversed order.
    for (size_t i = kept.size(); i-- > 0;) settlements_.push_back(kept[i]);
    by_id_ = seen;
    // A selection whose record is gone is dropped before drawing, so that select_first_when_none
    // can choose a new one.
    if (!selected_id_.empty() && !by_id_.has(selected_id_)) selected_id_ = String();
    if (!started_) return;
    rebuild();
    select_first_when_none();
}

// Leaves an existing selection alone. Otherwise it goes through set_selected_settlement, so an
// automatic choice also emits settlement_selected.
void SettlementList::select_first_when_none() {
    if (selected_id_.empty() && !settlements_.empty())
        set_selected_settlement(settlements_[0].as_dict().get("id").to_string());
}

// An unknown id returns false and keeps the current selection. Selecting the same id again still
// redraws and emits.
bool SettlementList::set_selected_settlement(const String& id) {
    if (!by_id_.has(id)) return false;
    selected_id_ = id;
    rebuild();
    // Emitted after the rebuild, so listeners find the panel already showing the new selection.
    emit("settlement_selected", by_id_.get(id));
    return true;
}

Dictionary SettlementList::get_selected_settlement() const {
    return selected_id_.empty() ? Dictionary() : by_id_.get(selected_id_, Dictionary()).as_dict();
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

void SettlementList::open_panel(const Dictionary& config) {
    // Must come before the records are set, or the old selection could be carried over to them.
    if (config.get("clear_selection", false).to_bool()) selected_id_ = String();
    if (config.has("settlements")) set_settlements(config.get("settlements").as_array());
    background_close_ = false;
    show();
    // Started after show, since the task turns background closing on only if the panel is still
    // visible one frame later.
    start_task(this, enable_background_close());
    rebuild();
    // A requested id that is unknown falls back to the selection already held, or to the first
    // card if there is none.
    if (!(config.has("selected_settlement_id") &&
          set_selected_settlement(config.get("selected_settlement_id").to_string())))
        select_first_when_none();
}

// The press that opened the panel must not close it.
Task SettlementList::enable_background_close() {
    co_await next_frame();
    if (is_visible()) background_close_ = true;
}

void SettlementList::close_panel() {
    background_close_ = false;
    hide();
    emit("panel_closed");
}

// Only a left press closes, and only once enable_background_close has run; the event is then
// accepted so that it is not handled further.
void SettlementList::_gui_input(const InputEvent& event) {
    if (!background_close_ || !event.is_mouse_button() || !event.is_pressed() ||
        event.button_index != MOUSE_BUTTON_LEFT)
        return;
    close_panel();
    accept_event();
}

// The index is a card's position, resolved against the records held at the time of the press; one
// outside the list is ignored.
void SettlementList::_on_card_pressed(int64_t index) {
    if (index < 0 || size_t(index) >= settlements_.size()) return;
    const String id = settlements_[size_t(index)].as_dict().get("id").to_string();
    if (!set_selected_settlement(id)) return;
    Dictionary record = by_id_.get(id).as_dict();
    // Cleared after the selection, so settlement_selected goes out while the record still has its
    // earlier is_new; the mark is redrawn by the rebuild that follows.
    record["is_new"] = false;
    rebuild();
}

// Hides directly instead of calling close_panel, so a confirm emits settlement_confirmed without
// panel_closed.
void SettlementList::_on_confirm_pressed() {
    const Dictionary selected = get_selected_settlement();
    if (selected.empty()) return;
    emit("settlement_confirmed", selected);
    hide();
}

// ---------------------------------------------------------------------------------------------
// Showing

void SettlementList::refresh_panel() { rebuild(); }

void SettlementList::rebuild() {
    build_cards();
    build_detail();
    if (auto* b = unique<Button>(this, "ConfirmButton")) b->set_disabled(selected_id_.empty());
}

// Cards are reused: missing ones are added, surplus ones hidden, none freed. Going from five
// records to three leaves two hidden cards, which a longer list shows again.
void SettlementList::build_cards() {
    Node* list = unique<Node>(this, "CardList");
    if (!list) return;
    std::vector<Control*> cards;
    for (Node* child : list->get_children())
        if (auto* c = object_cast<Control>(child)) cards.push_back(c);
    while (cards.size() < settlements_.size()) {
        auto* card = object_cast<Control>(SceneRegistry::instantiate(CARD_SCENE));
        if (!card) break;
        list->add_child(card);
        // Bound before the card is pushed, so cards.size() is its own position: the third card
        // gets 2. As cards keep their place, the binding stays right whichever record they show.
        if (auto* button = card->get_node_as<Button>("%CardButton"))
            button->connect("pressed", Callable(this, "_on_card_pressed").bind(Array{int64_t(cards.size())}));
        cards.push_back(card);
    }
    for (size_t i = 0; i < cards.size(); ++i) {
        Control* card = cards[i];
        if (i >= settlements_.size()) {
            card->hide();
            continue;
        }
        const Dictionary& record = settlements_[i].as_dict();
        const String id = record.get("id").to_string();
        card->show();
        set_label(card, "%IndustryTitle", record.get("title").to_string());
        set_label(card, "%IndustryValue", format(tr(DAY_FORMAT), record.get("summary").to_string()));
        set_label(card, "%ProfitValue", whole_text(record.get("net_profit")));
        if (auto* mark = card->get_node_as<Control>("%NewLabel")) mark->set_visible(record.get("is_new").to_bool());
        card->set_tooltip_text(record.get("title").to_string());
        card->set_self_modulate(id == selected_id_ ? selected_tint() : Color(1, 1, 1, 1));
    }
}

void SettlementList::build_detail() {
    const Dictionary selected = get_selected_settlement();
    // Without a selection the amounts read "0" instead of keeping those of the previous record.
    for (const auto& [label, key] : DETAIL_LABELS)
        if (auto* l = unique<Label>(this, label)) l->set_text(selected.empty() ? "0" : whole_text(selected.get(key, 0)));
    Node* study = unique<Node>(this, "StudyList");
    if (!study) return;
    // Unlike the cards, study tiles are made anew on each rebuild.
    for (Node* child : study->get_children()) child->queue_free();
    for (const Variant& v : selected.get("study_people", Array()).as_array()) {
        if (!v.is_dict()) continue;
        const Dictionary& entry = v.as_dict();
        Node* tile = SceneRegistry::instantiate(PEOPLE_SCENE);
        if (!tile) return;
        study->add_child(tile);
        // An employee built from the saved fields just to dress the avatar; the stat texts below
        // come from the study entry itself.
        Ref<Employee> employee = Ref<Employee>::make();
        SavingManager::apply_saved_fields(employee.ptr(), entry.get("employee", Dictionary()).as_dict());
        if (Node* avatar = tile->get_node_or_null(NodePath("%AvatarSkin")))
            AvatarUtils::register_avatar(employee.ptr(), avatar);
        // Must stay in the order of STUDY_STATS, as both are read with the same index. A stat
        // missing from the entry shows 0.
        const char* labels[] = {"%LeadershipLabel", "%ManaPowLabel", "%WorkPowLabel"};
        for (size_t i = 0; i < 3; ++i)
            set_label(tile, labels[i], tr(STUDY_STATS[i][1]) + " " + entry.get(STUDY_STATS[i][0], 0).to_string());
    }
}

// The button connections name their handlers as strings, so close_panel, _on_card_pressed and
// _on_confirm_pressed must be bound under exactly those names.
void SettlementList::bind_members(ClassBinder& b) {
    b.signal("settlement_selected");
    b.signal("settlement_confirmed");
    b.signal("panel_closed");
    b.method("open_panel", &SettlementList::open_panel);
    b.method("close_panel", &SettlementList::close_panel);
    b.method("set_settlements", &SettlementList::set_settlements);
    b.method("set_selected_settlement", &SettlementList::set_selected_settlement);
    b.method("get_selected_settlement", &SettlementList::get_selected_settlement);
    b.method("refresh_panel", &SettlementList::refresh_panel);
    b.method("_on_card_pressed", &SettlementList::_on_card_pressed);
    b.method("_on_confirm_pressed", &SettlementList::_on_confirm_pressed);
}

namespace {

Label* caption_label(Node* parent, const String& name, const String& text, Node* owner) {
    auto* l = part(parent, new Label(), name, owner);
    l->set_text(text);
    l->set_theme_type_variation(GameTheme::CAPTION);
    return l;
}

// Builds one card. The labels made with true as the last argument are those build_cards looks up
// with %, so their names must match there.
Node* make_card() {
    auto* card = new PanelContainer();
    card->set_name("settlement");
    card->set_theme_type_variation(GameTheme::CARD);
    card->set_custom_minimum_size({300, 0});
    auto* row = part(card, new HBoxContainer(), "Row", card);
    row->add_theme_constant_override("separation", 10);
    auto* texts = part(row, new VBoxContainer(), "Texts", card);
    texts->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    part(texts, new Label(), "IndustryTitle", card, true);
    part(texts, new Label(), "IndustryValue", card, true)->set_theme_type_variation(GameTheme::CAPTION);
    auto* mark = part(row, new Label(), "NewLabel", card, true);
    mark->set_text("SETTLEMENT_NEW");
    mark->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    part(row, new Label(), "ProfitValue", card, true)->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    // A see-through button over the whole card.
    auto* button = part(card, new Button(), "CardButton", card, true);
    // Added after the row, so it lies on top and takes the press wherever the card is clicked.
    button->set_flat(true);
    button->set_self_modulate(Color(1, 1, 1, 0));
    return card;
}

// Builds the tile of one study entry. If the avatar scene cannot be made the tile still works, as
// build_detail skips a missing AvatarSkin.
Node* make_people_tile() {
    auto* tile = new PanelContainer();
    tile->set_name("people");
    tile->set_theme_type_variation(GameTheme::CARD);
    auto* row = part(tile, new HBoxContainer(), "Row", tile);
    auto* frame = part(row, new Control(), "AvatarFrame", tile);
    frame->set_custom_minimum_size({56, 72});
    frame->set_clip_contents(true);
    if (Node* avatar = SceneRegistry::instantiate(PureSkin::SCENE)) {
        part(frame, avatar, "AvatarSkin", tile, true);
        if (auto* n2d = object_cast<Node2D>(avatar)) {
            // Half the frame's width of 56 and 2 above its bottom edge at 72; the frame clips
            // whatever of the scaled figure reaches past it.
            n2d->set_position({28, 70});
            n2d->set_scale({0.45, 0.45});
        }
    }
    auto* stats = part(row, new VBoxContainer(), "Stats", tile);
    for (const char* name : {"LeadershipLabel", "ManaPowLabel", "WorkPowLabel"})
        part(stats, new Label(), name, tile, true)->set_theme_type_variation(GameTheme::CAPTION);
    return tile;
}

Node* make_settlement_list() {
    auto* panel = new SettlementList();
    auto* column = company_page_layout::build_frame(panel, "SETTLEMENT_TITLE");

    auto* body = part(column, new HBoxContainer(), "Body", panel);
    body->add_theme_constant_override("separation", 16);
    auto* scroll = part(body, new ScrollContainer(), "CardScroll", panel);
    scroll->set_custom_minimum_size({320, 320});
    part(scroll, new VBoxContainer(), "CardList", panel, true)->add_theme_constant_override("separation", 8);

    auto* detail = part(body, new VBoxContainer(), "Detail", panel);
    detail->set_custom_minimum_size({280, 0});
    // The first names must equal those in DETAIL_LABELS, through which build_detail finds the
    // value labels; the second are the captions.
    const char* rows[][2] = {{"RawMaterialCost", "SETTLEMENT_RAW_MATERIAL"}, {"SalaryCost", "SETTLEMENT_SALARY"},
                             {"MistakeCost", "SETTLEMENT_MISTAKE"},          {"TotalCost", "SETTLEMENT_TOTAL_COST"},
                             {"ProfitDetail", "SETTLEMENT_PROFIT"},           {"NetProfit", "SETTLEMENT_NET_PROFIT"}};
    for (const auto& [name, caption] : rows) {
        auto* row = part(detail, new HBoxContainer(), String(name) + "Row", panel);
        caption_label(row, String(name) + "Caption", caption, panel)->set_h_size_flags(Control::SIZE_EXPAND_FILL);
        part(row, new Label(), name, panel, true)->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    }
    caption_label(detail, "StudyCaption", "SETTLEMENT_STUDY_PEOPLE", panel);
    auto* study_scroll = part(detail, new ScrollContainer(), "StudyScroll", panel);
    study_scroll->set_custom_minimum_size({280, 120});
    part(study_scroll, new VBoxContainer(), "StudyList", panel, true);
    auto* confirm = part(detail, new Button(), "ConfirmButton", panel, true);
    confirm->set_text("SETTLEMENT_CONFIRM");
    confirm->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    return panel;
}

// Runs during static initialisation, so the scenes can be instantiated by name afterwards. The
// card and people scenes are needed by build_cards and build_detail, not just the panel's own.
const bool registered [[maybe_unused]] = [] {
    SceneRegistry::register_scene(SettlementList::CARD_SCENE, make_card);
    SceneRegistry::register_scene(SettlementList::PEOPLE_SCENE, make_people_tile);
    SceneRegistry::register_scene(SettlementList::SCENE, make_settlement_list);
    return true;
}();

}  // namespace
