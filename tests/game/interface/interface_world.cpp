/*
 * Builds the world that the interface and loadout tests run in. SetUp writes small item records
 * into a temporary content root, starts the world on them, and then adds the decorate manager and
 * the parent nodes under which bags and message boxes appear. The records have to be written
 * before start_world(), so that the world finds them when it starts. The remaining helpers write
 * events, set the player's state and count logged lines.
 */
#include "tests/game/interface/interface_world.h"

#include "engine/ui/control.h"

namespace {

// A buff record with a tag (inline, so items carry it without a file).
String buff(const char* id, const char* tag) {
    // An empty tag gives an empty tag list and not a list holding an empty string.
    return String(R"({"record_type": "BuffData", "id": ")") + id + R"(", "buff_name": ")" + id +
           R"(", "duration": 60.0, "tags": [)" + (tag[0] ? String("\"") + tag + "\"" : String()) + "]}";
}

String carried(const char* tags, const String& buffs_json = "") {
    // Returns JSON members without outer braces, to be placed inside the record that root.item()
    // writes. Tags arrive already quoted, and buffs as finished objects joined by commas.
    return String(R"("tags": [)") + tags +
           R"(], "properties": {"record_type": "ItemProperties", "use_consume": true, "buffs": [)" + buffs_json + "]}";
}

}  // namespace

void InterfaceWorld::SetUp() {
    root.item("resource/items_data/items/B1", "B1",
              carried(R"("WorkBag", "StudyBag", "FishingBag")", buff("BUFF_W", "")));
    root.item("resource/items_data/items/B2", "B2", carried(R"("WorkBag", "StudyBag", "FishingBag")"));
    root.item("resource/items_data/items/B3", "B3", carried(R"("StudyBag", "FitnessBag")"));
    root.item(
        "resource/items_data/items/M1", "M1",
        carried(R"("MakeBag", "IncidentBag", "TravelBag")",
                buff("BUFF_PLAIN", "") + ", " + buff("BUFF_MAKE", "MakeBag") + ", " + buff("BUFF_INC", "IncidentBag")));
    // Gives an incident-help buff twice, so a hint lists it once.
    root.item("resource/items_data/items/H1", "H1",
              carried(R"("IncidentBag")", buff("BUFF180", "IncidentBag") + ", " + buff("BUFF181", "IncidentBag")));
    root.item("resource/items_data/clothes/PF50", "PF50", R"("properties": {"record_type": "ItemProperties"})");
    root.item(
        "resource/items_data/furnitures/BED", "BED",
        R"("category_id": "家具", "sub_category_id": "床", "properties": {"record_type": "ItemProperties", "placeable": true})");
    root.item(
        "resource/items_data/furnitures/BENCH", "BENCH",
        R"("category_id": "家具", "sub_category_id": "椅子", "properties": {"record_type": "ItemProperties", "placeable": true, "place_type": 2})");

    start_world();
    buffs = BuffHandler::get();
    menus = MenuManager::get();
    // Stops the set-up here, before the managers are dereferenced below.
    ASSERT_TRUE(items && buffs && gs && menus);
    decor = new DecorateManager();
    world->add_child(decor);

    auto* bag_parent = new Control();
    bag_parent->set_name("Bags");
    world->add_child(bag_parent);
    bags = bag_parent;
    menus->loadout_parent = bag_parent;
    boxes = new Node();
    boxes->set_name("Boxes");
    world->add_child(boxes);
    menus->onetime_confirm_panel_parent = boxes;
}

void InterfaceWorld::event_record(int id, const String& members) {
    // Id 5 writes event5.json with eid "5" and name "e5". Extra members are given without a
    // leading comma, which is added when there are any.
    root.write("resource/event/event" + String(std::to_string(id)) + ".json",
               String(R"({"record_type": "EventData", "eid": ")") + std::to_string(id) + R"(", "event_name": "e)" +
                   std::to_string(id) + R"(", "event_time": "1")" + (members.empty() ? "" : ", " + members) + "}");
}

void InterfaceWorld::set_state(const String& name) {
    PlayerStateMachine* sm = player->character_sm();
    // The old context is dropped and the player passes through idle first, so the target state is
    // entered afresh even when the player was already in it.
    sm->state_context = Dictionary();
    sm->change_state("idle");
    if (name != "idle") sm->change_state(name);
}

int InterfaceWorld::count_lines(const String& part) const {
    int n = 0;
    // A line counts once, however often the text occurs in it.
    for (const String& l : root.lines)
        if (l.find(part) != String::npos) ++n;
    return n;
}
