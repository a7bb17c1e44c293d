// The lakeside stage of fishing ("FishingUI"), added by every world root and shown through the
// fishing camera while the player is in the fishing state. Its root wires the children
// (FishingWater, Player, FishingController, FishingManager, CatchPoint, UI): a session starts when
// the controller asks, the menus come back after each attempt, and an automatic session's haul
// is listed on the item display.
#pragma once

#include "engine/audio/audio_stream.h"
#include "engine/scene/animated_sprite_2d.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/node_2d.h"

class FishingManager;
class ItemDisplay;

// The splash after a catch: shown while its "splash" plays, with the splash sound.
class SplashSprite : public AnimatedSprite2D {
    OBJ_CLASS(SplashSprite, AnimatedSprite2D)

public:
    Ref<AudioStream> sound;
    void _process(double delta) override;
    static void bind_members(ClassBinder&) {}

private:
    bool was_playing_ = false;
};

class FishingUIRoot : public Node2D {
    OBJ_CLASS(FishingUIRoot, Node2D)

public:
    static constexpr double MENU_RESTORE_DELAY = 1.5;
    // The session length without a world registry.
    static constexpr double DEFAULT_SESSION_SECONDS = 180.0;

    // The haul entries of a session's results: one stack per fish id in first-seen order, and
    // for ids of the fish list an item made from the fish record (tags "fish", "rarity_<n>").
    static void build_haul(const Array& results, const Array& fish_database, Array& slots, Dictionary& custom_items);

    FishingManager* manager() const;
    ItemDisplay* haul_display() const;

    void _ready() override;
    void _process(double delta) override;

    static void bind_members(ClassBinder& b);

private:
    Task make_haul_display();
    void on_fishing_started(int64_t mode);
    void on_fishing_completed(bool success, const Variant& fish, double size);
    void on_session_completed(int64_t mode, const Array& results);
};
