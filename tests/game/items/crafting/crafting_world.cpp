/*
 * Builds the world that the crafting tests run in and takes it down again. SetUp writes the item
 * and recipe records first, then starts the singletons that read them, connects the listeners and
 * puts a player into the scene. The listeners fill the vectors the tests inspect. The helpers act
 * on the running world: they attach a module through a buff, replace the player's job data or
 * count captured log lines.
 */
#include "tests/game/items/crafting/crafting_world.h"

#include "game/items/buff_hook_table.h"

REGISTER_CLASS(ContextEditModule);

namespace {
// A fragment without outer braces, meant to be placed inside an item's JSON object.
const char* GOODS = R"("properties": {"record_type": "ItemProperties", "use_consume": true})";
}

// The arguments are pasted into the JSON unescaped, so a quote or backslash in an id would break
// the record. The ingredients are comma-separated objects without the surrounding brackets. A type
// other than "item" is written as 0, food.
void CraftingWorld::recipe(const String& rel, const String& id, const String& type, const String& ingredients,
                           const String& output, double rate) {
    root.write("resource/items_data/recipes/" + rel + ".json",
               R"({"record_type": "CraftingRecipe", "id": ")" + id + R"(", "craft_type": )" +
                   (type == "item" ? "1" : "0") + R"(, "display_name": "NAME_)" + id +
                   R"(", "crafting_requirements": {"record_type": "CraftingRequirements", "ingredients": [)" +
                   ingredients + R"(]}, "crafting_output": ")" + output +
                   R"(", "crafting_params": {"record_type": "CraftingParams", "base_success_rate": )" +
                   format("%s", rate) + "}}");
}

void CraftingWorld::SetUp() {
    for (const char* id : {"EGG", "TOMATO", "DISH", "WOOD", "TOOL", "BONUS"})
        root.item(String("resource/items_data/items/") + id, id, GOODS);
    recipe("food/A_dish", "DISH_R", "food",
           R"({"item_id": "EGG", "quantity": 2}, {"item_id": "TOMATO", "quantity": 1})", "DISH", 1.0);
    recipe("food/B_never", "NEVER_R", "food", R"({"item_id": "EGG", "quantity": 3})", "DISH", 0.0);
    recipe("food/C_twice", "TWICE_R", "food", R"({"item_id": "EGG", "quantity": 1}, {"item_id": "EGG", "quantity": 1})",
           "DISH", 1.0);
    recipe("item/tool", "TOOL_R", "item", R"({"item_id": "WOOD", "quantity": 2})", "TOOL", 1.0);
    recipe("item/half", "HALF_R", "item", R"({"item_id": "WOOD", "quantity": 1})", "TOOL", 0.5);
    // Console lines only: warnings and errors also reach their own channel.
    sink = add_print_sink([this](PrintChannel ch, const String& text) {
        if (ch == PrintChannel::LINE) log.push_back(text);
    });

    tree = new SceneTree();
    register_simulation_autoloads(tree);
    items = ItemManager::get();
    buffs = BuffHandler::get();
    crafting = CraftingManager::get();
    // A fatal failure here ends SetUp; googletest then skips the test body but still calls
    // TearDown, which copes with the null pointers.
    ASSERT_TRUE(items && buffs && crafting);
    SignalManager* signals = SignalManager::get();
    // The payload is copied deeply, so later changes to the sender's dictionary do not alter what
    // was recorded.
    signals->connect(SignalManager::CRAFTING_COMPLETED,
                     Callable([this](const Array& a) { completed.push_back(a[0].as_dict().duplicate(true)); }));
    signals->connect(SignalManager::CRAFTING_FAILED,
                     Callable([this](const Array& a) { failed.push_back(a[0].as_dict().duplicate(true)); }));
    crafting->connect("recipe_unlocked", Callable([this](const Array& a) { unlocked.push_back(a[0].to_string()); }));

    auto* world = new Node();
    world->set_name("World");
    tree->get_root()->add_child(world);
    tree->set_current_scene(world);
    player = Player::create();
    world->add_child(player);
    GameSystem::get()->player = player;
}

void CraftingWorld::TearDown() {
    delete tree;
    // The sink's lambda holds this fixture's pointer and must be gone before the fixture is
    // destroyed.
    remove_print_sink(sink);
}

Ref<BuffInfo> CraftingWorld::with_module(BuffSlot slot, const Ref<BaseBuffModule>& module, int64_t max_stack,
                                         int64_t remove_rule) {
    // The counter lives across tests, so each buff gets a fresh id and the lookup at the end
    // cannot find another one.
    static int n = 0;
    Ref<BuffData> data = Ref<BuffData>::make();
    data->id = format("CRAFT_TEST_%d", ++n);
    data->duration = 600.0;
    data->max_stack = max_stack;
    data->buff_remove_stack_update = remove_rule;
    // The hook table gives a pointer to the BuffData member for the slot, so one helper can fill
    // whichever slot is asked for.
    data.ptr()->*BuffHookTable::row(slot).member = module;
    Ref<BuffInfo> info = BuffInfo::make(data);
    buffs->add_buff(info);
    return buffs->find_buff(data->id);
}

void CraftingWorld::give_job_perk(const String& key, const Variant& value) {
    // The whole job record is replaced, so a second call drops the perk set by the first.
    Ref<JobData> job = Ref<JobData>::make();
    job->job_context[key] = value;
    player->current_job()->current_job_data = job;
}

int CraftingWorld::count_lines(const String& part) const {
    int n = 0;
    for (const String& l : log)
        if (l.find(part) != String::npos) ++n;
    return n;
}
