// The booth marker of the world: registered as GameSystem.scratch_card_shop_parent (the current
// house's booth point moves it), it puts the scratch-card booth up and takes it down as the
// booth timer "lucky_scratch_card_update_time" announces, with one news-ticker line per booth.
#pragma once

#include "engine/core/weak_ref.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/node_2d.h"

class ScratchCardShopParent : public Node2D {
    OBJ_CLASS(ScratchCardShopParent, Node2D)

public:
    static constexpr const char* TIMER_NAME = "lucky_scratch_card_update_time";

    // The key of the ticker notice.
    String scratch_card_appear_info = "SCRATCH_CARD_APPEAR_INFO";

    // Puts up the booth when none stands.
    void spawn_scratch_shop();
    // Takes down the standing booth.
    void kill_scratch_shop();
    Node* shop() const { return shop_.get(); }

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    Task connect_timer();

    WeakRef<Node> shop_;
    // The ticker text added with the booth, removed with it.
    String notice_;
};
