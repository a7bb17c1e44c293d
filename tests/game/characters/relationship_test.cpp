// The relationship ledger (caps, lovers, the gift, emotion and prompt, its save record) and the
// infidelity watch in the small headless world.
#include <gtest/gtest.h>

#include "engine/core/translation.h"
#include "game/characters/infidelity_system.h"
#include "game/characters/npc_progress.h"
#include "game/interface/confirm_panel.h"
#include "game/interface/warning_text.h"
#include "game/simulation/saving/saving_manager.h"

#include "../simulation/game_logic_world.h"
#include "tests/game/content_files.h"

namespace {

// Numbers the records so that no two NPCs of these tests share a path, whichever test made them.
int g_npc_counter = 0;

class RelationshipTest : public SimWorld {
protected:
    void SetUp() override {
        SimWorld::SetUp();
        ledger()->set_npc_progress(Dictionary());
        // Empties the ledger again after the setter, so that sizes and announcements count only
        // the NPCs made by the test.
        ledger()->npc_progress().clear();
    }
    NPCProgress* ledger() { return player->npc_progress(); }
    CharacterStatus* status() { return player->character_status(); }

    // An NPC record known to the ledger with that relationship.
    String npc(int64_t relationship, bool lover = false, Dictionary fields = {}) {
        const String path = "resource/rel_test/npc" + std::to_string(++g_npc_counter);
        if (!fields.has("npc_name")) fields["npc_name"] = "NAME";
        // Out of reach of any relationship, so a gift comes only in tests that set a lower
        // threshold themselves.
        if (!fields.has("npc_gift_rthres")) fields["npc_gift_rthres"] = 1000;
        write_content_record(path, "NPCData", fields);
        // Written past the ledger's own methods, so no cap applies and no signal is sent. The
        // lover flag is independent of the number here, which allows a non-lover at 90.
        ledger()->npc_progress()[path] =
            Dictionary{{"relationship", relationship}, {"gift_time", 0}, {"is_lover", lover ? 1 : 0}};
        return path;
    }
    Dictionary entry(const String& npc) { return ledger()->npc_progress().get(npc).as_dict(); }
};

TEST_F(RelationshipTest, ChangesAreHeldUnderTheirCapsAndALoverAt80OrLessStopsBeingOne) {
    struct Case {
        int64_t before;
        bool lover;
        int64_t change;
        int64_t after;
        bool lover_after;
    };
    // A non-lover stops at 80 (78 + 5) and a lover at 100 (98 + 5). A lover falling to exactly 80
    // loses the flag. The floor is 0, so an NPC at -1 counts as met after any change, even one of
    // -3.
    for (const Case& c : {Case{78, false, 5, 80, false}, Case{98, true, 5, 100, true}, Case{85, true, -5, 80, false},
                          Case{-1, false, -3, 0, false}, Case{-1, false, 1, 0, false}, Case{40, false, 300, 80, false},
                          Case{100, true, -150, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.before << (c.lover ? " lover " : " friend ") << c.change);
        const String a = npc(c.before, c.lover);
        ledger()->add_relationship_progress(Dictionary{{a, c.change}});
        EXPECT_EQ(ledger()->get_relationship(a), c.after);
        EXPECT_EQ(ledger()->is_lover(a), c.lover_after);
    }
}

TEST_F(RelationshipTest, TheGiftComesOnceOnTheChangeThatFirstReachesTheThreshold) {
    const String a = npc(45, false, {{"npc_gift_rthres", 50}, {"npc_gift", Dictionary{{"gold", 200}, {"WP1", 2}}}});
    const int64_t gold = player->current_gold();
    // 45 + 4 = 49 stays one short of the threshold of 50; the next change of 1 reaches it exactly,
    // and that is enough.
    ledger()->add_relationship_progress(Dictionary{{a, 4}});
    EXPECT_EQ(player->current_gold(), gold);
    EXPECT_TRUE(boxes().empty());

    ledger()->add_relationship_progress(Dictionary{{a, 1}});
    EXPECT_EQ(player->current_gold(), gold + 200);
    // The gold key goes to the player's money and not to the inventory, so only WP1 shows up here.
    EXPECT_EQ(items->added, (Dictionary{{"WP1", 2}}));
    EXPECT_EQ(entry(a).get("gift_time"), Variant(int64_t(1)));
    ASSERT_EQ(boxes().size(), 1u);

    // The value moves to 60 and then 55, both still over the threshold. Only the gift_time of 1
    // keeps the gift from coming again.
    ledger()->add_relationship_progress(Dictionary{{a, 10}});
    ledger()->add_relationship_progress(Dictionary{{a, -5}});
    EXPECT_EQ(player->current_gold(), gold + 200) << "never again";
    EXPECT_EQ(boxes().size(), 1u);

    // A negative change that leaves the value at or above the threshold gives a gift not yet given;
    // an item the inventory refuses is not shown, and with nothing shown no box opens.
    const String b = npc(70, false, {{"npc_gift_rthres", 60}, {"npc_gift", Dictionary{{"REFUSED", 1}}}});
    ledger()->add_relationship_progress(Dictionary{{b, -5}});
    // 70 - 5 = 65 is still over 60, so the gift is due. It is marked as given although its only
    // item was refused.
    EXPECT_EQ(entry(b).get("gift_time"), Variant(int64_t(1)));
    EXPECT_EQ(boxes().size(), 1u);
}

TEST_F(RelationshipTest, SeveralEntriesMoveTheEmotionEachButShowOnePromptWithTheLastChange) {
    const String a = npc(10), b = npc(20);
    status()->set_current_emotion(50);
    Dictionary announced;
    int announcements = 0;
    // The lambda holds the two locals by reference, so they have to stay alive for as long as the
    // ledger may send the signal.
    ledger()->connect("update_ui", Callable([&](const Array& args) {
                          announced = args[0].as_dict();
                          ++announcements;
                      }));
    // The last entry names an NPC the ledger does not hold. It still moves the emotion and
    // supplies the +4 of the prompt, but it is left out of the announcement and gets no entry.
    ledger()->add_relationship_progress(Dictionary{{a, 3}, {b, -2}, {"resource/rel_test/nobody", 4}});
    // Each entry moves the emotion by 10 whatever its size: +3 and +4 both count as +10, and -2 as
    // -10.
    EXPECT_DOUBLE_EQ(status()->current_emotion(), 60.0) << "+10, -10, +10 for the NPC the ledger lacks";
    ASSERT_EQ(PromptProbe::shown.size(), 1u);
    EXPECT_EQ(PromptProbe::shown[0], "+4[img=20x20]resource/pictureRes/relationship_icon[/img]");
    EXPECT_EQ(announced, (Dictionary{{a, 3}, {b, -2}}));
    EXPECT_FALSE(ledger()->npc_progress().has("resource/rel_test/nobody"));

    // Without the flags neither the emotion nor the prompt move; no entries change nothing at all.
    ledger()->add_relationship_progress(Dictionary{{a, -3}}, false, false);
    EXPECT_DOUBLE_EQ(status()->current_emotion(), 60.0);
    EXPECT_EQ(PromptProbe::shown.size(), 1u);
    ledger()->add_relationship_progress(Dictionary());
    EXPECT_EQ(PromptProbe::shown.size(), 1u);
    // The first call and the one without flags each announced once; the empty one sent nothing.
    EXPECT_EQ(announcements, 2);

    // Called by name with the flags left out, both hold.
    ledger()->call("add_relationship_progress", Array{Dictionary{{a, 1}}});
    EXPECT_DOUBLE_EQ(status()->current_emotion(), 70.0);
    EXPECT_EQ(PromptProbe::shown.size(), 2u);
}

TEST_F(RelationshipTest, TheLedgerSavesAsAProxyRecordAndALoadedLedgerLackingAnNPCReadsItAsNeverMet) {
    const String a = npc(42, false), b = npc(90, true);
    ledger()->npc_progress()[a].as_dict()["gift_time"] = 1;
    // The start list gives only a relationship for each NPC. The newcomer is missing from the
    // saved ledger, so its gift_time and lover flag have to be filled in as 0 on loading.
    write_content_file("resource/rel_test/start.json",
                       JSON::stringify(Dictionary{{a, Dictionary{{"relationship", -1}}},
                                                  {b, Dictionary{{"relationship", -1}}},
                                                  {"resource/rel_test/newcomer", Dictionary{{"relationship", -1}}}}));
    ledger()->npc_res = "resource/rel_test/start";
    Dictionary record;
    ASSERT_TRUE(SavingManager::save_record(ledger(), record));
    // The record names the ledger by its path from the player, and apply_record() is later given
    // nothing but the record to find it by.
    EXPECT_EQ(record.get("proxy_prop"), Variant("player.npc_progress"));
    record["npc_progress"].as_dict()[a].as_dict()["relationship"] = 42.0;  // JSON may give reals

    // Emptied so that whatever the checks below find must have come from the record or the start
    // list.
    ledger()->npc_progress().clear();
    Dictionary announced;
    ledger()->connect("update_ui", Callable([&](const Array& args) { announced = args[0].as_dict(); }));
    ASSERT_TRUE(SavingManager::get()->apply_record(record));
    // The real 42.0 has to come back as the integer 42.
    EXPECT_EQ(entry(a), (Dictionary{{"relationship", 42}, {"gift_time", 1}, {"is_lover", 0}}));
    EXPECT_TRUE(ledger()->is_lover(b));
    EXPECT_EQ(entry("resource/rel_test/newcomer"), (Dictionary{{"relationship", -1}, {"gift_time", 0}, {"is_lover", 0}}));
    // Loading announces all three entries: the two saved ones and the newcomer.
    EXPECT_EQ(announced.size(), 3u);
}

TEST_F(RelationshipTest, TheFullLedgerCheatMakesLoversOfHighThresholdsAndGivesEveryGift) {
    const String a = npc(-1, false, {{"npc_gift_rthres", 95}, {"npc_gift", Dictionary{{"WP2", 1}}}});
    const String b = npc(10, false, {{"npc_gift_rthres", 20}});
    // A threshold of 95 lies above the 80 a non-lover can reach, so the first NPC has to become a
    // lover and ends at 100. For the second, 80 already covers its threshold of 20.
    ledger()->cheat_full_npc_progress();
    EXPECT_EQ(ledger()->get_relationship(a), 100);
    EXPECT_TRUE(ledger()->is_lover(a));
    EXPECT_EQ(ledger()->get_relationship(b), 80);
    EXPECT_EQ(entry(b).get("gift_time"), Variant(int64_t(1)));
    EXPECT_EQ(items->added, (Dictionary{{"WP2", 1}}));
}

// ---- infidelity ---------------------------------------------------------------------------------

class InfidelityTest : public RelationshipTest {
protected:
    void SetUp() override {
        RelationshipTest::SetUp();
        a = npc(90, true);
        b = npc(90, true);
        // High in relationship but not a lover: the watch has to go by the flag and not by the
        // number.
        c = npc(90, false);
        // Written before the watch is created, so that the lists are there when it starts.
        write_content_file("resource/npc_data/npc_pool.json",
                           JSON::stringify(Dictionary{{"loveable", Array{a, b, c}}, {"infidel", Array{c}}}));
        watch = world->create_child<InfidelitySystem>();
        // A step of zero length lets the watch start and register itself without any time counting
        // towards a punishment.
        tree->step(0.0);
        ASSERT_EQ(gs->infidelity_system.get(), watch);
    }
    void TearDown() override {
        FileAccess::remove(Paths::content_path("resource/npc_data/npc_pool.json"));
        RelationshipTest::TearDown();
    }
    int unfaithful_boxes(const String& text) {
        int n = 0;
        // Counts every box still open and none is closed between the checks, so the expected
        // numbers add up over a test.
        for (ConfirmPanel* box : boxes()) n += box->confirm_text.find(text) != String::npos;
        return n;
    }
    String a, b, c;
    InfidelitySystem* watch = nullptr;
};

TEST_F(InfidelityTest, TwoLoversArePunishedOnceOnTheFirstTickBeyondTenUnitsUntilTheCountDrops) {
    EXPECT_EQ(watch->get_player_lovers(), (Array{a, b}));
    EXPECT_TRUE(watch->is_player_infidel());
    player->set_current_reputation(100);
    const double reputation = 100;
    const String text = tr(WarningText::player_unfaithful);
    // 4 + 6 = 10 is not yet beyond the limit; the next 0.5 makes 10.5 and triggers the punishment
    // of 40.
    watch->check_infidelty(4.0);
    watch->check_infidelty(6.0);
    EXPECT_EQ(player->current_reputation(), reputation) << "exactly 10 units is not yet";
    watch->check_infidelty(0.5);
    EXPECT_EQ(player->current_reputation(), reputation - 40);
    EXPECT_EQ(unfaithful_boxes(text), 1);
    watch->check_infidelty(50.0);
    EXPECT_EQ(player->current_reputation(), reputation - 40) << "once an episode";

    // A reload during the punished episode does not punish it again.
    Dictionary record = watch->get_save_data();
    // Both fields are wiped so that only the record can bring them back. The restored time is
    // already past 10, so only the restored flag holds off a second punishment.
    watch->done_infidelity_punishment = false;
    watch->current_infidelity_time = 0;
    ASSERT_TRUE(SavingManager::get()->apply_record(record));
    EXPECT_TRUE(watch->done_infidelity_punishment);
    watch->check_infidelty(1.0);
    EXPECT_EQ(player->current_reputation(), reputation - 40);

    // An older record without the flag reads as not punished.
    record.erase("done_infidelity_punishment");
    watch->done_infidelity_punishment = false;
    ASSERT_TRUE(SavingManager::get()->apply_record(record));
    watch->check_infidelty(1.0);
    EXPECT_EQ(player->current_reputation(), reputation - 80);

    // One lover re-arms the watch; a new episode is punished again.
    ledger()->add_relationship_progress(Dictionary{{b, -20}});
    watch->check_infidelty(20.0);
    EXPECT_EQ(watch->current_infidelity_time, 0.0);
    ledger()->set_lover(b, true);
    watch->check_infidelty(11.0);
    // One box each from the first punishment, the record without the flag, and the new episode.
    EXPECT_EQ(unfaithful_boxes(text), 3);
}

TEST_F(InfidelityTest, ThePunishmentLowersEveryNPCAboveZeroASecondLater) {
    // At 100 a loss of 40 leaves 60, low enough to end the love as well; c falls from 90 to 50
    // without being a lover.
    for (const String& npc : {a, b}) ledger()->npc_progress()[npc].as_dict()["relationship"] = 100;
    // Neither may move: -1 has to stay the mark of an NPC not met, and 0 has nothing to lose.
    const String stranger = npc(-1), zero = npc(0);
    watch->check_infidelty(11.0);
    EXPECT_EQ(ledger()->get_relationship(a), 100);
    // The relationships fall after a delay, so frames have to run before the new values can be
    // read; the check just above still sees 100.
    tree->step_frames(70);
    EXPECT_EQ(ledger()->get_relationship(a), 60);
    EXPECT_FALSE(ledger()->is_lover(a));
    EXPECT_EQ(ledger()->get_relationship(c), 50);
    EXPECT_EQ(ledger()->get_relationship(stranger), -1);
    EXPECT_EQ(ledger()->get_relationship(zero), 0);
}

TEST_F(InfidelityTest, AnUnfaithfulLoverAsksToBeLeftThenWaits86400Units) {
    ledger()->set_lover(c, true);
    // With c as a third lover the player is unfaithful too, so the boxes are told apart by their
    // text.
    const String text = format(tr(WarningText::npc_unfaithful), tr("NAME"));
    watch->check_infidelty(10.0);
    EXPECT_EQ(unfaithful_boxes(text), 0);
    watch->check_infidelty(1.0);
    ASSERT_EQ(unfaithful_boxes(text), 1);
    // After asking, the count starts at -86400 instead of 0. Adding 86400 only brings it back to
    // 0, and it must then pass 10 again before the next request.
    EXPECT_EQ(watch->npc_infidelity_time.get(c), Variant(-86400.0));
    watch->check_infidelty(86400.0);
    EXPECT_EQ(unfaithful_boxes(text), 1) << "it waits 86410 units as a lover";

    watch->deny_break_up();
    EXPECT_TRUE(ledger()->is_lover(c));
    // Refusing leaves everything as it was. Agreeing names the NPC in the dictionary, drops it
    // from 90 to 10 and ends the love.
    watch->confirm_break_up(Dictionary{{"npc", c}});
    EXPECT_EQ(ledger()->get_relationship(c), 10);
    EXPECT_FALSE(ledger()->is_lover(c));
    watch->check_infidelty(1.0);
    EXPECT_EQ(watch->npc_infidelity_time.get(c), Variant(0.0)) << "not a lover: the count returns to 0";
}

}  // namespace
