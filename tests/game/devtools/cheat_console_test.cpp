/*
 * Types cheat commands into a CheatConsole and checks what each one does to the game. CheatWorld
 * extends the interface test world with the events, NPCs, job, house item, timers and diary that
 * the commands reach for. One long table runs command after command on a single world, checking
 * the effect and the one toast each must show. Further tests cover exact matching, opening and
 * submitting by key, and the developer parts of the main interface. The last one runs the commands
 * where their targets do not exist.
 */
#include <functional>
#include <gtest/gtest.h>

#include "engine/core/translation.h"
#include "engine/input/input_map.h"
#include "engine/input/input_router.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/line_edit.h"
#include "game/careers/travel/waybill_panel.h"
#include "game/characters/character_status.h"
#include "game/characters/current_job.h"
#include "game/characters/diary_manager.h"
#include "game/characters/diary_note.h"
#include "game/characters/npc_progress.h"
#include "game/devtools/cheat_console.h"
#include "game/devtools/dev_tools.h"
#include "game/interface/hud/watch_tv_button.h"
#include "game/interface/main_ui/main_ui.h"
#include "game/simulation/event_data.h"
#include "game/simulation/menu/language_button.h"
#include "game/simulation/services/config_utils.h"
#include "game/simulation/services/toast_manager.h"
#include "game/simulation/simulation_autoloads.h"
#include "game/simulation/timers/update_time_data.h"

#include "tests/game/interface/interface_world.h"

namespace {

// Each path is both the stem of the record written in SetUp and the key of that NPC's ledger
// entry, so the two uses must stay the same text.
constexpr const char* LOVER = "resource/npc_data/npcd1";
constexpr const char* FRIEND = "resource/npc_data/npcd9";

// Start values are chosen so that a command's result cannot be there already: timers stand at 5
// and relationships at 10.
class CheatWorld : public InterfaceWorld {
protected:
    void SetUp() override {
        // These are the events the commands queue by number, for example 11 for "yiwai" and 94 for
        // "zhaopian". The records are written before InterfaceWorld::SetUp, so they exist by the
        // time anything there loads content.
        for (int id : {11, 73, 94, 96, 123}) event_record(id);
        for (const char* npc : {LOVER, FRIEND})
            root.write(String(npc) + ".json", R"({"record_type": "NPCData", "npc_name": "N", "npc_gift_rthres": 1000})");
        root.write("resource/job/cheat_job.json", R"({"record_type": "JobData", "jid": "1", "job_context": {"a": 1}})");
        root.item("resource/items_data/houses/HOUSE1", "HOUSE1",
                  R"("category_id": "房型", "sub_category_id": "出租房", "properties": {"record_type": "ItemProperties"})");
        InterfaceWorld::SetUp();
        toasts = ToastManager::get();
        ASSERT_NE(toasts, nullptr);
        console = new CheatConsole();
        world->add_child(console);
        diary = new DiaryManager();
        world->add_child(diary);
        gs->diary_manager = diary;
        // One timer for each command that cuts a wait short. Such a command must bring its timer
        // from 5 down to 0.1.
        for (const char* name : {"npc_invite_time1", "lucky_scratch_card_update_time", "inspire_update_time",
                                 "walkpet_cooldown_time1", "workout_cooldown_time1", "run_company_update_time"}) {
            auto* timer = new UpdateTimeData();
            timer->set_name(name);
            timer->update_time = 24;
            logic->add_child(timer);
            // The timer goes into the dictionary as a plain Object pointer besides being a child
            // of logic, so it can be found by name.
            logic->update_time_dict[name] = Variant(static_cast<Object*>(timer));
            timer->set_current_time(5);
        }
        // Both ledgers begin below their caps and with no lover, so "1renmi" and "woainpc9" have
        // something to change.
        for (const char* npc : {LOVER, FRIEND})
            player->npc_progress()->npc_progress()[npc] =
                Dictionary{{"relationship", 10}, {"gift_time", 0}, {"is_lover", 0}};
        player->current_job()->set_current_job_res("resource/job/cheat_job");
    }

    // Adds the toasts on screen to those still waiting, so a toast counts even when earlier ones
    // hold it back.
    int64_t toast_count() const { return toasts->get_active_count() + toasts->get_pending_count(); }
    // The name must be one of the timers registered in SetUp, since the result of the lookup is
    // used unchecked.
    double timer(const char* name) const { return logic->get_timer(name)->get_current_time(); }
    // An NPC without an entry reads as an empty dictionary, so the callers' defaults of 0 apply
    // and a cap check fails plainly.
    Dictionary ledger(const char* npc) const {
        return player->npc_progress()->npc_progress().get(npc, Dictionary()).as_dict();
    }
    // Gives the first queued event with this eid, or a null reference that callers test with
    // is_valid.
    Ref<EventData> queued(const String& eid) const {
        for (const Ref<EventData>& e : logic->event_queue)
            if (e->eid == eid) return e;
        return Ref<EventData>();
    }

    ToastManager* toasts = nullptr;
    CheatConsole* console = nullptr;
    DiaryManager* diary = nullptr;
};

TEST_F(CheatWorld, EachCommandChangesItsTargetAndShowsOneToast) {
    // before prepares the world and after checks it. Both return void because the ASSERT macros
    // need that, and a failed ASSERT leaves only its own lambda: the loop goes on with the next
    // command.
    struct Case {
        const char* command;
        std::function<void()> before;
        std::function<void()> after;
    };
    CharacterStatus* status = player->character_status();
    // Read anew at each call, so one lambda serves the rows that fill the five needs to 100 and
    // drop them to 5.
    auto needs = [status] {
        return std::vector<double>{status->current_emotion(), status->current_health(), status->current_sleep(),
                                   status->current_hunger(), status->current_hygiene()};
    };
    // Carried from a row's before to its after by reference. Several rows share value, so a row
    // that uses it has to set it first.
    double clock = 0;
    int64_t value = 0;
    WatchTvButton* tv = nullptr;
    // Order matters, as all rows share one world. "gan6ci" expects 17 because "woyaotiaocao" left
    // 11, "gaokuaidian" empties a queue the event rows filled, and "wakaru" closes what "yunhuo"
    // opened. Starting 10 below MAX_GOLD shows that "show money" stops at the cap.
    const std::vector<Case> cases = {
        {"show money", [&] { player->set_current_gold(Player::MAX_GOLD - 10); },
         [&] { EXPECT_EQ(player->current_gold(), Player::MAX_GOLD); }},
        {"lose money", [&] { player->set_current_gold(500); }, [&] { EXPECT_EQ(player->current_gold(), 0); }},
        {"full hp", [&] { status->set_current_health(40); }, [&] { EXPECT_EQ(needs(), std::vector<double>(5, 100)); }},
        {"low hp", [] {}, [&] { EXPECT_EQ(needs(), std::vector<double>(5, 5)); }},
        {"jirouren", [&] { player->workout_time = 7; }, [&] { EXPECT_EQ(player->workout_time, 507); }},
        {"wasted", [] {},
         [&] {
             // Health stood at 5 after "low hp", so reaching 0 is this command's doing.
             EXPECT_EQ(status->current_health(), 0);
             EXPECT_EQ(player->current_dying_time, 10000);
         }},
        {"lost memory", [&] { player->has_confession = true; }, [&] { EXPECT_FALSE(player->has_confession); }},
        // The clock jumps alone; an event that fell due runs at the next tick.
        {"king crimson",
         [&] {
             clock = logic->get_last_update_time();
             ASSERT_EQ(logic->add_event_to_list(ResourceLoader::load_as<EventData>("resource/event/event11")), 0);
             // Taken with the new event already in the queue: the size must hold across the jump
             // and fall by one only after advance.
             value = int64_t(logic->event_queue.size());
         },
         [&] {
             EXPECT_DOUBLE_EQ(logic->get_last_update_time(), clock + 240);
             EXPECT_EQ(int64_t(logic->event_queue.size()), value);
             logic->advance(1);
             EXPECT_EQ(int64_t(logic->event_queue.size()), value - 1);
         }},
        {"madeinheaven", [&] { clock = logic->get_last_update_time(); },
         [&] { EXPECT_DOUBLE_EQ(logic->get_last_update_time(), clock + 72000); }},
        {"zhaowowan", [] {}, [&] { EXPECT_DOUBLE_EQ(timer("npc_invite_time1"), 0.1); }},
        {"gamble", [] {}, [&] { EXPECT_DOUBLE_EQ(timer("lucky_scratch_card_update_time"), 0.1); }},
        {"linggangu", [] {}, [&] { EXPECT_DOUBLE_EQ(timer("inspire_update_time"), 0.1); }},
        {"woyaoliugou", [] {}, [&] { EXPECT_DOUBLE_EQ(timer("walkpet_cooldown_time1"), 0.1); }},
        {"woyaojianshen", [] {}, [&] { EXPECT_DOUBLE_EQ(timer("workout_cooldown_time1"), 0.1); }},
        {"ended", [] {}, [&] { EXPECT_DOUBLE_EQ(timer("run_company_update_time"), 0.1); }},
        {"yiwai", [&] { logic->event_queue.clear(); }, [&] { EXPECT_TRUE(queued("11").is_valid()); }},
        {"touzishibai", [] {}, [&] { EXPECT_TRUE(queued("73").is_valid()); }},
        {"jianshenshibai", [] {}, [&] { EXPECT_TRUE(queued("123").is_valid()); }},
        {"renshipengyou", [] {}, [&] { EXPECT_TRUE(queued("96").is_valid()); }},
        {"zhaopian", [] {},
         [&] {
             Ref<EventData> photo = queued("94");
             // Stops here when the event is missing, before its context is read through a null
             // reference.
             ASSERT_TRUE(photo.is_valid());
             EXPECT_EQ(photo->event_context.get("context_photo_unfinished", false), Variant(true));
             EXPECT_EQ(photo->event_context.get("travel", ""), Variant("resource/travel/travel35"));
         }},
        {"gaokuaidian", [] {}, [&] { EXPECT_TRUE(logic->event_queue.empty()); }},
        {"1renmi", [] {},
         [&] {
             EXPECT_EQ(ledger(LOVER).get("is_lover", 0).to_int(), 1);
             EXPECT_EQ(ledger(LOVER).get("relationship", 0).to_int(), NPCProgress::LOVER_CAP);
         }},
        {"woainpc9", [] {}, [&] { EXPECT_EQ(ledger(FRIEND).get("relationship", 0).to_int(), NPCProgress::FRIEND_CAP); }},
        {"woyaoliaotian", [] {}, [&] { EXPECT_EQ(gs->current_chat_npc, LOVER); }},
        {"noted", [&] { diary->note_list.clear(); },
         [&] {
             // The list was emptied beforehand, so the twelve notes all come from this one
             // command.
             ASSERT_EQ(diary->note_list.size(), 12u);
             for (const Ref<DiaryNote>& note : diary->note_list) {
                 EXPECT_EQ(note->pic_content_path, "icon.svg");
                 EXPECT_EQ(note->note_date, DiaryNote::today());
                 EXPECT_TRUE(note->text_content_path.empty());
             }
         }},
        {"woyaotiaocao", [&] { player->current_job()->current_consecutive = 1; },
         [&] { EXPECT_EQ(player->current_job()->current_consecutive, 11); }},
        {"gan6ci", [] {}, [&] { EXPECT_EQ(player->current_job()->current_consecutive, 17); }},
        // The shared record in memory: a fresh read of the job record sees the new perk.
        {"assume crypt", [] {},
         [&] {
             // The comparison covers the whole dictionary: the entry "a" from the written record
             // must be gone, not merely joined by the perk.
             EXPECT_EQ(ResourceLoader::load_as<JobData>("resource/job/cheat_job")->job_context,
                       (Dictionary{{"com_talent_offset", "8V2"}}));
         }},
        {"yunhuo", [&] { value = boxes->get_child_count(); },
         [&] {
             ASSERT_EQ(boxes->get_child_count(), value + 1);
             // The old child count is also the index of the new last child: with 2 boxes before,
             // the panel is child 2.
             auto* waybill = dynamic_cast<WaybillPanel*>(boxes->get_child(int(value)));
             ASSERT_NE(waybill, nullptr);
             EXPECT_TRUE(waybill->is_visible());
         }},
        {"wakaru", [] {},
         [&] {
             // A frame passes before the count, so a removal put off until the end of the frame is
             // included.
             tree->step(1.0 / 60);
             EXPECT_EQ(boxes->get_child_count(), 0);
         }},
        {"clearkeystate",
         [&] {
             // The key starts with is_ufrc set to true, the state the command has to undo.
             ASSERT_TRUE(items->add_item("HOUSE1", 1, Dictionary{{"is_ufrc", true}}));
         },
         [&] {
             const auto keys = items->get_house_key_for_company();
             ASSERT_EQ(keys.size(), 1u);
             // The default is true, so a key that lost the property altogether fails as well; it
             // must hold an explicit false.
             EXPECT_EQ(keys[0]->custom_properties.get("is_ufrc", true), Variant(false));
         }},
        {"kaifangmo",
         [&] {
             // The button has to be known to menus before the command runs, and tv keeps the
             // pointer for the check afterwards.
             tv = new WatchTvButton();
             world->add_child(tv);
             menus->watch_tv_button = tv;
         },
         [&] { EXPECT_TRUE(tv->is_debug); }},
        // The locale switches; the settings keep what they held.
        {"shuoyingwen", [] { TranslationServer::get()->set_locale("zh"); },
         [] {
             EXPECT_EQ(TranslationServer::get()->get_locale(), "en");
             EXPECT_TRUE(ConfigUtils::get_setting(LanguageButton::SETTINGS_SECTION, LanguageButton::SETTINGS_KEY).is_nil());
         }},
        {"shuozhongwen", [] {}, [] { EXPECT_EQ(TranslationServer::get()->get_locale(), "zh"); }},
        // Slots cleared without the change announcement.
        {"clearitemslot",
         [&] {
             items->connect("item_updated", Callable([&](const Array&) { ++value; }, world));
             // Earlier rows left a number in value, so it starts over here before the signals are
             // counted.
             value = 0;
         },
         [&] {
             EXPECT_TRUE(items->get_all_item_slots().empty());
             EXPECT_EQ(value, 0);
         }},
    };
    // The locale belongs to a global server that outlives this world, and two rows switch it, so
    // it is put back at the end.
    const String locale = TranslationServer::get()->get_locale();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        c.before();
        // Counted after before(), so a toast raised by the preparation is not taken for the
        // command's own.
        const int64_t shown = toast_count();
        EXPECT_TRUE(console->apply_magic(c.command));
        // Checked before after(), since some of those checks move the game or the tree on and
        // could alter the toasts.
        EXPECT_EQ(toast_count(), shown + 1);
        c.after();
    }
    TranslationServer::get()->set_locale(locale);
}

TEST_F(CheatWorld, OnlyTheExactTextMatches) {
    // Neither money command would leave 100 as it is: one adds and the other empties.
    player->set_current_gold(100);
    const int64_t shown = toast_count();
    // Covers an empty line, other letter case, spaces around and doubled within, a mere beginning,
    // a trailing line break and two commands in one line. None is trimmed or folded into a match.
    for (const char* line : {"", "Show money", "SHOW MONEY", " show money", "show money ", "show  money", "show",
                             "show money\n", "show money; lose money"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(console->apply_magic(line));
    }
    EXPECT_EQ(player->current_gold(), 100);
    EXPECT_EQ(toast_count(), shown);
}

TEST_F(CheatWorld, TheActionOpensTheLineAndSubmitsIt) {
    DevTools::set_enabled(true);
    // Any binding left from before goes first, so the key works only through what register_actions
    // adds.
    InputMap::get().erase_action(CheatConsole::TOGGLE_ACTION);
    DevTools::register_actions();
    player->set_current_gold(0);
    // Sends the key down and up again, so the next call is a new press and not a held key.
    const auto press = [&] {
        InputRouter::dispatch(InputEvent::key(SDLK_BACKQUOTE, true));
        InputRouter::dispatch(InputEvent::key(SDLK_BACKQUOTE, false));
    };
    press();
    ASSERT_TRUE(console->is_visible());
    tree->step(1.0 / 60);
    console->line_edit()->set_text("show money");
    // The same key that opened the console now submits the typed line, closes the console and
    // empties the line.
    press();
    EXPECT_FALSE(console->is_visible());
    EXPECT_EQ(player->current_gold(), 1000000);
    EXPECT_TRUE(console->line_edit()->get_text().empty());

    // An empty line closes the console and changes nothing.
    press();
    // Counted while the console is open, so only the closing press can change it.
    const int64_t shown = toast_count();
    press();
    EXPECT_FALSE(console->is_visible());
    EXPECT_EQ(toast_count(), shown);

    // Enter submits and leaves it open.
    press();
    console->line_edit()->set_text("lose money");
    // Emitting the signal by hand stands for Enter; unlike the toggle key it runs the command
    // without hiding the console.
    console->line_edit()->emit_signal("text_submitted", Array{"lose money"});
    EXPECT_TRUE(console->is_visible());
    EXPECT_EQ(player->current_gold(), 0);
    // The developer switch is shared by the whole process, so it must not stay on for other tests.
    DevTools::reset();
}

// Without developer tools the main interface has no console, no strip and no action.
TEST_F(CheatWorld, DeveloperPartsExistOnlyWithTheTools) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        DevTools::set_enabled(on);
        // The input map outlives each pass, so the action is removed before registering; otherwise
        // an old entry could hide that nothing was registered with the tools off.
        InputMap::get().erase_action(CheatConsole::TOGGLE_ACTION);
        DevTools::register_actions();
        Node* ui = SceneRegistry::instantiate(MainUI::SCENE);
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(ui->get_node_or_null(NodePath("CanvasLayer/debug_panel")) != nullptr, on);
        EXPECT_EQ(ui->get_node_or_null(NodePath("CanvasLayer/developer_strip")) != nullptr, on);
        EXPECT_EQ(InputMap::get().has_action(CheatConsole::TOGGLE_ACTION), on);
        if (on) {
            // The size is asserted first because the next check reads the first binding by index.
            ASSERT_EQ(InputMap::get().get_bindings(CheatConsole::TOGGLE_ACTION).size(), 1u);
            EXPECT_EQ(InputMap::get().get_bindings(CheatConsole::TOGGLE_ACTION)[0], InputMap::key(SDLK_BACKQUOTE));
            auto* panel = ui->get_node_as<CheatConsole>("CanvasLayer/debug_panel");
            ASSERT_NE(panel, nullptr);
            EXPECT_FALSE(panel->is_visible());
            EXPECT_NE(panel->get_node_or_null(NodePath("LineEdit")), nullptr);
        }
        // The interface never joins a tree here, so the test frees it itself, once per pass.
        delete ui;
    }
    InputMap::get().erase_action(CheatConsole::TOGGLE_ACTION);
    DevTools::reset();
}

// A world with the global services but no player, game logic, panels or systems.
TEST(CheatConsoleBare, EveryCommandRunsWithoutItsTargets) {
    // The return value tells that a text matched, not that it had an effect, so every command has
    // to answer true even with nothing to act on.
    SceneTree tree;
    register_simulation_autoloads(&tree);
    auto* console = new CheatConsole();
    tree.get_root()->add_child(console);
    const std::vector<String> commands = CheatConsole::command_texts();
    // The texts come from the console itself, so a new command joins the loop unasked, but this
    // number must be raised with it.
    EXPECT_EQ(commands.size(), 49u);
    const String locale = TranslationServer::get()->get_locale();
    for (const String& command : commands) {
        SCOPED_TRACE(command);
        EXPECT_TRUE(console->apply_magic(command));
    }
    // One frame runs whatever the commands put off while the tree still stands.
    tree.step(1.0 / 60);
    TranslationServer::get()->set_locale(locale);
}

}  // namespace
