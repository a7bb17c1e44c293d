// The player's activity machine: activities start only from the free states, death is final,
// and a walk to bed needs a bed. Saved as the proxy record "player.character_sm".
//
// The 21 activity states are child nodes named as in STATE_NAMES. A state with its own class
// registers it once in its file, so the player scene builds it instead of a plain CharacterState:
//
//   // game/characters/player_states/sleep_state.cpp
//   REGISTER_CLASS(SleepState);
//   REGISTER_PLAYER_STATE("sleep", SleepState);
//
// Saving: "walk" is saved as its context's "end_state" (that key left out) or "idle"; "move" as
// "idle"; every other state under its own name. Loading adds "load_data": 1 to the saved
// context, which the state entered with it sees; it is dropped when that state exits. A restored
// activity with no queued event left to end it returns to "idle" at the end of the load's frame.
#pragma once

#include <functional>

#include "game/characters/character_state_machine.h"

class PlayerStateMachine : public CharacterStateMachine {
    OBJ_CLASS(PlayerStateMachine, CharacterStateMachine)

public:
    static constexpr const char* PROXY_PROP = "player.character_sm";
    static const std::vector<String>& state_names();

    using StateFactory = std::function<CharacterState*()>;
    // Makes the named state with the class registered for it; a plain CharacterState otherwise.
    static CharacterState* make_state(const String& name);
    // Returns true so it can initialise a static.
    static bool register_state_class(const String& name, StateFactory factory);

    Array free_state{"idle", "move", "run"};

    bool validate_state_change(const String& new_state_name) override;
    bool is_free(const String& name) const { return free_state.has(name); }

    Dictionary get_save_data() const;
    void load_save_data(const Dictionary& data);
    // After a load: an activity that no queued event will end goes back to "idle".
    void drop_activity_without_end();

    static void bind_members(ClassBinder& b);
};

#define REGISTER_PLAYER_STATE(NAME, CLASS)                                                                        \
    namespace {                                                                                                   \
    [[maybe_unused]] const bool player_state_registered_##CLASS =                                                 \
        PlayerStateMachine::register_state_class(NAME, [] { return static_cast<CharacterState*>(new CLASS()); }); \
    }
