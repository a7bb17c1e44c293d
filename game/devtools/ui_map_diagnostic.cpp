// res://diagnostics/ui_map/forced_rental: the city map held in forced first-rental mode over a
// paused world, as a new game hands it over; only the rental building answers.
#include "engine/scene/coroutine.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "game/devtools/diagnostic_stage.h"
#include "game/houses/ui_map/ui_map.h"

using diagnostic_stage::Stage;

namespace {

Node* forced_rental_demo() {
    Stage s = diagnostic_stage::with_interface(diagnostic_stage::clock_world());
    diagnostic_stage::add_backdrop(s.ui);
    auto* map = dynamic_cast<UIMap*>(SceneRegistry::instantiate(UIMap::SCENE));
    if (!map) return s.world;
    s.ui->add_child(map);
    start_task(map, [](UIMap* m) -> Task {
        co_await frames(2);
        if (SceneTree* tree = m->get_tree()) tree->set_paused(true);
        m->enter_forced_first_rental_mode();
    }(map));
    return s.world;
}

}  // namespace

REGISTER_SCENE("res://diagnostics/ui_map/forced_rental", false, [] { return forced_rental_demo(); });
