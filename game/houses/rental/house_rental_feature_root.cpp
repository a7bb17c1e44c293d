/*
 * Joins the rental controller to the panel, the timer, the game clock and the save file. Setup
 * hands the controller its ports, connects the timer and clock signals straight to it, then takes
 * in a held save record or refreshes the offers. From there the controller's state_changed signal
 * and the timer's ticks redraw the panel while this node is visible, and start requests from the
 * panel go back to the controller. A loaded record is held in _pending_state until
 * restore_and_sync consumes it.
 */
#include "game/houses/rental/house_rental_feature_root.h"

#include "game/devtools/dev_tools.h"

#include "engine/core/json.h"
#include "engine/scene/scene_registry.h"
#include "game/houses/rental/house_rental_debug_panel.h"
#include "game/houses/rental/house_rental_panel.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(HouseRentalFeatureRoot);

// The debug service receives the controller made just before it, which relies on _controller being
// declared ahead of _debug_service in the class.
HouseRentalFeatureRoot::HouseRentalFeatureRoot()
    : _controller(Ref<HouseRentalController>::make()),
      _debug_service(Ref<HouseRentalDebugService>::make(_controller)) {
    set_name("HouseRentalFeatureRoot");
    set_mouse_filter(MOUSE_FILTER_IGNORE);
}

void HouseRentalFeatureRoot::_ready() {
    hide();
    add_to_group(SavingManager::PERSIST_GROUP);
    if (HouseRentalPanel* p = panel()) {
        // The checks here and below keep one connection per signal if _ready runs again; a doubled
        // start request would call start_rental twice for one press.
        if (!p->is_connected("close_requested", Callable(this, "close_panel")))
            p->connect("close_requested", Callable(this, "close_panel"));
        if (!p->is_connected("start_rental_requested", Callable(this, "_on_start_rental_requested")))
            p->connect("start_rental_requested", Callable(this, "_on_start_rental_requested"));
    }
    if (!_controller->is_connected("state_changed", Callable(this, "_on_state_changed")))
        _controller->connect("state_changed", Callable(this, "_on_state_changed"));
    if (auto* debug = get_node_as<HouseRentalDebugPanel>(DEBUG_PANEL)) {
        if (DevTools::enabled()) {
            debug->set_debug_service(_debug_service);
        } else {
            // Detached at once because queue_free deletes later; without this the row would stay
            // in the tree until then.
            remove_child(debug);
            debug->queue_free();
        }
    }
}

bool HouseRentalFeatureRoot::setup(const Ref<HouseRentalDeps>& deps, const Ref<HouseRentalConfig>& config) {
    if (_is_setup) return false;
    // Tested before anything is stored, so a refused call leaves the entry untouched and setup can
    // be tried again with complete ports.
    if (deps.is_null() || !deps->is_valid()) {
        Logger::error("HouseRentalFeatureRoot: 依赖未注入完整, missing: %s",
                      deps.is_null() ? String("all") : JSON::stringify(deps->missing()));
        return false;
    }
    deps_ = deps;
    config_ = config.is_valid() ? config : Ref<HouseRentalConfig>::make();
    Node* timer = deps->time_driver.get();
    // The timer can't be null here, as is_valid has just checked it. Its parent may still be null,
    // so later uses of _game_logic test for that.
    _game_logic = WeakRef<Node>(timer->get_parent());
    _controller->setup(deps_, config_);

    // Cycle and clock signals call the controller directly, so offers and contracts move on while
    // the panel is closed.
    const Callable cycle(_controller.ptr(), "handle_cycle_update");
    if (!timer->is_connected("update_event", cycle)) timer->connect("update_event", cycle);
    const Callable time_ui(this, "_on_time_ui");
    if (!timer->is_connected("update_time_ui", time_ui)) timer->connect("update_time_ui", time_ui);
    Node* logic = _game_logic.get();
    const Callable clock(_controller.ptr(), "handle_contract_time_update");
    // A parent without this signal is accepted: setup still succeeds, but no clock tick then
    // reaches the contracts through this connection.
    if (logic && logic->has_signal("on_game_time_changed") && !logic->is_connected("on_game_time_changed", clock))
        logic->connect("on_game_time_changed", clock);

    _is_setup = true;
    restore_and_sync();
    return true;
}

// An empty held state counts as none and leads to a refresh.
void HouseRentalFeatureRoot::restore_and_sync() {
    if (!_pending_state.empty()) {
        const Dictionary state = _pending_state;
        // Emptied so the same record isn't imported twice and get_save_data goes back to exporting
        // the controller's live state.
        _pending_state = Dictionary();
        _controller->import_state(state);
    } else {
        _controller->refresh_offers(false);
    }
    // Importing settles nothing by itself, so the current clock is applied here. A restored
    // contract due at 50 is paid now if last_update_time is 60, without waiting for the next clock
    // change.
    Node* logic = _game_logic.get();
    if (logic && logic->has_property("last_update_time"))
        _controller->handle_contract_time_update(logic->get("last_update_time").to_float());
}

void HouseRentalFeatureRoot::open_panel() {
    if (!_is_setup) return;
    show();
    if (HouseRentalPanel* p = panel()) {
        p->show();
        // Redraws are skipped while hidden, so the panel needs a fresh snapshot on opening.
        p->render(_controller->get_panel_state());
    }
}

void HouseRentalFeatureRoot::close_panel() {
    hide();
    if (HouseRentalPanel* p = panel()) p->hide();
}

bool HouseRentalFeatureRoot::is_panel_open() const {
    HouseRentalPanel* p = panel();
    return is_visible() && p && p->is_visible();
}

void HouseRentalFeatureRoot::refresh_offers() {
    if (_is_setup) _controller->refresh_offers();
}

// Asks the controller even before setup; contracts in a record still held are not counted until it
// is taken in.
bool HouseRentalFeatureRoot::is_house_rented(const String& house_id) const {
    return _controller->is_house_rented(house_id);
}

Dictionary HouseRentalFeatureRoot::get_save_data() const {
    return Dictionary{{"self", get_path().str()},
                      {"state", _pending_state.empty() ? _controller->export_state() : _pending_state}};
}

// A missing state key reads as an empty dictionary, while a state refused by the type check leaves
// both the held record and the controller as they were. Before setup, a later record replaces an
// earlier one.
void HouseRentalFeatureRoot::load_save_data(const Dictionary& data) {
    const Variant state = data.get("state", Dictionary());
    if (!SavingManager::expect_type(state, Variant::DICTIONARY, get_path().str(), "state")) return;
    _pending_state = state.as_dict();
    if (_is_setup) restore_and_sync();
}

HouseRentalPanel* HouseRentalFeatureRoot::panel() const { return get_node_as<HouseRentalPanel>(PANEL); }

void HouseRentalFeatureRoot::render_if_visible() {
    if (!is_visible()) return;
    if (HouseRentalPanel* p = panel()) p->render(_controller->get_panel_state());
}

// Draws the snapshot that came with the signal, whereas render_if_visible asks the controller for
// a new one.
void HouseRentalFeatureRoot::_on_state_changed(const Ref<HouseRentalPanelState>& state) {
    if (!is_visible()) return;
    if (HouseRentalPanel* p = panel()) p->render(state);
}

// The remaining time passed in is unused; each tick draws a whole new snapshot instead.
void HouseRentalFeatureRoot::_on_time_ui(double) { render_if_visible(); }

void HouseRentalFeatureRoot::_on_start_rental_requested(const String& offer_id) {
    // The result can be dropped because the controller reports a refusal itself, by toast or log
    // line.
    _controller->start_rental(offer_id);
}

void HouseRentalFeatureRoot::bind_members(ClassBinder& b) {
    b.method("setup", &HouseRentalFeatureRoot::setup);
    b.method("open_panel", &HouseRentalFeatureRoot::open_panel);
    b.method("close_panel", &HouseRentalFeatureRoot::close_panel);
    b.method("is_panel_open", &HouseRentalFeatureRoot::is_panel_open);
    b.method("refresh_offers", &HouseRentalFeatureRoot::refresh_offers);
    b.method("is_house_rented", &HouseRentalFeatureRoot::is_house_rented);
    b.method("get_save_data", &HouseRentalFeatureRoot::get_save_data);
    b.method("load_save_data", &HouseRentalFeatureRoot::load_save_data);
    b.method("_on_state_changed", &HouseRentalFeatureRoot::_on_state_changed);
    b.method("_on_time_ui", &HouseRentalFeatureRoot::_on_time_ui);
    b.method("_on_start_rental_requested", &HouseRentalFeatureRoot::_on_start_rental_requested);
}

namespace {

// Both children are added before the root is returned, so _ready can find them by name. Each owner
// is set after add_child, since an owner has to be an ancestor of the node.
Node* make_feature_root() {
    auto* root = new HouseRentalFeatureRoot();
    root->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    HouseRentalPanel* panel = make_house_rental_panel();
    root->add_child(panel);
    panel->set_owner(root);
    auto* debug = new HouseRentalDebugPanel();
    debug->set_anchors_and_offsets_preset(Control::PRESET_CENTER_BOTTOM);
    // Measured from the bottom centre: 240 to either side gives a width of 480, and -64 to -16
    // gives a height of 48 with a gap of 16 below.
    debug->set_offset(SIDE_TOP, -64);
    debug->set_offset(SIDE_BOTTOM, -16);
    debug->set_offset(SIDE_LEFT, -240);
    debug->set_offset(SIDE_RIGHT, 240);
    root->add_child(debug);
    debug->set_owner(root);
    return root;
}

}  // namespace

REGISTER_SCENE(HouseRentalFeatureRoot::SCENE, true, make_feature_root);
