// The player's five needs (health, emotion, sleep, hunger, hygiene), each held to 0..its
// maximum; a held job's perks soften falls of emotion and boost rises of health.
#pragma once

#include "engine/scene/node.h"

class CharacterStatus : public Node {
    OBJ_CLASS(CharacterStatus, Node)

public:
    double max_emotion = 100.0, max_health = 100.0, max_sleep = 100.0, max_hunger = 100.0, max_hygiene = 100.0;

    double current_emotion() const { return emotion_; }
    double current_health() const { return health_; }
    double current_sleep() const { return sleep_; }
    double current_hunger() const { return hunger_; }
    double current_hygiene() const { return hygiene_; }
    void set_current_emotion(double v);
    void set_current_health(double v);
    void set_current_sleep(double v);
    void set_current_hunger(double v);
    void set_current_hygiene(double v);

    // A need by its context name ("health", "emotion", ...); unknown names read 0.
    double get_need(const String& name) const;
    // Assigns a need by its context name through the rules above; false for unknown names.
    bool set_need(const String& name, double value);
    // Assigns all five exactly (restoring a save), without the job rules.
    void restore(double emotion, double health, double sleep, double hunger, double hygiene);

    Dictionary get_status_context() const;

    // The proxy record "player.character_status"; loading sets each need exactly.
    Dictionary get_save_data() const;
    void load_save_data(const Dictionary& data);

    static void bind_members(ClassBinder& b);

private:
    double job_perk(const Variant& key) const;

    double emotion_ = 100.0, health_ = 100.0, sleep_ = 100.0, hunger_ = 100.0, hygiene_ = 100.0;
};
