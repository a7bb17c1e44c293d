/*
 * Opens the main and tutorial worlds and checks what they set up: difficulty, starting items,
 * music, weather and state sounds, and the recruitment system. Two small test nodes help: one is
 * saved and spawned again on load, the other is an inventory that records what it is given. Tests
 * pick a slot, open a world, step some frames and then read the scene and the global singletons.
 * Opening a world again replaces the scene, so its nodes must be fetched anew.
 */
#include "game/simulation/menu/world_roots.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/audio/audio_stream_player.h"
#include "engine/audio/audio_stream_player_2d.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_registry.h"
#include "game/activities/battle/battle_ai.h"
#include "game/activities/battle/battle_field.h"
#include "game/activities/battle/battle_game.h"
#include "game/characters/player.h"
#include "game/characters/player_state_machine.h"
#include "game/simulation/game_system.h"
#include "game/simulation/menu/difficulty_system.h"
#include "game/simulation/services/sound_manager.h"
#include "game/simulation/weather/rain_layer.h"

#include "menu_test_world.h"

namespace {

// A persisting node re-created from a spawn record on load.
class WorldTestPet : public Node {
    OBJ_CLASS(WorldTestPet, Node)

public:
    static constexpr const char* SCENE = "test/menu/pet";
    // The record names the parent's path and the registered scene key, so a loader can build the
    // scene again and knows where to put it.
    Dictionary get_save_data() {
        return Dictionary{{"parent", get_parent()->get_path().str()}, {"filename", String(SCENE)}};
    }
    static void bind_members(ClassBinder& b) { b.method("get_save_data", &WorldTestPet::get_save_data); }
};

REGISTER_SCENE(WorldTestPet::SCENE, true, [] {
    auto* pet = new WorldTestPet();
    pet->set_name("Pet");
    pet->add_to_group(SavingManager::PERSIST_GROUP);
    return static_cast<Node*>(pet);
});

// Records what the tutorial hands the inventory.
class WorldTestInventory : public Node {
    OBJ_CLASS(WorldTestInventory, Node)

public:
    Array added;
    // Keeps id and amount in call order, ignores the third argument and reports success, so the
    // giver sees each item accepted.
    bool add_item(const String& id, int64_t amount, const Dictionary&) {
        added.push_back(Array{id, amount});
        return true;
    }
    static void bind_members(ClassBinder& b) { b.method("add_item", &WorldTestInventory::add_item); }
};

// The track of the music player that plays now, or "".
String playing_music() {
    // A missing player, an unset stream and a stopped player all give an empty string, so a track
    // that is merely loaded does not count as playing.
    AudioStreamPlayer* player = SoundManager::get()->current_music_player();
    return player && player->get_stream().is_valid() && player->is_playing() ? player->get_stream()->get_path()
                                                                              : String();
}

}  // namespace

TEST(MainWorldRoot, AppliesTheSavedDifficultyOnceTheLoadHasEnded) {
    ShippedContent content;
    MenuTestWorld w;
    w.saving()->set_slot("1");
    w.open_world(3);
    auto* world = dynamic_cast<MainWorldRoot*>(w.tree.get_current_scene());
    ASSERT_NE(world, nullptr);
    DifficultySystem* difficulty = world->get_difficulty_system();
    ASSERT_NE(difficulty, nullptr);
    EXPECT_EQ(GameSystem::get()->difficulty_system.get(), difficulty);
    // A spawn record ahead of the difficulty's record makes the load take another frame.
    world->add_child(SceneRegistry::instantiate(WorldTestPet::SCENE));
    world->move_child(world->get_node("Pet"), 0);
    difficulty->current_difficulty = "hard";
    w.save_and_wait();

    const double hard_salary = difficulty->difficulty_data.get("hard")
                                   .as_dict()
                                   .get("job_salary_multiplier")
                                   .as_dict()
                                   .get("value")
                                   .to_float();
    // With a multiplier of 1.0 the check after the reload would pass even if nothing had been
    // applied.
    ASSERT_NE(hard_salary, 1.0);
    // Wipes the live multiplier and the slot's config section, so the values checked below have to
    // be brought back by the second load.
    GameSystem::get()->m_job_salary = 1.0;
    ConfigUtils::erase_section("Difficulty_1");
    w.open_world(5);
    // The old scene has been replaced, so the world and its difficulty system are fetched again
    // instead of using the earlier pointers.
    world = dynamic_cast<MainWorldRoot*>(w.tree.get_current_scene());
    ASSERT_NE(world, nullptr);
    EXPECT_FALSE(w.saving()->is_loading());
    EXPECT_EQ(world->get_difficulty_system()->current_difficulty, "hard");
    EXPECT_DOUBLE_EQ(GameSystem::get()->m_job_salary, hard_salary);
    EXPECT_EQ(DifficultySystem::slot_difficulty("1"), "hard");
}

TEST(TutorialWorldRoot, GivesTheNineStartingItemsAndLoadsNoSave) {
    MenuTestWorld w;
    SceneTree tree;  // its own tree, with a recording inventory as the only singleton besides saving
    auto* inventory = new WorldTestInventory();
    tree.add_autoload("ItemManager", inventory);
    auto* saving = new SavingManager();
    tree.add_autoload("SavingManager", saving);
    // Set on the new manager, not on the one that came with w, and before the scene change, so the
    // world starts with the tutorial slot.
    saving->set_slot(SavingManager::TUTORIAL_SLOT);
    tree.change_scene_to_file(TutorialWorldRoot::SCENE);
    tree.step(1.0 / 60.0);
    ASSERT_NE(dynamic_cast<TutorialWorldRoot*>(tree.get_current_scene()), nullptr);
    Array expected;
    // Arrays compare in order, so the items must arrive in this sequence, one of each. The count
    // is int64_t to match the type add_item records.
    for (const char* id : {"JJ462", "JJ167", "JJ169", "JJ228", "JJ1118", "WP241", "WP198", "WP199", "WP211"})
        expected.push_back(Array{id, int64_t(1)});
    EXPECT_EQ(inventory->added, expected);
    EXPECT_FALSE(saving->is_loading());
    EXPECT_EQ(tree.get_current_scene()->find_child("DifficultySystem"), nullptr);
}

TEST(WorldMusic, TheMenuAndTheWorldCrossFadeToTheirTracks) {
    ShippedContent content;
    MenuTestWorld w;
    // Unlike playing_music, this does not ask whether the player is running; the path of the
    // current player's stream is enough.
    auto track = [] {
        AudioStreamPlayer* p = SoundManager::get()->current_music_player();
        return p && p->get_stream().is_valid() ? p->get_stream()->get_path() : String();
    };
    ASSERT_NE(w.open_menu(), nullptr);
    EXPECT_EQ(track(), "resource/sound/music/main_theme.wav");
    const int64_t menu_player = SoundManager::get()->current_music_audio_player_index;
    w.saving()->set_slot("1");
    for (const char* world : {MainWorldRoot::SCENE, TutorialWorldRoot::SCENE}) {
        SCOPED_TRACE(world);
        w.tree.change_scene_to_file(world);
        w.step(2);
        EXPECT_EQ(track(), "resource/sound/music/world_day.wav");
        ASSERT_NE(w.open_menu(), nullptr);
        EXPECT_EQ(track(), "resource/sound/music/main_theme.wav");
    }
    // Two worlds with two changes each make four changes. With two players taking turns the index
    // goes 0, 1, 0, 1, 0, or the same starting from 1, and ends where it began.
    EXPECT_EQ(SoundManager::get()->current_music_audio_player_index, menu_player) << "each change took the other player";
}

TEST(MainWorldRoot, ANewSlotPlaysAtNormalUntilADifficultyIsChosen) {
    ShippedContent content;
    MenuTestWorld w;
    w.saving()->set_slot("2");
    // Planted so that the 1.0 expected below shows the normal row was applied, and not that the
    // field was left alone.
    GameSystem::get()->m_job_salary = 7.0;
    w.open_world(5);
    auto* world = dynamic_cast<MainWorldRoot*>(w.tree.get_current_scene());
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->get_difficulty_system()->current_difficulty, "normal");
    EXPECT_DOUBLE_EQ(GameSystem::get()->m_job_salary, 1.0) << "the shipped table's normal row applies";
    EXPECT_EQ(DifficultySystem::slot_difficulty("2"), "normal") << "the slot row shows it";
}

TEST(WorldMusic, TheWorldsSoundsRegisterAndTheRainPlaysWhileItRains) {
    ShippedContent content;
    MenuTestWorld w;
    w.saving()->set_slot("1");
    w.open_world(3);
    Node* world = w.tree.get_current_scene();
    ASSERT_NE(world, nullptr);
    std::set<String> registered;
    for (const WeakRef<AudioStreamPlayer2D>& s : SoundManager::get()->audio_player2d_pool)
        if (AudioStreamPlayer2D* p = s.get()) registered.insert(p->get_name());
    for (const char* name : {"BirdsSound", "CricketsSound", RainLayer::SOUND}) EXPECT_TRUE(registered.count(name)) << name;

    auto* rain = dynamic_cast<RainLayer*>(world->find_child("RainLayer", true));
    ASSERT_NE(rain, nullptr);
    auto* sound = rain->get_node_as<AudioStreamPlayer2D>(NodePath(RainLayer::SOUND));
    ASSERT_NE(sound, nullptr);
    // World sounds are heard while no music plays.
    SoundManager::get()->stop_music(false);
    // The weather is handed to the layer directly; no frame runs between the calls and the checks,
    // so the sound must react within the call.
    rain->on_update_weather("rainy");
    EXPECT_TRUE(sound->is_playing());
    rain->on_update_weather("sunny");
    EXPECT_FALSE(sound->is_playing());
}

TEST(WorldMusic, EveryStateSoundIsInThePlayersLibrary) {
    ShippedContent content;
    MenuTestWorld w;
    w.saving()->set_slot("1");
    w.open_world(3);
    Player* player = Player::current();
    ASSERT_NE(player, nullptr);
    std::set<String> named;
    for (Node* state : player->character_sm()->get_children()) {
        // Read by property name, so states that give no string there, or an empty one, are
        // skipped.
        const Variant named_sound = state->get("sfx_name");
        const String sfx = named_sound.is_string() ? named_sound.to_string() : String();
        if (sfx.empty()) continue;
        named.insert(state->get_name());
        SCOPED_TRACE(state->get_name());
        ASSERT_TRUE(player->player_sfx_lib.has(sfx)) << sfx;
        EXPECT_TRUE(ResourceLoader::load_as<AudioStream>(player->player_sfx_lib.get(sfx).to_string()).is_valid());
    }
    // Guards the loop above: if no state yielded a sound name, it would check nothing and still
    // pass.
    for (const char* state : {"take_shower", "chat"}) EXPECT_TRUE(named.count(state)) << state;
}

TEST(WorldMusic, TheWorldsMusicPlaysAgainAfterADuel) {
    ShippedContent content;
    MenuTestWorld w;
    w.saving()->set_slot("1");
    w.open_world(12);
    auto* world = dynamic_cast<WorldRoot*>(w.tree.get_current_scene());
    ASSERT_NE(world, nullptr);
    const String world_music = playing_music();
    ASSERT_EQ(world_music, world->music);
    // Both outcomes of a duel are tried: a win by the enemy's death, and a loss reported to
    // end_game as time running out.
    for (bool won : {true, false}) {
        SCOPED_TRACE(won);
        auto* duel = dynamic_cast<BattleGame*>(SceneRegistry::instantiate(BattleGame::SCENE));
        ASSERT_NE(duel, nullptr);
        world->add_child(duel);
        w.step(2);
        EXPECT_NE(playing_music(), world_music) << "the duel plays its own music";
        if (won)
            duel->get_field()->get_enemy()->_die();
        else
            duel->end_game(false, "time_up");
        w.step(90);  // past the cross-fade
        EXPECT_EQ(playing_music(), world_music);
    }
}

TEST(MainWorldRoot, TheRecruitmentSystemIsPlacedInTheWorldAndSaved) {
    ShippedContent content;
    MenuTestWorld w;
    w.saving()->set_slot("1");
    w.open_world(12);
    Node* recruitment = GameSystem::get()->recruitment_system.get();
    ASSERT_NE(recruitment, nullptr);
    EXPECT_TRUE(recruitment->is_in_group(SavingManager::PERSIST_GROUP));
    // A spawn record names its scene, as the pet's does above, so a persisting node with an empty
    // path could not be built again from one.
    EXPECT_FALSE(recruitment->get_scene_file_path().empty()) << "a record of a scene the loader can address";
}
