// The relationship panel in the small headless world: its cards, the chances and refusal
// cooldowns, the confession and its condition functions, gifts; the date map and its buttons, the
// date scene's companion and the companion button of the travel screens.
#include <gtest/gtest.h>

#include "engine/core/translation.h"
#include "game/careers/course_data.h"
#include "game/characters/course_progress.h"
#include "game/characters/infidelity_system.h"
#include "game/characters/npc_data.h"
#include "game/characters/non_player_character.h"
#include "game/characters/npc_progress.h"
#include "game/characters/npc_state_machine1.h"
#include "game/characters/relationship/companion_travel_button.h"
#include "game/characters/relationship/ds_choice_button.h"
#include "game/characters/relationship/ds_map.h"
#include "game/characters/relationship/npc_relationship_info_ui.h"
#include "game/characters/relationship/relationship_panel.h"
#include "game/interface/confirm_panel.h"
#include "game/interface/warning_text.h"
#include "game/items/crafting/crafting_manager.h"
#include "game/items/item_slot.h"
#include "game/simulation/services/cached_record.h"

#include "../simulation/game_logic_world.h"
#include "tests/game/content_files.h"

namespace {

// The inventory as the panel sees it: the slots it holds, and the units taken from them.
class GiftInventory : public Node {
    OBJ_CLASS(GiftInventory, Node)

public:
    Array plain_items;  // ids with a slot without custom properties
    // One entry is added for each unit given up, so a test compares the size before and after a
    // gift to see whether it cost an item.
    std::vector<String> taken;
    Ref<ItemSlot> get_item_slot_without_properties(const String& id) {
        // A known id gets a fresh slot holding one unit and an unknown id a null reference. The
        // has_item cases of the confession condition rest on this difference.
        return plain_items.has(id) ? Ref<ItemSlot>(new ItemSlot(id, 1)) : Ref<ItemSlot>();
    }
    bool force_remove_item_slot(const Ref<ItemSlot>& slot, int64_t quantity) {
        // The id STUCK plays an item the inventory will not give up. Refusing every quantity but 1
        // also makes a gift fail if the panel tries to take a whole stack.
        if (slot.is_null() || slot->item_id == "STUCK" || quantity != 1) return false;
        taken.push_back(slot->item_id);
        return true;
    }
    // Both methods are bound by name so that a caller holding the ItemManager autoload as a plain
    // node can still reach them.
    static void bind_members(ClassBinder& b) {
        b.method("get_item_slot_without_properties", &GiftInventory::get_item_slot_without_properties);
        b.method("force_remove_item_slot", &GiftInventory::force_remove_item_slot);
    }
};
REGISTER_CLASS(GiftInventory);

// A travel menu as the companion choice refreshes it.
class TravelMenuProbe : public Node {
    OBJ_CLASS(TravelMenuProbe, Node)

public:
    // Counts the calls of update_ui. The companion test adds up the counts of two probes and never
    // resets them, so its expected sums grow from step to step.
    int refreshed = 0;
    void update_ui() { ++refreshed; }
    static void bind_members(ClassBinder& b) { b.method("update_ui", &TravelMenuProbe::update_ui); }
};
REGISTER_CLASS(TravelMenuProbe);

// Gives each NPC record a path of its own. Records are fetched through cached_record by path, so a
// reused path could bring back the fields of an earlier test.
int g_panel_counter = 0;
// The number that random_percent returns while this fixture is up. At 0 each chance band says yes.
// It outlives a single test, so a test that raises it has to put it back to 0.
int64_t g_draw = 0;
constexpr const char* ALL_ACTIONS = "conversation,tourism,date,invitaion,gift_giving,confession,break_up";

class RelationshipPanelTest : public SimWorld {
protected:
    void SetUp() override {
        SimWorld::SetUp();
        // The base world's items node is taken out of the tree before it is freed, and the pointer
        // is cleared so that nothing follows it to freed memory. GiftInventory then answers as
        // ItemManager.
        tree->get_root()->remove_child(items);
        delete items;
        items = nullptr;
        inventory = new GiftInventory();
        tree->add_autoload("ItemManager", inventory);
        // The hook is a static member, so it is set before any panel exists. The lambda reads
        // g_draw at each call, which lets a test change the draw between two actions.
        RelationshipPanel::random_percent = [] { return g_draw; };
        player->npc_progress()->set_npc_progress(Dictionary());
        // Setting a ledger also adds the NPCs of its start list that it lacks, as the save test of
        // the ledger shows. Clearing it afterwards leaves just the NPCs that a test makes itself.
        player->npc_progress()->npc_progress().clear();
    }
    void TearDown() override {
        // The hook belongs to the class and not to a panel, so without this line the fixed draw
        // would stay in force for tests that run after this fixture.
        RelationshipPanel::random_percent = nullptr;
        SimWorld::TearDown();
    }

    // An NPC record known to the ledger at that relationship, offering every action.
    String npc(int64_t relationship, Dictionary fields = {}) {
        const String path = "resource/rel_panel_test/npc" + std::to_string(++g_panel_counter);
        Dictionary actions;
        // These strings are also the keys by which button() finds a button in available_actions,
        // so invitaion has to keep this spelling here and in the tests.
        for (const char* a : {"conversation", "tourism", "date", "invitaion", "gift_giving", "confession", "break_up"})
            actions[a] = 1;
        // The defaults fill only the fields the caller left out, so a test can hand in a shorter
        // action list or its own gift threshold.
        if (!fields.has("available_action")) fields["available_action"] = actions;
        if (!fields.has("npc_name")) fields["npc_name"] = "NAME";
        // The ledger never lifts a relationship above 100 by a change, so a threshold of 1000
        // keeps the NPC's own gift, and the box it opens, out of tests that count boxes.
        if (!fields.has("npc_gift_rthres")) fields["npc_gift_rthres"] = 1000;
        write_content_record(path, "NPCData", fields);
        // The entry goes straight into the ledger, past its caps and signals. The lover flag
        // follows from the number: 90 makes a lover, 80 does not, and -1 stands for an NPC not met
        // yet.
        player->npc_progress()->npc_progress()[path] =
            Dictionary{{"relationship", relationship}, {"gift_time", 0}, {"is_lover", relationship > 80 ? 1 : 0}};
        return path;
    }
    Ref<NPCData> record(const String& path) { return cached_record<NPCData>(path); }
    RelationshipPanel* open_panel() {
        panel = object_cast<RelationshipPanel>(SceneRegistry::instantiate(RelationshipPanel::SCENE));
        world->add_child(panel);
        // The frames run before show() so that the panel has entered the tree and set itself up by
        // the time a test reads its buttons and cards.
        tree->step_frames(2);
        panel->show();
        return panel;
    }
    // Reads the panel member, so open_panel() has to come first.
    BaseButton* button(const char* action) { return variant_as<BaseButton>(panel->available_actions.get(action)); }
    std::vector<String> box_texts() {
        std::vector<String> out;
        for (ConfirmPanel* b : boxes()) out.push_back(b->confirm_text);
        return out;
    }
    bool box_shown(const String& key) {
        // Accepts the raw key as well as its translation, so the check holds whether the panel
        // hands the box a key or a finished text, and whether or not the key has a translation.
        for (const String& t : box_texts())
            if (t == key || t == tr(key)) return true;
        return false;
    }
    int64_t relationship(const String& path) { return player->npc_progress()->get_relationship(path); }

    GiftInventory* inventory = nullptr;
    // Null until open_panel() runs; the confession test relies on that to open the panel just once
    // in its loop.
    RelationshipPanel* panel = nullptr;
};

TEST_F(RelationshipPanelTest, CardsFollowTheLedgerAndShowTheLevelAndPercentage) {
    // At 45 the thresholds 0 and 40 are reached and 60 is not, so the level comes from 40. Two
    // keys share that value, which makes the order of the keys decide.
    const String met = npc(45, {{"relationship_level", Dictionary{{"LOW", 0}, {"MID", 40}, {"ALSO_MID", 40}, {"HIGH", 60}}}});
    const String never = npc(-1);
    open_panel();
    auto* card = variant_as<NPCRelationshipInfoUI>(panel->relationship_ui_tracker.get(met));
    auto* hidden = variant_as<NPCRelationshipInfoUI>(panel->relationship_ui_tracker.get(never));
    ASSERT_TRUE(card && hidden);
    EXPECT_TRUE(card->is_visible());
    EXPECT_FALSE(hidden->is_visible()) << "a never-met NPC has no visible card";
    EXPECT_EQ(card->get_node_as<Label>(NodePath("%level_label"))->get_text(), "ALSO_MID") << "the later key on a tie";
    EXPECT_EQ(card->get_node_as<Label>(NodePath("%percentage_label"))->get_text(), "45%");

    // The change lifts the value from -1 to 0, and 0 already counts as met. The card has to react
    // to the ledger's change, since the panel is not opened again.
    player->npc_progress()->add_relationship_progress(Dictionary{{never, 1}});
    EXPECT_TRUE(hidden->is_visible()) << "a first meeting shows the card";

    struct Level {
        int64_t relationship;
        const char* key;
    };
    const Dictionary levels{{"A", 10}, {"B", 30}};
    // A threshold is reached at its own value: 10 gives A and 30 gives B. Below the lowest
    // threshold, as at 9, the answer is the fixed key Nah.
    for (const Level& l : {Level{9, "Nah"}, Level{10, "A"}, Level{29, "A"}, Level{30, "B"}, Level{100, "B"}})
        EXPECT_EQ(NPCRelationshipInfoUI::level_key(levels, l.relationship), l.key) << l.relationship;
    // With no levels at all the key is empty and not Nah, so the two cases stay apart.
    EXPECT_EQ(NPCRelationshipInfoUI::level_key(Dictionary(), 50), "");
}

TEST_F(RelationshipPanelTest, TheChanceFollowsTheRelationshipBands) {
    struct Band {
        int64_t relationship, chance;
    };
    // Each pair of rows tests both sides of a limit. The upper value belongs to the lower band: 30
    // still gives 35 and 31 gives 40. An NPC never met, at -1, shares the lowest band.
    for (const Band& b : {Band{-1, 35}, Band{30, 35}, Band{31, 40}, Band{50, 40}, Band{51, 60}, Band{70, 60},
                          Band{71, 80}, Band{90, 80}, Band{91, 90}, Band{100, 90}})
        EXPECT_EQ(RelationshipPanel::action_chance(b.relationship), b.chance) << b.relationship;
}

TEST_F(RelationshipPanelTest, ARefusalCoolsDownPerNPCAndActionThenTheButtonComesBack) {
    // Both stand at 30, in the band with a chance of 35, so different answers for them can only
    // come from the cooldown or the draw.
    const String a = npc(30), b = npc(30);
    const String chat = event_record("npc_chat", "1");
    open_panel();
    panel->npc_chat_event_res = chat;
    panel->on_choose_npc(record(a));

    // The draw has to be below the chance to win. 35 is not below 35, so this is the smallest draw
    // that loses in this band.
    g_draw = 35;  // a no at 35 %
    EXPECT_FALSE(panel->check_action_successful(record(a), "conversation"));
    EXPECT_TRUE(button("conversation")->is_disabled());
    ASSERT_EQ(boxes().size(), 1u);
    // Any entry of refuse_excuse will do, so the test does not depend on which of them the panel
    // picks.
    bool excuse = false;
    for (const Variant& key : panel->refuse_excuse) excuse = excuse || box_shown(key.to_string());
    EXPECT_TRUE(excuse) << "one of the layout's excuses";
    // A draw of 0 wins in each band, so the refusal that follows can only come from the cooldown.
    g_draw = 0;
    EXPECT_FALSE(panel->check_action_successful(record(a), "conversation")) << "refused at once while cooling down";
    EXPECT_TRUE(panel->check_action_successful(record(a), "date")) << "another action of the same NPC";
    EXPECT_TRUE(panel->check_action_successful(record(b), "conversation")) << "the same action of another NPC";

    // The pick moves on while the refusal cools down; picking it again shows the action back.
    panel->on_choose_npc(record(b));
    EXPECT_FALSE(button("conversation")->is_disabled());
    // With steps of one unit the refusal is still held after 239 and gone after 241, which puts
    // its length at about 240. The spare step keeps the test off the exact frame of the removal.
    tree->step_frames(239, 1.0);
    EXPECT_TRUE(panel->tried_actions.has(a));
    tree->step_frames(2, 1.0);
    // The NPC's whole entry goes, not just the action inside it, once its last refused action has
    // cooled down.
    EXPECT_FALSE(panel->tried_actions.has(a));
    EXPECT_GE(count_lines("removing: " + a + " conversation"), 1);
    panel->on_choose_npc(record(a));
    EXPECT_FALSE(button("conversation")->is_disabled());

    // A yes starts the chat with the NPC and closes the menus.
    panel->_on_conversation_pressed();
    EXPECT_EQ(queue_names(), (std::vector<String>{"npc_chat"}));
}

TEST_F(RelationshipPanelTest, ButtonsShowTheNPCsActionsAndALoverCanBeLeftButNotConfessedTo) {
    // This record brings its own list, so the default with all seven actions does not apply, and
    // the five actions it leaves out must have hidden buttons.
    const String friendly = npc(50, {{"available_action", Dictionary{{"conversation", 1}, {"gift_giving", 1}}}});
    const String lover = npc(90);
    open_panel();
    panel->on_choose_npc(record(friendly));
    EXPECT_TRUE(button("conversation")->is_visible());
    EXPECT_TRUE(button("gift_giving")->is_visible());
    for (const char* hidden : {"tourism", "date", "invitaion", "confession", "break_up"})
        EXPECT_FALSE(button(hidden)->is_visible()) << hidden;

    panel->on_choose_npc(record(lover));
    EXPECT_TRUE(button("break_up")->is_visible());
    EXPECT_TRUE(button("confession")->is_disabled());
    // One press has to change the ledger value, the lover flag and the button together. The button
    // is checked without picking the NPC again, so the panel must refresh itself.
    panel->_on_break_up_pressed();
    EXPECT_EQ(relationship(lover), 10);
    EXPECT_FALSE(player->npc_progress()->is_lover(lover));
    EXPECT_FALSE(button("break_up")->is_visible());
    EXPECT_TRUE(box_shown("BREAKUP_RES_TEXT"));
}

TEST_F(RelationshipPanelTest, AConfessionAt80SucceedsAndAt79OrWithAFalseConditionFails) {
    // 50 lies between the limits 40 and 60 used below, so the same player meets the first
    // condition and misses the second.
    player->set_current_reputation(50);
    struct Case {
        int64_t before;
        const char* condition;
        // The code returned by check_confession_successful: 0 for a yes, 1 for a relationship that
        // is too low, 2 for a condition that does not hold. Each failure code has its own text.
        int64_t result;
        int64_t after;
        const char* text;
        bool lover;
    };
    // A yes adds 5 (80 to 85) and a no takes 25 (79 to 54, 80 to 55). The ledger holds a change
    // for a non-lover to 80, so 85 through add_relationship_progress needs the lover flag set
    // first. An empty condition counts as not met.
    for (const Case& c : {Case{80, "reputation >= 40", 0, 85, "CONFESS_SUCC_TEXT", true},
                          Case{79, "reputation >= 40", 1, 54, "CONFESS_FAIL_TEXT", false},
                          Case{80, "reputation >= 60", 2, 55, "CONFESS_FAIL_TEXT_2", false},
                          Case{80, "", 2, 55, "CONFESS_FAIL_TEXT_2", false}}) {
        SCOPED_TRACE(testing::Message() << c.before << " " << c.condition);
        const String who = npc(c.before, {{"npc_confession_condition", c.condition}});
        if (!panel) open_panel();
        // A press in the previous pass left this true; it is lowered so that the check at the end
        // of the loop proves this pass's press raised it again.
        player->has_confession = false;
        panel->on_choose_npc(record(who));
        EXPECT_EQ(panel->check_confession_successful(record(who)), c.result);
        EXPECT_EQ(panel->tried_actions.has(who), c.result != 0) << "a failed confession cools down";
        // The check above already started a cooldown for the failing cases, and the press below
        // would then be refused at once. Picking the NPC again after the clearing brings the
        // button up to date.
        panel->tried_actions.clear();
        panel->on_choose_npc(record(who));
        // The check may have opened a box with the same text. queue_free() only takes effect as
        // frames run, so one step follows; otherwise box_shown() could find the old box instead of
        // the new one.
        for (ConfirmPanel* box : boxes()) box->queue_free();
        tree->step_frames(1);
        panel->_on_confession_pressed();
        EXPECT_EQ(relationship(who), c.after);
        EXPECT_EQ(player->npc_progress()->is_lover(who), c.lover);
        EXPECT_TRUE(box_shown(c.text));
        // The button ends up disabled in every case: after a yes because the NPC is now a lover,
        // after a no because the action is cooling down.
        EXPECT_TRUE(button("confession")->is_disabled());
        EXPECT_EQ(button("break_up")->is_visible(), c.lover);
        EXPECT_TRUE(player->has_confession);
    }
}

TEST_F(RelationshipPanelTest, TheConfessionConditionCallsOnlyItsSixFunctions) {
    open_panel();
    inventory->plain_items.push_back("WP1");
    CraftingManager::get()->unlocked_recipes.push_back("R1");
    // The course exists from here on but has no progress yet, so is_prof() is false in the loop
    // and turns true once the ledger holds 100 for it.
    const String prof = write_content_record("resource/rel_panel_test/prof", "CourseData", {{"type", CourseData::PROFESSIONAL}});
    // course_progress(3) is looked up under the path ending in course3. Course 4 has no entry and
    // reads as 0 instead of failing.
    player->course_progress()->set_course_progress(Dictionary{{"resource/course/course3", 42}});
    const Dictionary vars{{"reputation", 30.0}, {"current_gold", int64_t(500)}, {"days", int64_t(2)}};
    struct Case {
        const char* condition;
        bool holds;
    };
    player->has_confession = false;
    // get_tree and queue_free are methods any node has, and execute_confess_expression is the
    // panel's own; all must be out of reach, or a condition could free the panel that evaluates
    // it. Broken, empty and unknown names give false too, while '0' is false by its value.
    for (const Case& c : {Case{"has_item('WP1')", true}, Case{"has_item('WP2')", false},
                          Case{"has_recipe('R1')", true}, Case{"has_recipe('R2')", false}, Case{"no_lover()", true},
                          Case{"is_prof()", false}, Case{"course_progress(3) == 42", true},
                          Case{"course_progress(4) == 0", true}, Case{"has_no_confessed()", true},
                          Case{"current_gold >= 500 and days == 2 and reputation < 31", true},
                          Case{"get_tree()", false}, Case{"queue_free()", false}, Case{"execute_confess_expression('1', {})", false},
                          Case{"reputation >=", false}, Case{"", false}, Case{"missing > 1", false}, Case{"0", false}}) {
        SCOPED_TRACE(c.condition);
        EXPECT_EQ(panel->execute_confess_expression(c.condition, vars), c.holds);
    }
    // The counts are lower bounds, so the test does not fix which message each failing row of the
    // table produces.
    EXPECT_GE(count_lines("confess expression parse error: "), 2);
    EXPECT_GE(count_lines("confess expression failed: "), 3);
    EXPECT_GE(count_lines("testing item :WP1"), 1);
    EXPECT_GE(count_lines("testing recipe :R1"), 1);

    // The lover count and the course ledger are read as they stand.
    player->course_progress()->set_course_progress(Dictionary{{prof, 100}});
    EXPECT_TRUE(panel->execute_confess_expression("is_prof()", vars));
    const String lover = npc(90);
    // The pool is written before the system enters the tree, in the same order as in the
    // infidelity tests, so that the lover is on the loveable list the system works from.
    write_content_file("resource/npc_data/npc_pool.json", JSON::stringify(Dictionary{{"loveable", Array{lover}}}));
    world->add_child(new InfidelitySystem());
    tree->step_frames(1);
    EXPECT_FALSE(panel->execute_confess_expression("no_lover()", vars));
    player->has_confession = true;
    EXPECT_FALSE(panel->execute_confess_expression("has_no_confessed()", vars));
    // Other tests use this same pool path, so the file must not stay behind.
    FileAccess::remove(Paths::content_path("resource/npc_data/npc_pool.json"));
}

TEST_F(RelationshipPanelTest, AListedGiftIsTakenAndCountsAnUnlistedOneIsRefusedAndKept) {
    // The number beside an item is the change it brings. STUCK is on the list on purpose, so that
    // only the inventory can stop that gift.
    const String a = npc(40, {{"npc_prefer_item", Dictionary{{"WP1", 6}, {"WP2", -4}, {"STUCK", 9}}}});
    open_panel();
    panel->on_choose_npc(record(a));
    struct Case {
        const char* item;
        int64_t after;
        bool taken;
        const char* text;
    };
    // From 40, WP1 adds 6 to give 46, WP9 changes nothing, and WP2 takes 4 to give 42 although it
    // is accepted. STUCK would add 9, but the value stays at 42: the points count only after the
    // inventory has given up the unit.
    for (const Case& c : {Case{"WP1", 46, true, "ACCEPT_GIFT_TEXT"}, Case{"WP9", 46, false, "REFUSE_GIFT_TEXT"},
                          Case{"WP2", 42, true, "ACCEPT_GIFT_TEXT"}, Case{"STUCK", 42, false, nullptr}}) {
        SCOPED_TRACE(c.item);
        for (ConfirmPanel* box : boxes()) box->queue_free();
        tree->step_frames(1);
        const size_t before = inventory->taken.size();
        // The slot holds three units and carries a custom property, yet one unit at most may go:
        // GiftInventory refuses any other quantity.
        panel->send_gift(Variant(Ref<ItemSlot>(new ItemSlot(c.item, 3, 0, Dictionary{{"quality", 2}}))));
        EXPECT_EQ(relationship(a), c.after);
        EXPECT_EQ(inventory->taken.size(), before + (c.taken ? 1 : 0));
        if (c.text) EXPECT_TRUE(box_shown(c.text));
        else EXPECT_TRUE(boxes().empty()) << "a unit the inventory keeps changes nothing";
    }
    panel->send_gift(Variant());  // an empty bag
    EXPECT_EQ(relationship(a), 42);
}

// ---- the date map, the date scene and the companion button ------------------------------------------

TEST_F(RelationshipPanelTest, TheDateMapFillsItsButtonsInOrderAndAButtonBooksTheDate) {
    const String d1 = write_content_record("resource/rel_panel_test/ds1", "DateSceneData", {{"ds_name", "D1"}, {"cost", 100}});
    const String d2 = write_content_record("resource/rel_panel_test/ds2", "DateSceneData", {{"ds_name", "D2"}, {"cost", 999999}});
    write_content_file("resource/rel_panel_test/available_ds.json", JSON::stringify(Dictionary{{"available_ds", Array{d1, d2}}}));
    auto* map = object_cast<DSMap>(SceneRegistry::instantiate(DSMap::SCENE));
    // Set before the map enters the tree, because the buttons are already filled right after
    // add_child(). The path leaves out the .json ending.
    map->ds_menu_json = "resource/rel_panel_test/available_ds";
    Node* container = map->get_node_or_null(NodePath(DSMap::BUTTONS));
    // Dates are dealt out by child position: d1 goes to child 0 and d2 to child 1. With a plain
    // control at position 1, d2 is lost and does not move on to the next button.
    container->add_child(new Control());
    container->move_child(container->get_children().back(), 1);  // not a date button: its date is passed over
    world->add_child(map);
    EXPECT_EQ(MenuManager::get()->ds_map.get(), map);
    std::vector<DSChoiceButton*> buttons;
    for (Node* child : container->get_children())
        if (auto* b = dynamic_cast<DSChoiceButton*>(child)) buttons.push_back(b);
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0]->ds_scene_res, d1);
    EXPECT_EQ(buttons[1]->ds_scene_res, "") << "the second date went to the plain child";
    EXPECT_EQ(buttons[2]->ds_scene_res, "");
    EXPECT_FALSE(buttons[2]->is_visible());

    // Without a companion the button is disabled and a press does nothing.
    map->show();
    EXPECT_TRUE(buttons[0]->is_disabled());
    buttons[0]->_on_pressed();
    EXPECT_TRUE(boxes().empty());

    const String companion = npc(60);
    gs->current_companion = companion;
    const String date_event = event_record("date_with_npc", "3");
    buttons[0]->npc_date_event_res = date_event;
    // Writing current_companion directly tells no button about it, so the state has to be
    // refreshed by hand.
    buttons[0]->update_state();
    EXPECT_FALSE(buttons[0]->is_disabled());
    buttons[0]->_on_pressed();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0]->confirm_text, format(tr(WarningText::confirm_date_text), "100", tr("D1")));
    // One coin short of the cost of 100 is refused and queues no event; exactly 100 further down
    // is enough. checkdo_date() is called directly, so the gold is tested without going through
    // the box.
    player->set_current_gold(99);
    buttons[0]->checkdo_date();
    EXPECT_TRUE(box_shown(WarningText::not_enough_money_text));
    EXPECT_TRUE(queue_names().empty());
    player->set_current_gold(100);
    buttons[0]->checkdo_date();
    EXPECT_EQ(queue_names(), (std::vector<String>{"date_with_npc"}));
    EXPECT_FALSE(map->is_visible());
    EXPECT_EQ(player->current_gold(), 100) << "the event's reward takes the gold";
}

TEST_F(RelationshipPanelTest, TheDateSceneStandsTheCompanionBesideThePlayerInItsDateState) {
    // The companion has to be chosen before the date scene enters the tree. The npc_scene field
    // names the scene its body is made from.
    gs->current_companion = npc(60, {{"npc_scene", "scene/NPC/npc_template_a"}});
    Node* scene = SceneRegistry::instantiate("scene/NPC/date_scene/cafe");
    ASSERT_NE(scene, nullptr);
    world->add_child(scene);
    tree->step_frames(1);
    Node* companion = gs->current_comp_ins.get();
    ASSERT_NE(companion, nullptr);
    // Checks where the companion was placed, before the rest of the test looks at the state its
    // body is in.
    EXPECT_EQ(companion->get_parent()->get_name(), "npc_spawn_point_3");
    auto* body = object_cast<NonPlayerCharacter>(companion);
    ASSERT_TRUE(body && body->npc_state_machine_1());
    State* state = body->npc_state_machine_1()->get_current_state();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->get_name(), "npc_date");
}

TEST_F(RelationshipPanelTest, ChoosingACompanionOrTheCompanionButtonRefreshesEveryTravelMenu) {
    auto* near = world->create_child<TravelMenuProbe>("near");
    auto* far = world->create_child<TravelMenuProbe>("far");
    MenuManager::get()->travel_menus = Dictionary{{"near", Variant(static_cast<Object*>(near))},
                                                  {"far", Variant(static_cast<Object*>(far))}};
    const String a = npc(60);
    open_panel();
    panel->on_choose_npc(record(a));
    // One choice sets the companion and refreshes both probes, one call each, which makes the sum
    // 2.
    panel->on_choose_travel(0);
    EXPECT_EQ(gs->current_companion, a);
    EXPECT_EQ(near->refreshed + far->refreshed, 2);

    // The button is made while a companion is already chosen, so it starts enabled. Pressing it
    // clears the companion, refreshes both menus again (2 + 2 = 4) and leaves nothing to send
    // away, so it disables itself.
    auto* alone = world->create_child<CompanionTravelButton>();
    tree->step_frames(1);
    EXPECT_FALSE(alone->is_disabled());
    alone->_on_pressed();
    EXPECT_EQ(gs->current_companion, "");
    EXPECT_EQ(near->refreshed + far->refreshed, 4);
    EXPECT_TRUE(alone->is_disabled());
    EXPECT_EQ(alone->get_text(), CompanionTravelButton::ALONE_TEXT);
}

}  // namespace

namespace {

// Each loveable NPC of the shipped content has a confession condition that runs with the
// panel's variables and functions (an empty one could never pass).
TEST(RelationshipContent, EveryLoveableNPCHasAConfessionConditionThatRuns) {
    // Reads the shipped content folder directly and needs no world, unlike the tests above, which
    // write their own records.
    const String root = LIFESIM_CONTENT_DIR;
    String text;
    ASSERT_TRUE(FileAccess::read_text(root + "/resource/npc_data/npc_pool.json", text));
    const Array loveable = JSON::parse(text).as_dict().get("loveable").as_array();
    // An empty list would let the loop below pass without checking a single NPC.
    ASSERT_FALSE(loveable.empty());
    // The values only have to let a condition run. Its result in out is not looked at, so a
    // condition that is false for these numbers still passes.
    const Dictionary vars{{"reputation", 100.0}, {"current_gold", int64_t(99999)}, {"days", int64_t(30)}};
    for (const Variant& npc : loveable) {
        SCOPED_TRACE(npc.to_string());
        ASSERT_TRUE(FileAccess::read_text(root + "/" + npc.to_string() + ".json", text));
        const String condition = JSON::parse(text).as_dict().get("npc_confession_condition").to_string();
        EXPECT_FALSE(condition.empty());
        Expression e;
        // The names are given in the same order as the entries of vars, which supply the values
        // when the expression runs.
        ASSERT_TRUE(e.parse(condition, {"reputation", "current_gold", "days"})) << e.get_error_text();
        Variant out;
        String error;
        EXPECT_TRUE(e.execute(ExpressionInputs(vars), out, &error)) << error;
    }
}

}  // namespace
