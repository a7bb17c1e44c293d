// A slot of the real main world, tampered with one field at a time and loaded through the game's
// own loader: each bad value is refused or dropped with a warning naming its record and field,
// what it would have set keeps its value, and the rest of the slot loads.
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

#include "engine/core/file_access.h"
#include "game/careers/company/my_company_panel.h"
#include "game/careers/employee.h"
#include "game/characters/player.h"
#include "game/houses/generic_entity.h"
#include "game/houses/rental/house_rental_feature_root.h"
#include "game/houses/ui_store/ui_store.h"
#include "game/interface/home_settings_panel.h"
#include "game/interface/hud/hud_clock.h"
#include "game/interface/menu_manager.h"
#include "game/interface/volume_rows.h"
#include "game/items/crafting/crafting_manager.h"
#include "game/items/item_manager.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/saving/save_file.h"
#include "game/simulation/services/sound_manager.h"

#include "tests/game/simulation/menu/menu_test_world.h"
#include "tests/game/simulation/saving/saving_test_world.h"

namespace {

// NaN is neither below nor above a bound, so a plain range comparison does not settle it. The rows
// that use it therefore expect the "not a finite number" warning or just the loss of the value,
// while 1e300 is finite and has to fail on its range.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr int64_t INT_MAX64 = std::numeric_limits<int64_t>::max();

// The baseline every row starts from: a clock, gold, one hired and seated employee, one store
// listing, one rental contract and a stack of the shipped world's records.
constexpr double CLOCK = 5000.0;
constexpr int64_t GOLD = 1234;
const char* const EMPLOYEE_ID = "employee_9001";

// Built through Employee::to_dict, so the record has the shape the class itself writes. Each call
// makes a new dictionary with the same employee_id, which lets the hired list and the seats name
// one and the same person.
Dictionary employee_record() {
    Ref<Employee> e = Ref<Employee>::make();
    e->employee_id = EMPLOYEE_ID;
    e->employee_name = "Tess";
    e->potential = 3;
    e->salary_req = 200;
    e->current_salary = 220;
    e->work_power = 4;
    return e->to_dict();
}

// A valid contract that started at 4000, before CLOCK at 5000, with one cycle still to complete.
// The rental rows change one field of it, so a refusal can only come from that field.
Dictionary contract_record() {
    return Dictionary{{"offer_id", "offer_a"},      {"house_id", "WP2001"},        {"house_name", "H"},
                      {"house_icon_path", ""},       {"duration_days", int64_t(5)}, {"total_cycles", int64_t(1)},
                      {"completed_cycles", int64_t(0)}, {"rent_per_cycle", int64_t(100)},
                      {"accumulated_gold", int64_t(100)}, {"started_at_game_time", 4000.0}};
}

// The record whose "self" ends with the name, or whose "proxy_prop" is it.
Dictionary* record_of(std::vector<Dictionary>& records, const String& name) {
    // The first match wins, and a record is tested by path before its proxy_prop. For the path
    // "/root/World/C" and the name "C" the last character is compared; the length test comes first
    // because a path shorter than the name would make the start position negative. The result
    // points into the vector, so it holds only while the vector neither grows nor goes away.
    for (Dictionary& r : records) {
        const String self = r.get("self", "").to_string();
        if (self.size() >= name.size() && self.compare(self.size() - name.size(), name.size(), name) == 0) return &r;
        if (r.get("proxy_prop", "").to_string() == name) return &r;
    }
    // The row loop asserts on this, so a misspelt record name in a row stops the test instead of
    // tampering with nothing.
    return nullptr;
}

// Plain pointers taken once after the world has opened and used for all rows. They own nothing and
// count on a load filling the existing objects rather than replacing them.
struct Loaded {
    GameLogic* logic;
    Player* player;
    MyCompanyPanel* company;
    UIStore* store;
    HouseRentalFeatureRoot* rental;
    SceneTree* tree;

    // Counts what the store would write to a save, so a refused listing must be gone from its own
    // data too.
    size_t listings() const { return store->get_save_data().get("store_data").as_array().size(); }
    size_t contracts() const { return rental->get_controller()->get_active_contracts().size(); }
    int furniture() const { return int(tree->get_nodes_in_group(GenericEntity::FURNITURE_GROUP).size()); }
    int64_t stacks() const { return int64_t(ItemManager::get()->item_slots.size()); }
};

// One tampering and its expected result. The tamper function gets a deep copy of the baseline
// record. A null check means that the listing and the contract must both still be there; a row
// with its own check takes over that part.
struct Row {
    const char* name;
    const char* record;  // the end of its "self" path, or its "proxy_prop"
    std::function<void(Dictionary&)> tamper;
    const char* warning;  // a part of the warning line
    std::function<void(const Loaded&)> check;
    bool keeps_copy = false;  // the slot's copy is kept aside as a damaged save is
};

// Replaces the hired list by one employee with a single changed field. The seat in
// in_desk_employee keeps its good record, so the bad value arrives through the hired list alone.
void set_employee_field(Dictionary& company, const char* key, const Variant& value) {
    Dictionary e = employee_record();
    e[key] = value;
    company["hired_employees"] = Array{e};
}

// The state is copied deeply, changed and put back, so the dictionary it was read from stays as it
// was. The test also calls this on the baseline with the value offer_id already has, simply to
// plant the valid contract.
void set_contract_field(Dictionary& rental, const char* key, const Variant& value) {
    Dictionary c = contract_record();
    c[key] = value;
    Dictionary state = rental.get("state").as_dict().duplicate(true);
    state["active_contract"] = Array{c};
    rental["state"] = state;
}

// Adds a stack behind the existing ones. Its slot_index is worked out before the push, so with 12
// stacks the new one gets 12, its own place in the list. The loader must drop this one and keep
// the others, which the stack count shows.
void set_stack(Dictionary& items, const Variant& id, const Variant& quantity) {
    Array stacks = items.get("items_data").as_array().duplicate(true);
    stacks.push_back(Dictionary{{"item_id", id}, {"quantity", quantity}, {"slot_index", int64_t(stacks.size())},
                                {"custom_properties", Dictionary()}});
    items["items_data"] = stacks;
}

// The records stand one after the other in the order given, in the same non-JSON form that
// read_records is asked for below.
Bytes encode_records(const std::vector<Dictionary>& records) {
    Bytes blob;
    for (const Dictionary& r : records) SaveFile::append_record(blob, r, false);
    return blob;
}

}  // namespace

TEST(TamperedSlot, EachBadFieldIsRefusedWithAWarningAndTheRestLoads) {
    // Declared before the world, so it is destroyed after it.
    ShippedContent content;
    MenuTestWorld w;
    w.saving()->set_slot("1");
    w.open_world(30);
    MenuManager* menus = MenuManager::get();
    // A panel of another class turns into null in the cast, and the assertion below ends the test
    // before anything is read through it.
    const Loaded at{GameSystem::get()->game_logic.get(),
                    Player::current(),
                    dynamic_cast<MyCompanyPanel*>(menus->my_company_panel.get()),
                    dynamic_cast<UIStore*>(menus->ui_store.get()),
                    dynamic_cast<HouseRentalFeatureRoot*>(menus->house_rental_feature.get()),
                    &w.tree};
    ASSERT_TRUE(at.logic && at.player && at.company && at.store && at.rental);
    // A real save supplies the records, so the rows tamper with what the game writes and not with
    // an imitation. The fields set below then give known values to compare with.
    w.save_and_wait();
    const String slot = SavingManager::slot_file_path("1");
    Bytes shipped;
    ASSERT_TRUE(FileAccess::read_bytes(slot, shipped));
    std::vector<Dictionary> baseline = SaveFile::read_records(shipped, false).records;
    record_of(baseline, "game_logic")->operator[]("last_update_time") = CLOCK;
    record_of(baseline, "player")->operator[]("current_gold") = GOLD;
    Dictionary& company = *record_of(baseline, "my_company_panel");
    company["hired_employees"] = Array{employee_record()};
    // Seat 0 holds the employee of the hired list, matched by id. The key is an integer; a row
    // below shows that a text key is not accepted.
    company["in_desk_employee"] = Dictionary{{int64_t(0), employee_record()}};
    record_of(baseline, "UIStore")->operator[]("store_data") =
        Array{Dictionary{{"item_id", "PF50"}, {"custom_properties", Dictionary()}, {"quantity", 2}, {"price", 10}}};
    set_contract_field(*record_of(baseline, "HouseRentalFeatureRoot"), "offer_id", "offer_a");

    // Raised by the slot_damaged signal. The handler holds a reference to this local, so rows are
    // judged by the difference over their own load, not by the total.
    int copies = 0;
    w.saving()->connect("slot_damaged", Callable([&](const Array&) { ++copies; }, w.saving()));
    // Writes the records as the slot file and loads it. Pending writes are flushed first, as a
    // save still in the queue could otherwise land on top of the tampered file. A failed ASSERT in
    // here fails the test but leaves only the lambda.
    auto load = [&](const std::vector<Dictionary>& records) {
        w.saving()->flush_pending_writes();
        ASSERT_TRUE(FileAccess::write_bytes(slot, encode_records(records)));
        w.saving()->load_game();
        // The load runs over several frames. The limit of 120 turns a load that never ends into a
        // failure instead of a hang, and the three further steps let the world run on before it is
        // checked.
        for (int i = 0; i < 120 && w.saving()->is_loading(); ++i) w.step();
        ASSERT_FALSE(w.saving()->is_loading());
        w.step(3);
    };
    // The untampered baseline goes first. Only when all its parts are seen to arrive can a part
    // missing later be put down to a row's tampering.
    load(baseline);
    ASSERT_DOUBLE_EQ(at.logic->get_last_update_time(), CLOCK);
    ASSERT_EQ(at.player->current_gold(), GOLD);
    ASSERT_EQ(at.company->hired_employees.size(), 1u);
    ASSERT_EQ(at.company->in_desk_employee.size(), 1u);
    ASSERT_EQ(at.listings(), 1u);
    ASSERT_EQ(at.contracts(), 1u);
    // The shipped content decides these counts, so they are measured after the baseline load
    // rather than written here as numbers.
    const int furniture = at.furniture();
    const int64_t stacks = at.stacks();
    ASSERT_GT(furniture, 0);
    // A copy, so that a later change to the manager's own list cannot change the expected value
    // along with it.
    const Array recipes = CraftingManager::get()->unlocked_recipes.duplicate();

    auto employee = [](const Loaded& l) { return l.company->hired_employees.at(0); };
    // Three outcomes occur. A bad field of an employee falls to its default while the employee
    // stays: potential goes from 3 to 0. A listing, contract or stack with a bad field is dropped
    // whole. A container of the wrong type is ignored, the earlier one stays and a copy of the
    // slot is kept. That earlier one comes from the previous row's load, so the row with the wrong
    // rental state must not directly follow a row that drops the contract.
    const Row rows[] = {
        {"clock far in the future", "game_logic", [](Dictionary& r) { r["last_update_time"] = 1e300; },
         "last_update_time 超出范围", [](const Loaded& l) { EXPECT_EQ(HudClock::day_text(l.logic->get_last_update_time()), "14"); }},
        {"clock NaN", "game_logic", [](Dictionary& r) { r["last_update_time"] = NaN; }, "last_update_time 不是有限的数", nullptr},
        {"clock negative", "game_logic", [](Dictionary& r) { r["last_update_time"] = -360.0; }, "last_update_time 超出范围",
         nullptr},
        {"clock a text", "game_logic", [](Dictionary& r) { r["last_update_time"] = "noon"; }, "last_update_time 应为", nullptr},
        {"gold 2^63-1", "player", [](Dictionary& r) { r["current_gold"] = INT_MAX64; }, "current_gold 超出范围", nullptr},
        {"gold negative", "player", [](Dictionary& r) { r["current_gold"] = int64_t(-5); }, "current_gold 超出范围", nullptr},
        {"gold 1e300", "player", [](Dictionary& r) { r["current_gold"] = 1e300; }, "current_gold", nullptr},
        {"potential NaN", "my_company_panel", [](Dictionary& r) { set_employee_field(r, "potential", NaN); },
         "potential 不是有限的数", [&](const Loaded& l) { EXPECT_EQ(employee(l)->potential, 0); }},
        {"current salary 1e300", "my_company_panel",
         [](Dictionary& r) { set_employee_field(r, "current_salary", 1e300); }, "current_salary 超出范围",
         [&](const Loaded& l) { EXPECT_EQ(employee(l)->current_salary, 0); }},
        {"experience 2^63-1", "my_company_panel", [](Dictionary& r) { set_employee_field(r, "experience", INT_MAX64); },
         "experience 超出范围", [&](const Loaded& l) { EXPECT_EQ(employee(l)->experience, 0); }},
        {"salary requirement negative", "my_company_panel",
         [](Dictionary& r) { set_employee_field(r, "salary_req", -200.0); }, "salary_req 超出范围",
         [&](const Loaded& l) { EXPECT_EQ(employee(l)->salary_req, 0.0); }},
        {"hired staff of the wrong type", "my_company_panel", [](Dictionary& r) { r["hired_employees"] = "Tess"; },
         "hired_employees 应为 Array", nullptr, true},
        {"seats of the wrong type", "my_company_panel", [](Dictionary& r) { r["in_desk_employee"] = Array{1}; },
         "in_desk_employee 应为 Dictionary", nullptr, true},
        {"a seat key that is no number", "my_company_panel",
         [](Dictionary& r) { r["in_desk_employee"] = Dictionary{{"left", employee_record()}}; }, "in_desk_employee",
         [](const Loaded& l) { EXPECT_EQ(l.company->in_desk_employee.size(), 0u); }},
        {"one employee on three seats", "my_company_panel",
         [](Dictionary& r) {
             // All three seats carry the same employee_id. One seat must survive, and the hired
             // list still has its one entry.
             r["in_desk_employee"] = Dictionary{{int64_t(0), employee_record()},
                                                {int64_t(1), employee_record()},
                                                {int64_t(2), employee_record()}};
         },
         "多个座位", [](const Loaded& l) { EXPECT_EQ(l.company->in_desk_employee.size(), 1u); }},
        {"produce power 1e300", "my_company_panel", [](Dictionary& r) { r["total_produce_power"] = 1e300; },
         "total_produce_power 超出范围", [](const Loaded& l) { EXPECT_EQ(l.company->get_total_produce_power(), 0.0); }},
        {"material value NaN", "my_company_panel", [](Dictionary& r) { r["total_material_value"] = NaN; },
         "total_material_value 不是有限的数", nullptr},
        {"furniture list of the wrong type", "DecorateManager", [](Dictionary& r) { r["furniture_list"] = 7; },
         "furniture_list 应为 Array", nullptr, true},
        {"furniture at NaN", "DecorateManager",
         [](Dictionary& r) {
             // The write to first has to reach the element inside list, so this relies on both
             // naming the same dictionary. The furniture count is compared afterwards, so the
             // piece must still be placed although its pos_x is refused.
             Array list = r.get("furniture_list").as_array().duplicate(true);
             Dictionary first = list.get(0).as_dict();
             first["pos_x"] = NaN;
             r["furniture_list"] = list;
         },
         "pos_x 不是有限的数", nullptr},
        {"store listings of the wrong type", "UIStore", [](Dictionary& r) { r["store_data"] = "shelf"; },
         "store_data 应为 Array", nullptr, true},
        {"a listing of 2^63-1 units", "UIStore",
         [](Dictionary& r) {
             // The listing is refused whole rather than cut down to a permitted quantity, hence no
             // listings at all afterwards.
             r["store_data"] = Array{Dictionary{{"item_id", "PF50"}, {"quantity", INT_MAX64}, {"price", 10}}};
         },
         "quantity 超出范围", [](const Loaded& l) { EXPECT_EQ(l.listings(), 0u); }},
        {"rental state of the wrong type", "HouseRentalFeatureRoot", [](Dictionary& r) { r["state"] = Array(); },
         "state 应为 Dictionary", nullptr, true},
        {"contract length a text", "HouseRentalFeatureRoot",
         [](Dictionary& r) { set_contract_field(r, "duration_days", "ten"); }, "duration_days 应为数",
         [](const Loaded& l) { EXPECT_EQ(l.contracts(), 0u); }},
        {"contract length NaN", "HouseRentalFeatureRoot", [](Dictionary& r) { set_contract_field(r, "duration_days", NaN); },
         "duration_days 不是有限的数", [](const Loaded& l) { EXPECT_EQ(l.contracts(), 0u); }},
        {"contract length negative", "HouseRentalFeatureRoot",
         [](Dictionary& r) { set_contract_field(r, "duration_days", int64_t(-3)); }, "duration_days 超出范围",
         [](const Loaded& l) { EXPECT_EQ(l.contracts(), 0u); }},
        {"contract gold near 2^63", "HouseRentalFeatureRoot",
         [](Dictionary& r) { set_contract_field(r, "accumulated_gold", INT_MAX64 - 10); }, "accumulated_gold 超出范围",
         [](const Loaded& l) { EXPECT_EQ(l.contracts(), 0u); }},
        {"a stack of an unknown item", "ItemManager", [](Dictionary& r) { set_stack(r, "WP999999", int64_t(1)); },
         "WP999999 不存在", nullptr},
        {"a stack of no units", "ItemManager", [](Dictionary& r) { set_stack(r, "PF50", int64_t(0)); },
         "quantity 超出范围", nullptr},
        {"a stack of 2^63-1 units", "ItemManager", [](Dictionary& r) { set_stack(r, "PF50", INT_MAX64); },
         "quantity 超出范围", nullptr},
        {"unlocked recipes of the wrong type", "CraftingManager", [](Dictionary& r) { r["unlocked_recipes"] = "SP1"; },
         "unlocked_recipes 应为 Array", nullptr, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<Dictionary> records;
        // A shallow copy would share nested lists and dictionaries with the baseline, and one
        // row's tampering would show up in the rows after it.
        for (const Dictionary& r : baseline) records.push_back(r.duplicate(true));
        Dictionary* target = record_of(records, row.record);
        ASSERT_NE(target, nullptr) << row.record;
        row.tamper(*target);
        const int copies_before = copies;
        // Opened just before the load and closed at the end of the row, so a warning from an
        // earlier row cannot satisfy this one.
        SavingLogCapture log;
        load(records);
        // At least one line, as the same fault may be reported more than once; the number of
        // copies kept, in contrast, must be exact.
        EXPECT_GE(log.count(row.warning), 1) << row.warning;
        EXPECT_EQ(copies - copies_before, row.keeps_copy ? 1 : 0);
        // What the bad field would have set keeps its value; the rest of the slot loaded.
        EXPECT_NEAR(at.logic->get_last_update_time(), CLOCK, 15.0);  // a refused clock keeps running
        EXPECT_EQ(at.player->current_gold(), GOLD);
        // Holds for the row with "Tess" in place of the list too: the list from the load before is
        // still there.
        EXPECT_EQ(at.company->hired_employees.size(), 1u);
        EXPECT_EQ(at.furniture(), furniture);
        EXPECT_EQ(at.stacks(), stacks);
        EXPECT_EQ(CraftingManager::get()->unlocked_recipes, recipes);
        if (row.check) row.check(at);
        else {
            // Skipped for rows with their own check, since several of those expect the listing or
            // the contract to be gone.
            EXPECT_EQ(at.listings(), 1u);
            EXPECT_EQ(at.contracts(), 1u);
        }
    }
}

// The settings file is outside input too: a volume or window flag that is no value in its range
// is warned about, read as the default and replaced in the file.
TEST(TamperedSettings, BadValuesReadAsTheDefaultAndAreReplacedInTheFile) {
    // Both settings are read in each case, though the file holds only one of them. The other is
    // missing and must give its default, 1.0 or true.
    struct Case {
        const char* name;
        const char* line;  // under [audio_settings] or [video_settings]
        bool audio;
        double volume;     // music, as read
        bool fullscreen;   // as read
    };
    const Case cases[] = {
        {"music NaN", "music=nan", true, 1.0, true},
        {"music 1e300", "music=1e300", true, 1.0, true},
        {"music negative", "music=-0.5", true, 1.0, true},
        {"music 2^63-1", "music=9223372036854775807", true, 1.0, true},
        {"music a text", "music=\"loud\"", true, 1.0, true},
        {"music in range", "music=0.25", true, 0.25, true},
        {"window flag a number", "fullscreen=3", false, 1.0, true},
        {"window flag in range", "fullscreen=false", false, 1.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuTestWorld w;
        const String section = c.audio ? "[audio_settings]\n" : "[video_settings]\n";
        // ConfigUtils works on a copy in memory, so the new text counts only after the reload.
        ASSERT_TRUE(FileAccess::write_text(ConfigUtils::config_file_path(), section + c.line + "\n"));
        ConfigUtils::reload();
        // Opened after the reload, so only warnings given while the values are read are counted.
        SavingLogCapture log;
        EXPECT_EQ(SoundManager::get()->get_volume_from_config(SoundManager::MUSIC), c.volume);
        EXPECT_EQ(ConfigUtils::get_flag(HomeSettingsPanel::VIDEO_SECTION, HomeSettingsPanel::FULLSCREEN_KEY, true),
                  c.fullscreen);
        // Derived from the results: both at their default means refused. This works because the
        // two valid cases use other values, 0.25 and false; a valid music=1 would wrongly be
        // expected to warn.
        const bool refused = c.volume == 1.0 && c.fullscreen;
        EXPECT_EQ(log.count("[SettingsManager]") >= 1, refused);
        EXPECT_EQ(volume_rows::percent_text(SoundManager::get()->get_volume_from_config(SoundManager::MUSIC)),
                  c.volume == 1.0 ? "100" : "25");
        // What was refused is gone from the file: reading it again warns no more.
        ConfigUtils::reload();
        // The same two reads as before, now on the file as the first reads left it. A bad value
        // still in it would warn again.
        SavingLogCapture again;
        SoundManager::get()->get_volume_from_config(SoundManager::MUSIC);
        ConfigUtils::get_flag(HomeSettingsPanel::VIDEO_SECTION, HomeSettingsPanel::FULLSCREEN_KEY, true);
        EXPECT_EQ(again.count("[SettingsManager]"), 0);
    }
}
