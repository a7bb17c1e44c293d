// The developer panel: the switch that creates it, the items tab's paging and exact search, the
// inventory tab's totals and deletions, the recipes tab, and the buffs tab with its dialogs.
#include <filesystem>
#include <unistd.h>

#include "engine/input/input_map.h"
#include "engine/input/input_router.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/spin_box.h"
#include "engine/ui/tab_container.h"
#include "game/devtools/dev_tools.h"
#include "game/devtools/moxi/moxi_buff_dialogs.h"
#include "game/devtools/moxi/moxi_buff_slots.h"
#include "game/devtools/moxi/moxi_buff_tab.h"
#include "game/devtools/moxi/moxi_inventory_tab.h"
#include "game/devtools/moxi/moxi_item_slot.h"
#include "game/devtools/moxi/moxi_items_tab.h"
#include "game/devtools/moxi/moxi_pager.h"
#include "game/devtools/moxi/moxi_panel.h"
#include "game/devtools/moxi/moxi_recipes_tab.h"
#include "game/items/buff_handler.h"
#include "game/items/buff_modules/crafting_module.h"
#include "game/items/buff_modules/event_effect_module.h"
#include "game/items/buff_modules/fishing_module.h"
#include "game/items/crafting/crafting_manager.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/toast_manager.h"
#include "game/simulation/world/world_node.h"

#include "tests/game/items/item_world.h"

namespace {

// Relative to the content root that root.write fills; a record's file is named after its id.
constexpr const char* BUFF_DIR = "scene/scripts/data/buff/buff_datas/";

// The id also serves as the display name. The texts are pasted into the JSON unescaped, so neither
// argument may contain a quote or a backslash.
String recipe(const char* id, const char* output) {
    return String(R"({"record_type": "CraftingRecipe", "id": ")") + id + R"(", "craft_type": 0, "display_name": ")" +
           id + R"(", "crafting_output": ")" + output + "\"}";
}

// Fixture for a loaded world with a hidden panel beside it. Tests work mostly through shell,
// calling tabs and pressing buttons directly, so the panel need not be visible.
class MoxiTest : public ItemWorld {
protected:
    MoxiTest() : ItemWorld("moxi") {}

    // The order matters: content files are written before the world starts and reads them, and the
    // user directory is redirected before load_game, so that saves land in the temporary directory
    // and not in the real one.
    void SetUp() override {
        // With Q1 below this makes 121 items, which fill two pages of 50 and leave 21 for a third.
        for (int i = 1; i <= 120; ++i) root.item("resource/items_data/items/WP" + std::to_string(i), "WP" + std::to_string(i));
        root.item("resource/items_data/items/Q1", "Q1");
        for (const char* id : {"SP1", "SP2", "R3"})
            root.write(String("resource/items_data/recipes/food/") + id + ".json", recipe(id, "WP1"));
        // Made for the stacking tests: a limit of 3 stacks, 60 seconds added by a further stack
        // (60 + 60 = 120), and a removal that takes one stack instead of the whole buff.
        root.write(String(BUFF_DIR) + "STACK.json",
                   R"({"record_type": "BuffData", "id": "STACK", "buff_name": "叠加", "duration": 60.0, "max_stack": 3,
                       "buff_update_time": 0, "buff_remove_stack_update": 1, "tags": ["crafting"],
                       "on_create": {"record_type": "CraftingModule", "speed_improvement_rate": 0.1}})");
        // It sets no duration, stack limit or tags, and its module has no parameters, so the
        // detail dialog has to cope with the absent values.
        root.write(String(BUFF_DIR) + "FOREVER.json",
                   R"({"record_type": "BuffData", "id": "FOREVER", "buff_name": "永恒", "is_forever": true,
                       "on_tick": {"record_type": "BaseBuffModule"}})");
        // Its module holds a list, a text and a dictionary, the property kinds that the
        // configuration dialog treats differently. At 90 seconds it also starts well above the
        // expiry warning.
        root.write(String(BUFF_DIR) + "EVENT.json",
                   R"({"record_type": "BuffData", "id": "EVENT", "buff_name": "事件", "duration": 90.0, "tick_time": 5.0,
                       "on_create": {"record_type": "EventEffectModule", "event_filter": ["job", "course"],
                                     "name_filter": "x", "extra_rewards": {"gold": 5}}})");
        // Two modules in different slots let the reload test compare a slot whose edits survive
        // with one whose edits do not.
        root.write(String(BUFF_DIR) + "FISH.json",
                   R"({"record_type": "BuffData", "id": "FISH", "buff_name": "钓鱼", "duration": 45.0,
                       "on_create": {"record_type": "CraftingModule", "speed_improvement_rate": 0.1},
                       "on_fishing_bite_check": {"record_type": "FishingModule", "bite_chance_increase": 0.1}})");
        // The process id keeps test processes running at the same time out of each other's saves.
        user_dir = std::filesystem::temp_directory_path() / ("lifesim_moxi_" + std::to_string(::getpid()));
        std::filesystem::remove_all(user_dir);
        std::filesystem::create_directories(user_dir);
        saved_user_dir = Paths::user_dir();
        Paths::set_user_dir(user_dir.string());
        start_world();
        SavingManager::get()->load_game();  // the world's slot, as its root loads it
        // Loading takes several frames; the limit of 20 keeps a load that never ends from hanging
        // the run.
        for (int i = 0; i < 20 && SavingManager::get()->is_loading(); ++i) step();
        buffs = BuffHandler::get();
        // A fatal failure in SetUp makes the test framework skip the test body, so tests can use
        // these pointers without checking them.
        ASSERT_TRUE(buffs);
        panel = static_cast<MoxiPanel*>(SceneRegistry::instantiate(MoxiPanel::SCENE));
        // The tree root takes the panel as a child, beside the world and not inside it.
        tree->get_root()->add_child(panel);
        panel->hide();
        shell = panel->shell();
        ASSERT_TRUE(shell);
    }
    // The world is taken down first, while the user directory still points at the temporary one;
    // only then is the path restored and the directory deleted. The developer switch and the input
    // map outlive a test and are reset for the next one.
    void TearDown() override {
        ItemWorld::TearDown();
        Paths::set_user_dir(saved_user_dir);
        std::filesystem::remove_all(user_dir);
        DevTools::reset();
        InputMap::get().load_defaults();
    }
    void step(int frames = 1) { tree->step_frames(frames); }
    // Runs the search directly, so tests need not wait for the typing delay.
    void search(const String& text) {
        MoxiPager* pager = shell->items_tab()->pager();
        pager->search_box()->set_text(text);
        pager->run_search();
    }
    std::vector<String> shown_ids() const {
        std::vector<String> ids;
        for (MoxiItemSlot* row : shell->items_tab()->visible_rows()) ids.push_back(row->item_id);
        return ids;
    }
    // The container may not exist yet, in which case the list is empty.
    std::vector<String> toasts() const {
        std::vector<String> out;
        if (Control* c = ToastManager::get()->get_container())
            for (Node* n : c->find_children_of_class("Label")) out.push_back(static_cast<Label*>(n)->get_text());
        return out;
    }
    bool toasted(const String& text) const {
        for (const String& t : toasts())
            if (t == text) return true;
        return false;
    }
    // One number per slot in slot order, not a total, so tests can see which slot a deletion took
    // from. Slots with a quality are included.
    std::vector<int64_t> quantities(const String& id) const {
        std::vector<int64_t> out;
        for (const Ref<ItemSlot>& s : items->get_all_item_slots())
            if (s->item_id == id) out.push_back(s->quantity);
        return out;
    }
    MoxiInventoryTab* open_inventory() {
        shell->tabs()->set_current_tab(MoxiShell::INVENTORY);
        return shell->inventory_tab();
    }
    // Looks the row up anew at each call and returns null if the id is not shown. Tests call it
    // again after a refresh instead of keeping an old pointer.
    MoxiItemSlot* inventory_row(const String& id) {
        for (MoxiItemSlot* row : shell->inventory_tab()->visible_rows())
            if (row->item_id == id) return row;
        return nullptr;
    }
    // Returns the database's shared record, not a copy, so comparing pointers tells whether a buff
    // uses the record itself.
    Ref<BuffData> record(const String& id) { return buffs->get_buff_db()->get_buff(id); }
    MoxiBuffTab* buff_tab() const { return shell->buff_tab(); }

    // TearDown needs both paths: this one to delete, the saved one to restore.
    std::filesystem::path user_dir;
    String saved_user_dir;
    BuffHandler* buffs = nullptr;
    MoxiPanel* panel = nullptr;
    MoxiShell* shell = nullptr;
};

// --- switch ------------------------------------------------------------------------------------

int panels_under(Node* root) {
    int n = 0;
    // Only direct children count, and the comparison adds 0 or 1 for each.
    for (Node* child : root->get_children()) n += child->get_scene_file_path() == MoxiPanel::SCENE;
    return n;
}

TEST_F(MoxiTest, TheSwitchDecidesPanelAndActionAndLaterStartsReuseThePanel) {
    // The fixture's own panel would otherwise be counted below.
    panel->free();
    // Off has to come first: a panel made while the switch is on outlives its world and would
    // still be found in a later pass with it off.
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        DevTools::set_enabled(on);
        // Starting from the defaults keeps an action registered earlier from deciding the result.
        InputMap::get().load_defaults();
        DevTools::register_actions();
        EXPECT_EQ(InputMap::get().has_action(DevTools::MOXI_ACTION), on);
        // The second start is the real check: a start that did not look for an existing panel
        // would leave two under the root.
        for (int start = 0; start < 2; ++start) {
            auto* w = world->create_child<WorldNode>("WorldRoot");
            step(2);
            // Only the world goes. The panel hangs under the tree root, so it remains to be
            // counted and to be reused by the next start.
            w->free();
        }
        EXPECT_EQ(panels_under(tree->get_root()), on ? 1 : 0);
    }
    ASSERT_EQ(InputMap::get().get_bindings(DevTools::MOXI_ACTION).size(), 1u);
    EXPECT_EQ(InputMap::get().get_bindings(DevTools::MOXI_ACTION)[0], InputMap::key(SDLK_F1));

    // The action shows the panel over the world, hidden or shown, and hides it again.
    MoxiPanel* added = nullptr;
    for (Node* child : tree->get_root()->get_children())
        if (auto* p = dynamic_cast<MoxiPanel*>(child)) added = p;
    ASSERT_TRUE(added);
    EXPECT_FALSE(added->is_visible());
    // Each pass sends a full press and release, so the second press is a new one and not a held
    // key: the first shows the panel, the second hides it.
    for (bool shown : {true, false}) {
        InputRouter::dispatch(InputEvent::key(SDLK_F1, true));
        InputRouter::dispatch(InputEvent::key(SDLK_F1, false));
        EXPECT_EQ(added->is_visible(), shown);
    }
}

// --- items -------------------------------------------------------------------------------------

TEST_F(MoxiTest, ItemsArePagedFiftyAtATimeOverReusedRows) {
    MoxiItemsTab* tab = shell->items_tab();
    MoxiPager* pager = tab->pager();
    ASSERT_TRUE(shell->is_loaded(MoxiShell::ITEMS));  // built at creation, hidden
    EXPECT_EQ(pager->total_pages(), 3);               // 121 items
    EXPECT_EQ(pager->page_label()->get_text(), "1 / 3");
    EXPECT_TRUE(pager->previous_button()->is_disabled());
    EXPECT_EQ(tab->visible_rows().size(), 50u);
    pager->next_button()->press();
    pager->next_button()->press();
    EXPECT_EQ(pager->page_label()->get_text(), "3 / 3");
    EXPECT_EQ(tab->visible_rows().size(), 21u);
    EXPECT_TRUE(pager->next_button()->is_disabled());
    pager->next_button()->press();  // ignored at the end
    // The page index starts at 0 while the label starts at 1, so index 2 is the page shown as "3 /
    // 3".
    EXPECT_EQ(pager->current_page(), 2);
    pager->previous_button()->press();
    EXPECT_EQ(tab->rows().size(), 50u);  // no row made after the first page
    // Rows hidden on the short last page must still be in the group once they are used again.
    for (MoxiItemSlot* row : tab->rows()) EXPECT_TRUE(row->is_in_group(MoxiItemsTab::ADD_GROUP));
}

TEST_F(MoxiTest, SearchMatchesTheWholeIdInAnyCaseAndClearingReturnsToPageOne) {
    MoxiPager* pager = shell->items_tab()->pager();
    // Leaves page one first, so that the return to it after clearing proves something.
    pager->next_page();
    struct Case {
        const char* text;
        std::vector<String> shown;
    };
    // Surrounding spaces and case are ignored, but the id must match whole: "wp12" finds WP12 and
    // not WP120, and "WP" finds nothing although 120 ids begin with it.
    for (const Case& c : {Case{"  wp1 ", {"WP1"}}, Case{"WP1", {"WP1"}}, Case{"wp12", {"WP12"}}, Case{"WP", {}},
                          Case{"苹果", {}}}) {
        SCOPED_TRACE(c.text);
        search(c.text);
        EXPECT_EQ(shown_ids(), c.shown);
        // This holds for an empty result as well: the label never reads "1 / 0".
        EXPECT_EQ(pager->page_label()->get_text(), "1 / 1");
        EXPECT_TRUE(pager->previous_button()->is_disabled());
        EXPECT_TRUE(pager->next_button()->is_disabled());
    }
    // Spaces alone count as no text and end the search.
    search("  ");
    EXPECT_EQ(pager->page_label()->get_text(), "1 / 3");
    EXPECT_EQ(shown_ids().size(), 50u);

    // Every add button of the full list works again, each adding its own item once.
    for (MoxiItemSlot* row : shell->items_tab()->visible_rows()) row->action_button()->press();
    // A reused row whose button had been connected a second time would give 2 here.
    for (const String& id : shown_ids()) EXPECT_EQ(items->get_item_count(id), 1) << id;
    EXPECT_TRUE(toasted("已添加物品: WP1"));
}

// Typing starts a delay before the search runs. An inventory change in that time must use the text
// now in the box, not the last text searched for.
TEST_F(MoxiTest, AnInventoryChangeRerunsAPendingSearchAtOnce) {
    MoxiPager* pager = shell->items_tab()->pager();
    search("wp7");
    pager->search_box()->set_text("wp8");
    // The signal is sent by hand to stand for typing, which starts the delay; the rows still show
    // the earlier result.
    pager->search_box()->emit_signal("text_changed", Array{"wp8"});  // the delay is still running
    EXPECT_EQ(shown_ids(), std::vector<String>{"WP7"});
    // Q1 is in neither search, so the switch from WP7 to WP8 comes from the refresh and not from
    // the item added.
    ASSERT_TRUE(items->add_item("Q1", 1));
    EXPECT_EQ(shown_ids(), std::vector<String>{"WP8"});
    // Out of search mode the current page is shown again.
    search("");
    pager->next_page();
    ASSERT_TRUE(items->add_item("Q1", 1));
    // Had the refresh gone through an empty search, it would have returned to page one.
    EXPECT_EQ(pager->page_label()->get_text(), "2 / 3");
}

TEST_F(MoxiTest, ACountBelowOneOrWithoutANumberOrAnUnknownIdAddsNothing) {
    MoxiItemSlot* row = shell->items_tab()->visible_rows()[0];
    // These cover text without a number, zero, a negative count and an empty field; none falls
    // back to adding one item.
    for (const char* typed : {"abc", "0", "-3", ""}) {
        SCOPED_TRACE(typed);
        row->count_field()->set_text(typed);
        row->action_button()->press();
        EXPECT_TRUE(items->get_all_item_slots().empty());
    }
    EXPECT_TRUE(root.logged("添加物品失败: " + row->item_id));
    // Called on the shell directly, because no row exists for an unknown id.
    shell->_add_item_to_inventory("NOPE", 1);
    EXPECT_TRUE(items->get_all_item_slots().empty());
    // Spaces around a valid number are accepted.
    row->count_field()->set_text(" 5 ");
    row->action_button()->press();
    EXPECT_EQ(items->get_item_count(row->item_id), 5);
}

// --- inventory ---------------------------------------------------------------------------------

TEST_F(MoxiTest, TotalsPerIdAndDeletionsFromTheNewestPlainSlot) {
    // Three slots of one id give a single row with 2 + 3 + 4 = 9, and the header counts that as 1,
    // since it counts ids and not slots.
    for (int64_t n : {2, 3, 4}) items->add_item_slot(Ref<ItemSlot>::make("WP1", n));
    MoxiInventoryTab* tab = open_inventory();
    MoxiItemSlot* row = inventory_row("WP1");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->detail_label()->get_text(), "ID: WP1 | 总数量: 9");
    EXPECT_EQ(tab->header_title()->get_text(), "📦 当前库存统计——总物品槽位: 1");
    // Five are taken from the back: the slot of 4 is emptied, then 1 comes off the slot of 3,
    // leaving 2 and 2.
    row->count_field()->set_text("5");
    row->action_button()->press();
    EXPECT_EQ(quantities("WP1"), (std::vector<int64_t>{2, 2}));
    EXPECT_TRUE(toasted("已删除物品: WP1 x5"));
    step(2);  // saved and refreshed a frame later
    // The save is queued, so it must be flushed before the file can be looked for.
    SavingManager::get()->flush_pending_writes();
    EXPECT_TRUE(std::filesystem::exists(SavingManager::slot_file_path(SavingManager::get()->save_slot)));
    EXPECT_EQ(inventory_row("WP1")->detail_label()->get_text(), "ID: WP1 | 总数量: 4");
}

TEST_F(MoxiTest, FailedDeletionsChangeNothing) {
    items->add_item_slot(Ref<ItemSlot>::make("WP2", 2));
    // The extra data makes this slot differ from the plain one, although both have the same id.
    items->add_item_slot(Ref<ItemSlot>::make("WP2", 1, -1, Dictionary{{"quality", int64_t(1)}}));
    open_inventory();
    struct Case {
        const char* typed;
    };
    // Three are held in all, but only the 2 in the plain slot can be deleted, so a count of 3
    // fails as a whole and takes nothing.
    for (const char* typed : {"3", "0", "x"}) {  // the quality slot does not count
        SCOPED_TRACE(typed);
        MoxiItemSlot* row = inventory_row("WP2");
        row->count_field()->set_text(typed);
        row->action_button()->press();
        EXPECT_EQ(quantities("WP2"), (std::vector<int64_t>{2, 1}));
    }
    EXPECT_TRUE(toasted("删除失败: WP2"));
    step(2);
    // The user directory started out empty, so a slot file here would have to come from one of the
    // failed deletions.
    EXPECT_FALSE(std::filesystem::exists(SavingManager::slot_file_path(SavingManager::get()->save_slot)));
}

TEST_F(MoxiTest, TheLastIdGoneShowsTheEmptyNotice) {
    items->add_item_slot(Ref<ItemSlot>::make("WP3", 1));
    items->add_item_slot(Ref<ItemSlot>::make("Q1", 1));
    MoxiInventoryTab* tab = open_inventory();
    EXPECT_EQ(tab->total_items(), 2);
    // The count is left as the row starts with it, which is enough to take the single item.
    inventory_row("Q1")->action_button()->press();
    step(2);
    EXPECT_EQ(tab->header_title()->get_text(), "📦 当前库存统计——总物品槽位: 1");
    inventory_row("WP3")->action_button()->press();
    step(2);
    EXPECT_TRUE(tab->visible_rows().empty());
    EXPECT_TRUE(tab->notice()->is_visible());
    EXPECT_EQ(tab->notice()->get_text(), "当前库存为空");
    // Visibility is asked through the tree, so the check also holds when a parent of the title is
    // what was hidden.
    EXPECT_FALSE(tab->header_title()->is_visible_in_tree());
}

TEST_F(MoxiTest, AnIdWithoutRecordIsListedInvalidAndCleanedUp) {
    // No item file defines GONE. Its two slots are summed to 3 like those of a valid id.
    items->add_item_slot(Ref<ItemSlot>::make("GONE", 2));
    items->add_item_slot(Ref<ItemSlot>::make("GONE", 1));
    items->add_item_slot(Ref<ItemSlot>::make("Q1", 1));
    MoxiInventoryTab* tab = open_inventory();
    MoxiItemSlot* row = inventory_row("GONE");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->name_label()->get_text(), "[无效物品]");
    EXPECT_EQ(row->detail_label()->get_text(), "ID: GONE | 数量: 3");
    EXPECT_EQ(row->action_button()->get_text(), "清理");
    // Invalid entries are counted by id: two slots of GONE make 1, and with Q1 the statistics line
    // reads 2 in total.
    EXPECT_EQ(tab->invalid_items(), 1);
    EXPECT_EQ(tab->stats_line()->get_text(), "总物品槽位: 2 | 有效物品: 1 ✓ | 无效数据: 1 ⚠");
    // Cleaning up ignores any count and removes both slots of the id at once.
    row->action_button()->press();
    EXPECT_TRUE(quantities("GONE").empty());
    EXPECT_EQ(quantities("Q1"), std::vector<int64_t>{1});
    EXPECT_TRUE(toasted("已清理: GONE"));
    step(2);
    EXPECT_EQ(tab->invalid_items(), 0);
    EXPECT_EQ(inventory_row("Q1")->detail_label()->get_text(), "ID: Q1 | 总数量: 1");
}

// --- recipes -----------------------------------------------------------------------------------

TEST_F(MoxiTest, UnlockingSavesAndARemovalComesBackAfterAReload) {
    CraftingManager* crafting = CraftingManager::get();
    ASSERT_TRUE(crafting->unlocked_recipes.has("SP1"));
    shell->tabs()->set_current_tab(MoxiShell::RECIPES);
    // Finds a recipe's row by id at the time of the call, so the checks read its state after each
    // press.
    auto row = [&](const String& id) -> MoxiItemSlot* {
        for (MoxiItemSlot* r : shell->recipes_tab()->rows())
            if (r->item_id == id) return r;
        return nullptr;
    };
    ASSERT_TRUE(row("R3"));
    EXPECT_EQ(row("R3")->action_button()->get_text(), "解锁");
    // The second button deletes a recipe and is shown only while there is something to delete.
    EXPECT_FALSE(row("R3")->second_button()->is_visible());
    row("R3")->action_button()->press();
    SavingManager::get()->flush_pending_writes();
    // Taken after the flush, so the write caused by unlocking is already in it and only a later
    // write could change it.
    const auto saved_at = std::filesystem::last_write_time(SavingManager::slot_file_path("1"));
    EXPECT_TRUE(toasted("已解锁配方: R3"));
    EXPECT_EQ(row("R3")->action_button()->get_text(), "已解锁");
    EXPECT_TRUE(row("R3")->action_button()->is_disabled());
    EXPECT_EQ(row("R3")->status_label()->get_text(), "[已解锁]");

    row("SP1")->second_button()->press();  // the starting recipe can go too
    EXPECT_FALSE(crafting->unlocked_recipes.has("SP1"));
    EXPECT_TRUE(toasted("已删除配方: SP1"));
    EXPECT_EQ(row("SP1")->action_button()->get_text(), "解锁");
    EXPECT_FALSE(row("SP1")->second_button()->is_visible());
    // The button is hidden by now, so the tab is called directly: removing a locked recipe only
    // reports that it was not unlocked.
    shell->recipes_tab()->remove("SP1");
    EXPECT_TRUE(toasted("配方 SP1 未被解锁"));
    step(2);
    SavingManager::get()->flush_pending_writes();
    // Even with two frames and a flush, the file has not been written again since R3 was unlocked.
    EXPECT_EQ(std::filesystem::last_write_time(SavingManager::slot_file_path("1")), saved_at);

    // The file dates from before SP1 was removed and after R3 was unlocked, so both are unlocked
    // again.
    SavingManager::get()->load_game();
    for (int i = 0; i < 20 && SavingManager::get()->is_loading(); ++i) step();
    EXPECT_TRUE(crafting->unlocked_recipes.has("SP1"));
    EXPECT_TRUE(crafting->unlocked_recipes.has("R3"));
}

// --- buffs -------------------------------------------------------------------------------------

TEST_F(MoxiTest, ApplyingStacksAndRemovingFollowTheHandlersRules) {
    MoxiBuffTab* tab = buff_tab();
    EXPECT_TRUE(tab->is_notice_shown());
    tab->apply_buff_to_player(record("STACK"));
    MoxiActiveBuffSlot* row = tab->active_row("STACK");
    ASSERT_TRUE(row);
    EXPECT_FALSE(tab->is_notice_shown());
    // A single stack shows no number; the label appears from the second on.
    EXPECT_FALSE(row->stack_label()->is_visible());
    // Exactly 60 is still written in seconds, while 120 below becomes 2.0 minutes.
    EXPECT_EQ(row->duration_label()->get_text(), "⏱ 60秒");
    tab->apply_buff_to_player(record("STACK"));
    EXPECT_EQ(row->stack_label()->get_text(), "x2");
    EXPECT_TRUE(row->stack_label()->is_visible());
    EXPECT_NEAR(row->buff_info->duration_timer, 120.0, 0.5);  // Add
    EXPECT_EQ(row->duration_label()->get_text(), "⏱ 2.0分");
    tab->apply_buff_to_player(record("STACK"));
    // Lowering the timer to 10 separates the two possible outcomes: a restart gives 60, adding
    // would give 70.
    row->buff_info->duration_timer = 10;
    tab->apply_buff_to_player(record("STACK"));  // at its limit: timers restart, stack stays
    EXPECT_EQ(row->buff_info->cur_stack, 3);
    EXPECT_NEAR(row->buff_info->duration_timer, 60.0, 0.5);

    row->remove_button()->press();  // Reduce: one stack, a full duration again
    EXPECT_EQ(row->stack_label()->get_text(), "x2");
    EXPECT_NEAR(row->buff_info->duration_timer, 60.0, 0.5);
    // Two more presses take the stack from 2 to 1 and then to nothing, which removes the row and
    // brings the notice back.
    row->remove_button()->press();
    row->remove_button()->press();
    EXPECT_EQ(tab->active_row("STACK"), nullptr);
    EXPECT_TRUE(tab->is_notice_shown());
}

TEST_F(MoxiTest, TimeLabelsTurnRedAndBlinkInTheLastHalfMinute) {
    MoxiBuffTab* tab = buff_tab();
    tab->apply_buff_to_player(record("EVENT"));
    MoxiActiveBuffSlot* row = tab->active_row("EVENT");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->duration_label()->get_text(), "⏱ 1.5分");
    // The timer is set directly instead of waiting, and a step of 0.0 refreshes the label without
    // moving the blink on.
    row->buff_info->duration_timer = 45;
    row->update_duration(0.0);
    EXPECT_EQ(row->duration_label()->get_text(), "⏱ 45秒");
    EXPECT_FALSE(row->is_expiring());

    tab->apply_buff_to_player(record("STACK"));
    MoxiActiveBuffSlot* stack = tab->active_row("STACK");
    // Thirty seconds already counts as expiring, while 45 above did not.
    stack->buff_info->duration_timer = 30;
    std::vector<Color> borders;
    for (int i = 0; i < 3; ++i) {
        // Half a second per call is enough to change the border colour every time, giving red,
        // orange, red.
        stack->update_duration(0.5);
        borders.push_back(stack->border_colour());
    }
    EXPECT_TRUE(stack->is_expiring());
    EXPECT_EQ(stack->duration_label()->get_theme_color("font_color"), Color(1.0, 0.3, 0.3, 1.0));
    EXPECT_EQ(borders, (std::vector<Color>{MoxiActiveBuffSlot::BLINK_RED, MoxiActiveBuffSlot::BLINK_ORANGE,
                                           MoxiActiveBuffSlot::BLINK_RED}));
    tab->apply_buff_to_player(record("STACK"));  // a new stack lifts it to 90 s
    EXPECT_FALSE(stack->is_expiring());
    // The blink colour must not stay behind once the time is long enough again.
    EXPECT_EQ(stack->border_colour(), MoxiActiveBuffSlot::BORDER_GREY);
}

// The dialog edits a duplicate of the record. Whether the edits reach the player depends on the
// handler: a new buff takes the copy, an active one only gains a stack.
TEST_F(MoxiTest, ConfiguringAppliesAnEditedCopyAndLeavesTheRecord) {
    MoxiBuffTab* tab = buff_tab();
    MoxiBuffConfigDialog* dialog = tab->config_dialog();
    tab->configure(record("STACK"));
    // Editors are found by the module's slot and the property's name. The cast gives null for
    // another kind of control, so the assertion checks the type as well.
    auto* rate = dynamic_cast<SpinBox*>(dialog->editor("on_create", "speed_improvement_rate"));
    ASSERT_TRUE(rate);
    rate->set_value(5000000.0);  // past the box's bounds
    dialog->confirm();
    Ref<BuffInfo> active = buffs->find_buff("STACK");
    ASSERT_TRUE(active.is_valid());
    // Different pointers show that the active buff holds the copy, and the record's 0.1 below
    // shows that the edit did not leak into it.
    EXPECT_NE(active->buff_data, record("STACK"));
    EXPECT_DOUBLE_EQ(active->buff_data->on_create.cast<CraftingModule>()->speed_improvement_rate, 5000000.0);
    EXPECT_DOUBLE_EQ(record("STACK")->on_create.cast<CraftingModule>()->speed_improvement_rate, 0.1);

    // Active below its limit: only a stack more, the edits take no effect.
    tab->configure(record("STACK"));
    // Opening the dialog again starts from the record, so it shows 0.1 and not the 5000000 of the
    // active buff.
    EXPECT_DOUBLE_EQ(dynamic_cast<SpinBox*>(dialog->editor("on_create", "speed_improvement_rate"))->get_value(), 0.1);
    dynamic_cast<SpinBox*>(dialog->editor("on_create", "speed_improvement_rate"))->set_value(0.7);
    dialog->confirm();
    EXPECT_EQ(active->cur_stack, 2);
    EXPECT_DOUBLE_EQ(active->buff_data->on_create.cast<CraftingModule>()->speed_improvement_rate, 5000000.0);

    // Unedited: a copy equal to the record.
    tab->configure(record("FISH"));
    // Confirming without edits still makes a copy, and both of its module slots must come across,
    // the fishing one included.
    dialog->confirm();
    Ref<BuffInfo> fish = buffs->find_buff("FISH");
    ASSERT_TRUE(fish.is_valid());
    EXPECT_NE(fish->buff_data, record("FISH"));
    EXPECT_EQ(fish->buff_data->buff_name, "钓鱼");
    EXPECT_DOUBLE_EQ(fish->buff_data->on_fishing_bite_check.cast<FishingModule>()->bite_chance_increase, 0.1);
}

TEST_F(MoxiTest, ListTextAndDictionaryPropertiesInTheConfigurationDialog) {
    MoxiBuffConfigDialog* dialog = buff_tab()->config_dialog();
    // The dialog is filled directly, without the tab, and the tests read its own edited copy
    // through buff_data().
    dialog->setup_buff(record("EVENT"));
    auto* filter = dynamic_cast<LineEdit*>(dialog->editor("on_create", "event_filter"));
    auto* name = dynamic_cast<LineEdit*>(dialog->editor("on_create", "name_filter"));
    // A dictionary has no editor; a label naming the type stands in its place.
    auto* rewards = dynamic_cast<Label*>(dialog->editor("on_create", "extra_rewards"));
    ASSERT_TRUE(filter && name && rewards);
    EXPECT_EQ(filter->get_text(), R"(["job","course"])");
    EXPECT_EQ(filter->get_placeholder(), "JSON格式数组");
    EXPECT_EQ(rewards->get_text(), "不支持的类型: Dictionary");
    // The text is parsed as JSON after the spaces are dropped, so the result is a list of three
    // entries and not one string.
    filter->set_text(R"( ["job","course","travel"] )");
    name->set_text("  abc  ");
    dialog->confirm();
    auto module = dialog->buff_data()->on_create.cast<EventEffectModule>();
    EXPECT_EQ(module->event_filter, (Array{"job", "course", "travel"}));
    EXPECT_EQ(module->name_filter, "abc");
    // A property that cannot be edited passes through confirm unchanged.
    EXPECT_EQ(module->extra_rewards, (Dictionary{{"gold", int64_t(5)}}));

    // A value the property cannot hold keeps the property; the others still take theirs.
    dialog->setup_buff(record("EVENT"));
    // The word job alone is not a JSON list, so the list property keeps its two entries.
    dynamic_cast<LineEdit*>(dialog->editor("on_create", "event_filter"))->set_text("job");
    // This text parses as a list, which a text property cannot hold, so "x" stays.
    dynamic_cast<LineEdit*>(dialog->editor("on_create", "name_filter"))->set_text("[1, 2]");
    dynamic_cast<SpinBox*>(dialog->editor("on_create", "reward_chance"))->set_value(0.5);
    dialog->confirm();
    module = dialog->buff_data()->on_create.cast<EventEffectModule>();
    EXPECT_EQ(module->event_filter, (Array{"job", "course"}));
    EXPECT_EQ(module->name_filter, "x");
    EXPECT_DOUBLE_EQ(module->reward_chance, 0.5);
    EXPECT_EQ(record("EVENT")->on_create.cast<EventEffectModule>()->event_filter, (Array{"job", "course"}));
}

TEST_F(MoxiTest, TheDetailDialogOfAForeverBuffAndTheIdAmongItsTags) {
    MoxiBuffTab* tab = buff_tab();
    // The buff pager follows the same search rule as the items: lower case finds the id FOREVER.
    tab->pager()->search_box()->set_text("forever");
    tab->pager()->run_search();
    ASSERT_EQ(tab->visible_buff_rows().size(), 1u);
    EXPECT_EQ(tab->visible_buff_rows()[0]->duration_label()->get_text(), "⏱ 永久");
    // The file lists no tags, so the id was added after loading, and to the record itself rather
    // than to a copy.
    EXPECT_TRUE(record("FOREVER")->tags.has("FOREVER"));  // the shared record
    tab->apply_buff_to_player(record("FOREVER"));
    MoxiActiveBuffSlot* row = tab->active_row("FOREVER");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->duration_label()->get_text(), "∞ 永久");
    row->detail_button()->press();
    MoxiBuffDetailDialog* detail = tab->detail_dialog();
    EXPECT_TRUE(detail->is_visible());
    EXPECT_EQ(detail->row_value("持续时间"), "永久");
    // An empty text is expected for rows that do not apply: a buff without end has no remaining
    // time, and this one has no interval.
    EXPECT_EQ(detail->row_value("剩余时间"), "");
    EXPECT_EQ(detail->row_value("触发间隔"), "");
    EXPECT_EQ(detail->row_value("标签"), "FOREVER");
    // One stack is active, and the limit reads 0 because the record sets none.
    EXPECT_EQ(detail->row_value("当前层数"), "1 / 0");
    const std::vector<String> texts = detail->texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "【周期触发】 - BaseBuffModule"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "  (无配置参数)"), texts.end());

    tab->apply_buff_to_player(record("EVENT"));
    // The same dialog is filled again for another buff, so values of the earlier one must not
    // remain.
    detail->setup_buff(buffs->find_buff("EVENT"));
    EXPECT_EQ(detail->row_value("触发间隔"), "5.0 秒");
    EXPECT_EQ(detail->row_value("总持续时间"), "90.0 秒");
    EXPECT_EQ(detail->row_value("  • event_filter"), R"(["job","course"])");
    // Values are shown as JSON here, so text appears in quotes, unlike in the configuration
    // dialog's field.
    EXPECT_EQ(detail->row_value("  • name_filter"), "\"x\"");
}

TEST_F(MoxiTest, FishingBiteEditsAreLostOnReloadAndOtherSlotsKeepTheirs) {
    MoxiBuffTab* tab = buff_tab();
    MoxiBuffConfigDialog* dialog = tab->config_dialog();
    tab->configure(record("FISH"));
    // Both modules are edited in one confirmation, so any difference after the reload comes from
    // saving and loading.
    dynamic_cast<SpinBox*>(dialog->editor("on_fishing_bite_check", "bite_chance_increase"))->set_value(0.9);
    dynamic_cast<SpinBox*>(dialog->editor("on_create", "speed_improvement_rate"))->set_value(0.6);
    dialog->confirm();
    const Dictionary saved = buffs->get_save_data();
    // Clearing first ensures that the buff found afterwards was rebuilt from the saved data.
    buffs->clear_all_buffs();
    buffs->load_save_data(saved);
    Ref<BuffInfo> fish = buffs->find_buff("FISH");
    ASSERT_TRUE(fish.is_valid());
    // The bite module is back at the record's 0.1 instead of 0.9, while the module in on_create
    // keeps its edited 0.6.
    EXPECT_DOUBLE_EQ(fish->buff_data->on_fishing_bite_check.cast<FishingModule>()->bite_chance_increase, 0.1);
    EXPECT_DOUBLE_EQ(fish->buff_data->on_create.cast<CraftingModule>()->speed_improvement_rate, 0.6);
    // The reload made a new BuffInfo, and the row must point at that one and not at the cleared
    // one.
    EXPECT_EQ(tab->active_row("FISH")->buff_info, fish);  // the active list followed
}

}  // namespace
