// The player's travel ledger: per destination, the photos and recipes it can still give.
#pragma once

#include "engine/scene/node.h"
#include "game/characters/ledger_index.h"

class TravelProgress : public Node {
    OBJ_CLASS(TravelProgress, Node)

public:
    static constexpr const char* SCENE = "scene/character/travel_progress";

    String tp_res = "resource/travel/travel_progress";

    TravelProgress();

    // Travel path -> {"photo": {path: 1}, "recipe": {id: amount}}; read from the index on first use.
    Dictionary& travel_progress() const;
    // Set from a save: entries are checked (checked_dictionary_ledger).
    void set_travel_progress(const Dictionary& d) {
        progress_.set(checked_dictionary_ledger(d, "travel_progress"));
    }

    // Proxy record "player.travel_progress".
    Dictionary get_save_data() const;

    static void bind_members(ClassBinder& b);

private:
    LedgerIndex progress_{false};
};
