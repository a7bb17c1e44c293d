/*
 * Drives the loadout panel from opening to start and checks what it offers, carries, remembers and
 * uses up. Panels are mostly opened through the menu manager, filled by handing drag data to the
 * bag's drop handler, and started or closed by calling the button handlers directly. The
 * expectations then compare the panel's lists with the shared inventory, event queue and buff
 * list. Closing a panel only queues it for deletion, so a frame is stepped where the next check or
 * round needs it gone. The recording targets are registered with the class system, because the
 * panel reaches their methods by name.
 */
#include "engine/input/input_router.h"
#include "engine/render/texture.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "game/interface/inventory/item_pop.h"
#include "game/interface/loadout/loadout_bag.h"
#include "game/interface/loadout/loadout_item_card.h"
#include "game/interface/loadout/loadout_ui.h"
#include "game/items/item_catalog.h"
#include "game/items/item_db.h"
#include "game/simulation/event_data.h"
#include "game/simulation/services/signal_manager.h"

#include "tests/game/interface/crafting_panel_fixture.h"
#include "tests/game/interface/interface_world.h"

namespace {

// A start callback target: records its calls and what the panel carried at that moment.
class BagTarget : public Node {
    OBJ_CLASS(BagTarget, Node)

public:
    std::vector<String> calls;
    Array last_args;
    // Filled while the call runs, so it shows whether the loadout was still in the panel at that
    // moment, which a check after the start could not tell.
    std::vector<String> carried;
    // Weak because the panel may be freed before the target. It can only be set once the panel
    // exists, and while it is empty a call records its name and arguments but no carried items.
    WeakRef<LoadoutUI> panel;
    static void bind_members(ClassBinder& b) {
        // One handler serves all three actions. The captured name is a pointer to a string
        // literal, so it stays valid for as long as the binding does.
        for (const char* name : {"send_gift", "checkdo_participate", "show_incident"})
            b.method_v(name, [name](Object* o, const Array& a) {
                auto* self = static_cast<BagTarget*>(o);
                self->calls.push_back(name);
                self->last_args = a;
                if (LoadoutUI* p = self->panel.get())
                    for (const Ref<ItemSlot>& s : p->get_loadout_items()) self->carried.push_back(s->item_id);
            });
    }
};

}  // namespace

// The unnamed namespace is closed before this line and reopened after it, so the macro expands at
// global scope, where the class is still visible.
REGISTER_CLASS(BagTarget);

namespace {

class LoadoutTest : public InterfaceWorld {
protected:
    void SetUp() override {
        InterfaceWorld::SetUp();
        // The remembered loadouts are static and outlive a panel, so without this a bag filled in
        // one test could open already filled in the next.
        LoadoutUI::last_loadout().clear();
        event_record(801);
        // Event 801 is recorded without a condition, while 802 demands a sleep value of at least
        // 1000. The start table relies on that difference to get a refusal from 802.
        event_record(802, R"("prerequisite": "sleep >= 1000")");
    }
    // Opens the panel as MenuManager does: into the tree, then the bag name.
    LoadoutUI* open(const String& bag, const Ref<EventData>& event = Ref<EventData>()) {
        // The event context has to be registered before the panel opens. A null event skips this
        // and opens the bag without one.
        if (event.is_valid()) gs->register_current_event_context(event, Dictionary());
        menus->open_bag_ui(bag);
        return newest();
    }
    LoadoutUI* newest() const {
        // Searches from the last child back and skips panels already queued for deletion, since a
        // closed panel remains a child until a frame is stepped. Returns null if no live panel is
        // left.
        for (int i = bags->get_child_count() - 1; i >= 0; --i)
            if (auto* p = dynamic_cast<LoadoutUI*>(bags->get_child(i)); p && !p->is_queued_for_deletion()) return p;
        return nullptr;
    }
    Ref<EventData> event(int id) {
        return ResourceLoader::load_as<EventData>("resource/event/event" + String(std::to_string(id)));
    }
    // The offer as (id, quantity).
    static std::vector<std::pair<String, int64_t>> offer(LoadoutUI* panel) {
        std::vector<std::pair<String, int64_t>> out;
        // Keeps the panel's order and does not merge equal ids: stacks of 2 and 1 of the same item
        // give two entries.
        for (const Ref<ItemSlot>& s : panel->get_offer()) out.push_back({s->item_id, s->quantity});
        return out;
    }
    static std::vector<String> slots(LoadoutUI* panel) {
        std::vector<String> out;
        // An empty slot becomes "" rather than being left out, so an index in the result is the
        // slot's index in the bag.
        for (const Ref<ItemSlot>& s : panel->get_bag()->item_slots) out.push_back(s.is_valid() ? s->item_id : "");
        return out;
    }
    // Drops the offer card of the item on a bag slot, as a drag would.
    static void drop(LoadoutUI* panel, const String& id, int64_t slot) {
        // Takes the first card with the id, so with two stacks of B1 the earlier one is dragged.
        // If no card matches, the test is marked as failed but goes on running.
        for (const Ref<ItemSlot>& s : panel->get_offer())
            if (s->item_id == id) {
                Dictionary data{{"item_slot", Variant(s)}, {"origin", "warehouse"}, {"target", "crafting"}};
                panel->get_bag()->_drop_on_slot(Vector2(), data, slot);
                return;
            }
        ADD_FAILURE() << "no card for " << id;
    }
    std::vector<String> active_buffs() const {
        std::vector<String> out;
        for (const Ref<BuffInfo>& b : buffs->buff_list) out.push_back(b->get_id());
        // Sorted so that a comparison does not depend on the order in which the buffs started.
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(LoadoutTest, OfferCountsSetAsideUnitsAndABagNeverHoldsAnIdTwice) {
    ASSERT_TRUE(items->add_item("B1", 2));
    // The quality data gives this unit a stack of its own, so B1 appears twice in the offer, with
    // 2 and 1.
    ASSERT_TRUE(items->add_item("B1", 1, Dictionary{{"quality", "good"}}));
    ASSERT_TRUE(items->add_item("B2", 1));
    ASSERT_TRUE(items->add_item("M1", 1));  // not tagged for the work bag
    LoadoutUI* panel = open("WorkBag");
    ASSERT_TRUE(panel && panel->get_bag());
    using Offer = std::vector<std::pair<String, int64_t>>;
    EXPECT_EQ(offer(panel), (Offer{{"B1", 2}, {"B1", 1}, {"B2", 1}}));
    int changes = 0;
    panel->connect("loadout_changed", Callable([&](const Array&) { ++changes; }));

    drop(panel, "B1", 0);
    EXPECT_EQ(slots(panel), (std::vector<String>{"B1", "", ""}));
    // One B1 set aside lowers both stacks by one: 2 becomes 1, and 1 becomes 0 and drops out of
    // the offer, leaving a single B1 entry.
    EXPECT_EQ(offer(panel), (Offer{{"B1", 1}, {"B2", 1}})) << "both slots of the id shown one less";
    EXPECT_EQ(panel->get_bag()->selected_index, 0);

    drop(panel, "B1", 1);  // already carried: ignored
    EXPECT_EQ(slots(panel), (std::vector<String>{"B1", "", ""}));
    EXPECT_EQ(panel->pending_deductions.get("B1", 0).to_int(), 1);

    drop(panel, "B2", 0);  // onto the full slot: B1 goes back
    EXPECT_EQ(slots(panel), (std::vector<String>{"B2", "", ""}));
    EXPECT_EQ(offer(panel), (Offer{{"B1", 2}, {"B1", 1}}));
    // The first drop and the swap count once each. The ignored drop of B1 emits nothing, and the
    // swap is one change although one item leaves and another enters.
    EXPECT_EQ(changes, 2);

    panel->get_bag()->_on_slot_pressed(0);  // takes B2 back out
    EXPECT_EQ(slots(panel), (std::vector<String>{"", "", ""}));
    EXPECT_EQ(offer(panel), (Offer{{"B1", 2}, {"B1", 1}, {"B2", 1}}));
    // Setting an item aside only changes the panel's pending deductions. The inventory count stays
    // the same until the start.
    EXPECT_EQ(items->get_item_count("B2"), 1) << "nothing is taken before the start";
}

TEST_F(LoadoutTest, StudyBagRemembersItsLoadoutWithoutItemsUsedUpMeanwhile) {
    ASSERT_TRUE(items->add_item("B1", 1));
    ASSERT_TRUE(items->add_item("B3", 2));
    LoadoutUI* panel = open("StudyBag", event(801));
    ASSERT_TRUE(panel->get_bag()->is_class("StudyBag"));
    drop(panel, "B1", 0);
    // Slot 1 is left empty on purpose, so the reopened bag must restore positions and not just a
    // packed list of ids.
    drop(panel, "B3", 2);
    panel->_on_start_button_pressed();
    EXPECT_TRUE(panel->is_queued_for_deletion());
    EXPECT_EQ(items->get_item_count("B1"), 0);
    EXPECT_EQ(items->get_item_count("B3"), 1);
    // Lets the closed panel really go before the same bag is opened again.
    tree->step_frames(1);

    panel = open("StudyBag", event(801));
    EXPECT_EQ(slots(panel), (std::vector<String>{"", "", "B3"})) << "B1 was used up";
    EXPECT_TRUE(offer(panel).empty()) << "the one B3 left is set aside";
    // The start used one of the two B3, so one is left. Restoring the loadout sets that unit aside
    // again, which is why the offer is empty.
    EXPECT_EQ(panel->pending_deductions.get("B3", 0).to_int(), 1);

    // B1 is back in stock while its slot is blank. The next opening shows it in slot 0 again, so
    // opening and closing the bag without it did not erase it from the remembered loadout.
    ASSERT_TRUE(items->add_item("B1", 1));
    panel->_on_close_button_pressed();
    tree->step_frames(1);
    panel = open("StudyBag", event(801));
    EXPECT_EQ(slots(panel), (std::vector<String>{"B1", "", "B3"}));
    panel->_on_close_button_pressed();
    tree->step_frames(1);
    EXPECT_EQ(slots(open("WorkBag")), (std::vector<String>{"", "", ""})) << "remembered per bag";
}

TEST_F(LoadoutTest, StartPathsCallTheTargetOrOfferTheEvent) {
    struct Case {
        const char* title;
        const char* bag;
        const char* action;  // target action, "" for none
        int event;           // registered event, 0 for none
        // Player state at the start. Event 801 is queued from "idle" but refused from "run", so
        // the same event covers two results.
        const char* state;
        const char* carry;  // item dropped into slot 0, "" for none
        bool closes;
        size_t queued;
        int64_t left;  // units of the carried item left
        std::vector<String> calls;
    };
    // Rows with an action open the panel with a callback target, and the start calls it. Rows with
    // an event and no action offer that event instead. The gift row with neither must leave the
    // panel open and the item untouched.
    const Case cases[] = {
        {"gift bag, first slot empty: the target gets nothing",
         "GiftBag",
         "send_gift",
         0,
         "idle",
         "",
         true,
         0,
         1,
         {"send_gift"}},
        {"gift bag: the target gets the slot, nothing used",
         "GiftBag",
         "send_gift",
         0,
         "idle",
         "B1",
         true,
         0,
         1,
         {"send_gift"}},
        {"gift bag without a target: nothing happens", "GiftBag", "", 0, "idle", "B1", false, 0, 1, {}},
        {"target: called, then the items are used",
         "IncidentBag",
         "checkdo_participate",
         0,
         "idle",
         "M1",
         true,
         0,
         0,
         {"checkdo_participate"}},
        {"result 0: queued and used", "FishingBag", "", 801, "idle", "B1", true, 1, 0, {}},
        {"result 1: the panel stays with its loadout", "FishingBag", "", 802, "idle", "B1", false, 0, 1, {}},
        {"result 2: the panel stays with its loadout", "FishingBag", "", 801, "run", "B1", false, 0, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        for (const char* id : {"B1", "M1"}) {
            // Brings both items to exactly one unit per row, whatever the previous row used or
            // left, so the expected remainder can be a plain 0 or 1.
            items->force_remove_item(id, items->get_item_count(id));
            ASSERT_TRUE(items->add_item(id, 1));
        }
        logic->event_queue.clear();
        set_state(c.state);
        auto* target = new BagTarget();
        world->add_child(target);
        // The first character tells whether the row names an action, as "" starts with the
        // terminating zero.
        LoadoutUI* panel = c.action[0]
                               ? dynamic_cast<LoadoutUI*>(menus->open_bag_with_callback(c.bag, target, c.action, ""))
                               : open(c.bag, c.event ? event(c.event) : Ref<EventData>());
        ASSERT_TRUE(panel);
        // Must be set before the start button is pressed, or the target would record no carried
        // items.
        target->panel = WeakRef<LoadoutUI>(panel);
        int fishing_starts = 0;
        SignalManager::get()->connect(SignalManager::FISHING_START,
                                      Callable([&](const Array&) { ++fishing_starts; }, panel));
        if (c.carry[0]) drop(panel, c.carry, 0);
        panel->_on_start_button_pressed();

        EXPECT_EQ(panel->is_queued_for_deletion(), c.closes);
        EXPECT_EQ(logic->event_queue.size(), c.queued);
        // Rows that carry nothing check B1 instead, which must still be at its starting count of
        // 1.
        EXPECT_EQ(items->get_item_count(c.carry[0] ? c.carry : "B1"), c.left);
        EXPECT_EQ(target->calls, c.calls);
        // The comparison and the && are evaluated before the ?:, so 1 is expected only for a
        // fishing row that queued its event. The two refused fishing rows must not emit the
        // signal.
        EXPECT_EQ(fishing_starts, String(c.bag) == "FishingBag" && c.queued ? 1 : 0);
        if (String(c.bag) == "GiftBag" && !c.calls.empty()) {
            // The first argument is nil exactly when slot 0 was empty. The row without a target is
            // excluded because no call filled the arguments.
            EXPECT_EQ(target->last_args.get(0).is_nil(), !c.carry[0]);
        }
        if (String(c.action) == "checkdo_participate") {
            // M1 was still in the panel during the call although its count is 0 afterwards, so the
            // target can read the loadout before it is cleared.
            EXPECT_EQ(target->carried, std::vector<String>{"M1"});
        }
        if (!c.closes && c.carry[0]) {
            EXPECT_EQ(slots(panel)[0], c.carry) << "the loadout is kept";
        }
        // Needed for the rows whose panel stays open. Panel and target are then freed by the frame
        // step, before the next row creates its own.
        panel->queue_free();
        target->queue_free();
        tree->step_frames(1);
        set_state("idle");
        buffs->clear_all_buffs();
    }
}

TEST_F(LoadoutTest, TheCraftingBagTakesNothingUntilItsPanelExists) {
    ASSERT_TRUE(items->add_item("M1", 2));
    // The menu manager is itself the callback target here, so the start runs its own crafting
    // handler and depends on whether that can open a panel.
    auto* panel = dynamic_cast<LoadoutUI*>(menus->open_bag_with_callback("MakeBag", menus, "_on_crafting_start", ""));
    ASSERT_TRUE(panel);
    drop(panel, "M1", 0);
    panel->_on_start_button_pressed();
    EXPECT_EQ(items->get_item_count("M1"), 2) << "no item is taken for a panel that is not there";
    EXPECT_FALSE(panel->is_queued_for_deletion());
    EXPECT_TRUE(active_buffs().empty());
    EXPECT_EQ(count_lines("opened nothing; no item taken"), 1);

    // With the crafting panel in the interface the same start opens it and uses the item.
    Control* crafting = add_crafting_panel(world);
    // Nothing is dropped again: the refused start kept M1 in its slot, so this second press uses
    // it and the count goes from 2 to 1.
    panel->_on_start_button_pressed();
    EXPECT_TRUE(crafting->is_visible());
    EXPECT_EQ(items->get_item_count("M1"), 1);
    EXPECT_TRUE(panel->is_queued_for_deletion());
}

TEST_F(LoadoutTest, CarriedBuffsFollowTheBagsTagFilter) {
    struct Case {
        const char* bag;
        std::vector<String> started;
    };
    // Only the first element names the type. The list's element type is deduced from it, and the
    // other braced rows convert to it. Each row carries the same M1, so a different buff per row
    // can only come from the bag.
    for (const Case& c :
         {Case{"IncidentBag", {"BUFF_INC"}}, {"MakeBag", {"BUFF_MAKE"}}, {"TravelBag", {"BUFF_PLAIN"}}}) {
        SCOPED_TRACE(c.bag);
        ASSERT_TRUE(items->add_item("M1", 1));
        auto* target = new BagTarget();
        world->add_child(target);
        auto* panel = dynamic_cast<LoadoutUI*>(menus->open_bag_with_callback(c.bag, target, "checkdo_participate", ""));
        ASSERT_TRUE(panel);
        drop(panel, "M1", 0);
        panel->_on_start_button_pressed();
        EXPECT_EQ(active_buffs(), c.started);
        EXPECT_EQ(items->get_item_count("M1"), 0) << "used whether or not a buff started";
        for (const Ref<BuffInfo>& b : buffs->buff_list) EXPECT_EQ(b->target.get(), player);
        // The list must be empty before the next row, whose comparison expects nothing but its own
        // buff.
        buffs->clear_all_buffs();
        tree->step_frames(1);
    }
}

TEST_F(LoadoutTest, UnknownBagLogsAndKeepsTheTaggedOfferWithoutABag) {
    ASSERT_TRUE(items->add_item("B1", 1));
    LoadoutUI* panel = open("Cupboard");
    ASSERT_TRUE(panel);
    EXPECT_EQ(count_lines("未知的背包类型: Cupboard"), 1);
    EXPECT_EQ(panel->get_bag(), nullptr);
    // An unknown name does not spoil the panel: naming a known bag later on the same panel builds
    // the bag, and the offer holds the one B1.
    panel->set_bag_name("WorkBag");
    EXPECT_TRUE(panel->get_bag());
    EXPECT_EQ(offer(panel).size(), 1u);
}

TEST_F(LoadoutTest, CardsShowOnlyTheirNewestIconAndDragA64PixelPreview) {
    auto* card = new LoadoutItemCard();
    world->add_child(card);
    card->set_item_slot(Ref<ItemSlot>(new ItemSlot("B1", 3)));
    EXPECT_EQ(card->get_node_as<Label>("Quantity")->get_text(), "x3");
    const uint64_t first = card->get_icon_request_stamp();
    card->set_item_slot(Ref<ItemSlot>(new ItemSlot("B2", 1)));
    EXPECT_GT(card->get_icon_request_stamp(), first);
    // One pixel of four RGBA bytes. The temporary vector lives until the end of the full
    // statement, so its pointer is valid during the call.
    Ref<Texture> stale = Texture::create_from_rgba(1, 1, std::vector<uint8_t>{1, 2, 3, 4}.data());
    // Plays the case of an icon arriving late: it carries the stamp of the B1 request although the
    // card has since moved on to B2.
    card->apply_icon(first, stale);
    EXPECT_NE(card->get_node_as<TextureRect>("Icon")->get_texture(), stale) << "an older request is dropped";
    Dictionary data = card->make_drag_data();
    EXPECT_EQ(data.get("origin", ""), Variant("warehouse"));
    EXPECT_EQ(data.get("target", ""), Variant("crafting"));
    EXPECT_EQ(Ref<ItemSlot>(data.get("item_slot", Variant()))->item_id, "B2");
}

// A card holds a copy of its inventory slot, on which use and drop could only fail: its pop-up
// shows the item without them, and the inventory stays as it was.
TEST_F(LoadoutTest, PressingACardShowsTheItemWithoutActions) {
    ASSERT_TRUE(items->add_item("B1", 2));
    LoadoutUI* panel = open("WorkBag");
    ASSERT_TRUE(panel);
    Node* grid = panel->get_node_or_null(NodePath("Center/Panel/Column/Body/OfferColumn/OfferScroll/OfferGrid"));
    // The only stack in the inventory is B1, so the first card must be its card. A null grid gives
    // a null card, which the assertion below reports instead of crashing.
    auto* card = grid ? dynamic_cast<LoadoutItemCard*>(grid->get_child(0)) : nullptr;
    ASSERT_TRUE(card);
    card->_on_button_pressed();
    ItemPop* pop = nullptr;
    for (Node* child : panel->get_children())
        if (auto* p = dynamic_cast<ItemPop*>(child)) pop = p;
    ASSERT_TRUE(pop);
    EXPECT_TRUE(pop->is_visible());
    EXPECT_EQ(pop->item_slot->item_id, "B1");
    // A button that does not exist passes as well as a hidden one, so both the condition and the
    // message check for null first.
    for (BaseButton* action : {pop->use_button(), pop->rent_button(), pop->drop_button()})
        EXPECT_FALSE(action && action->is_visible()) << (action ? action->get_name() : String());
    EXPECT_EQ(items->get_item_count("B1"), 2);
}

}  // namespace

namespace {

// An incident record as the incident system's target holds it.
class HintIncident : public RefCounted {
    OBJ_CLASS(HintIncident, RefCounted)

public:
    // Bound as a property below, so it can be read by name without knowing this class.
    int64_t iid = 0;
    static void bind_members(ClassBinder& b) { b.property("iid", &HintIncident::iid); }
};

class HintTarget : public Node {
    OBJ_CLASS(HintTarget, Node)

public:
    Variant ci_data;
    static void bind_members(ClassBinder& b) {
        b.property("ci_data", &HintTarget::ci_data);
        // Does nothing, as the test opens the panel with this action but never presses start. It
        // only gives the target a method of that name.
        b.method_v("checkdo_participate", [](Object*, const Array&) {});
    }
};

}  // namespace

REGISTER_CLASS(HintIncident);
REGISTER_CLASS(HintTarget);

namespace {

TEST_F(LoadoutTest, IncidentTargetsHintTheItemsThatGiveTheirBuffsOnce) {
    // The catalogue says which items give a buff; this root has none written.
    items->item_db->catalog->ids_by_buff_id = Dictionary{{"BUFF180", Array{"H1"}}, {"BUFF181", Array{"H1"}}};
    auto* target = new HintTarget();
    world->add_child(target);
    Ref<HintIncident> incident(new HintIncident());
    target->ci_data = Variant(incident);
    struct Case {
        int64_t iid;
        std::vector<String> hinted;
    };
    for (const Case& c : {Case{3, {"H1"}}, {2, {}}, {1, {}}}) {
        SCOPED_TRACE(c.iid);
        // The target holds a reference to this same object, so changing the id here is enough for
        // the next panel to see another incident.
        incident->iid = c.iid;
        auto* panel =
            dynamic_cast<LoadoutUI*>(menus->open_bag_with_callback("IncidentBag", target, "checkdo_participate", ""));
        ASSERT_TRUE(panel);
        std::vector<String> hinted;
        for (const Variant& v : panel->get_hint_items()) hinted.push_back(Ref<Item>(v)->id);
        EXPECT_EQ(hinted, c.hinted);
        // The pool is shown only when there is something to hint, so incidents 2 and 1 must leave
        // it hidden.
        EXPECT_EQ(panel->get_node_as<Control>("Center/Panel/Column/Body/BagColumn/HintPool")->is_visible(),
                  !c.hinted.empty());
        panel->queue_free();
        tree->step_frames(1);
    }
}

TEST_F(LoadoutTest, MouseToTouchEmulationIsOffWhileAPanelIsOpen) {
    // The setting is global, so its starting value is asserted first. Otherwise the last check
    // could not show that closing the panel restored it.
    ASSERT_TRUE(InputRouter::is_emulating_touch_from_mouse());
    LoadoutUI* panel = open("WorkBag");
    EXPECT_FALSE(InputRouter::is_emulating_touch_from_mouse());
    EXPECT_EQ(panel->get_mouse_filter(), Control::MOUSE_FILTER_STOP) << "wheel steps over the panel stay in it";
    panel->_on_back_button_pressed();
    tree->step_frames(1);
    EXPECT_TRUE(InputRouter::is_emulating_touch_from_mouse());
}

}  // namespace
