/*
 * Deals candidates from a weighted template pool, shows them as cards and saves them. A paid
 * refresh takes the player's gold, then refresh_employee draws from the NPC pool and the random
 * pool through batch_generate_employee, which rolls each employee from its template.
 * current_candidates is the shared state: the methods here that change it finish by rebuilding the
 * cards from it with update_ui. The scene builder at the end reads the pool file into each new
 * panel.
 */
#include "game/careers/recruitment/recruitment_panel.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "game/careers/company/staff/staff_company.h"
#include "game/careers/employee_data.h"
#include "game/careers/recruitment/recruitment_people_card.h"
#include "game/characters/npc_data.h"
#include "game/characters/player.h"
#include "game/interface/close_owner_parent_button.h"
#include "game/interface/game_theme.h"
#include "game/interface/menu_manager.h"
#include "game/interface/widget_layout.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/utils/file_utils.h"
#include "game/simulation/utils/random_utils.h"

REGISTER_CLASS(RecruitmentPanel);

RecruitmentPanel::RecruitmentPanel() { set_name("RecruitmentPanel"); }

// Merges the pool into one weight table by path, then draws from it count times. count limits the
// draws, not the successes: a template that fails to load uses up its draw, and no other is drawn
// in its place.
std::vector<Ref<Employee>> RecruitmentPanel::batch_generate_employee(const Array& pool, int64_t count, bool repeatable,
                                                                     const Dictionary& options) const {
    // Path -> pool entry, in pool order; the shared weighted draw picks by "chance".
    Dictionary entries;
    const Array blacklist = options.get("blacklist_temp", Array()).as_array();
    for (const Variant& v : pool) {
        const Dictionary entry = v.as_dict();
        const Variant path = entry.get("path", String());
        // Blacklisted paths never enter the table, so they take no share of the odds and waste no
        // draw.
        if (!blacklist.empty() && blacklist.has(path)) continue;
        // Entries of one path keep their own weights: the path is drawn with their sum.
        if (entries.has(path)) {
            // The sum is written to a copy, which leaves the caller's pool entry as it was. Two
            // entries of one path with chances 2 and 3 become a single entry of 5.
            Dictionary merged = entries.get(path).as_dict().duplicate();
            merged["chance"] = merged.get("chance", 0).to_float() + entry.get("chance", 0).to_float();
            entries[path] = merged;
        } else {
            entries[path] = entry;
        }
    }
    std::vector<Ref<Employee>> out;
    for (int64_t n = 0; n < count; ++n) {
        const Variant path = RandomUtils::random_pick1_fromdict_withchance(entries);
        if (path.is_nil()) continue;
        if (Ref<Employee> e = generate_employee_from_template(path.to_string()); e.is_valid()) out.push_back(e);
        // Removes the path with its whole summed weight, even when its template did not load, so a
        // template is drawn at most once per batch.
        if (!repeatable) entries.erase(path);
    }
    return out;
}

// A template with an npc_id takes name and skin from the NPC record, and a record that does not
// load also gives null. A template without one draws name and looks from its own pools. Both kinds
// then share the stat, talent and salary steps.
Ref<Employee> RecruitmentPanel::generate_employee_from_template(const String& path) const {
    if (path.empty()) {
        Logger::error("employee template path required");
        return Ref<Employee>();
    }
    Ref<EmployeeData> data = ResourceLoader::load_as<EmployeeData>(path);
    if (data.is_null()) {
        Logger::error("[RecruitmentPanel] employee template %s does not load", path);
        return Ref<Employee>();
    }
    Ref<Employee> e = Ref<Employee>::make();
    if (!data->npc_id.empty()) {
        Ref<NPCData> npc = ResourceLoader::load_as<NPCData>(data->npc_id);
        if (npc.is_null()) {
            Logger::error("[RecruitmentPanel] NPC record %s of template %s does not load", data->npc_id, path);
            return Ref<Employee>();
        }
        e->employee_name = npc->npc_name;
        // Set for NPC-based employees only. It is the template path, the same form of key that the
        // blacklist in batch_generate_employee is matched against.
        e->generate_from = path;
        e->base_skin = npc->npc_skin;
    } else {
        e->employee_name = RandomUtils::pick_one(data->name_pool).to_string();
        e->base_skin = RANDOM_BASE_SKIN;
        // Each appearance field is paired by pointer with its own pool, so the pick is written
        // straight into the employee; a nil pick is stored as an empty string.
        for (auto [field, pool] : {std::pair{&e->eye, &data->eye_pool}, std::pair{&e->hair, &data->hair_pool},
                                   std::pair{&e->torso, &data->torso_pool}, std::pair{&e->legs, &data->legs_pool},
                                   std::pair{&e->foot, &data->foot_pool}}) {
            const Variant pick = RandomUtils::pick_one(*pool);
            *field = pick.is_nil() ? String() : pick.to_string();
        }
    }
    e->leadership = generate_value_from_dict(data->leadership);
    e->management_power = generate_value_from_dict(data->management_power);
    e->work_power = generate_value_from_dict(data->work_power);
    // Potential is kept whole and rounded to the nearest, so a roll of 3.6 becomes 4; the other
    // stats keep their fractions.
    e->potential = int64_t(std::round(generate_value_from_dict(data->potential)));
    e->attitude = generate_value_from_dict(data->attitude);
    for (const auto& [key, value] : data->talent) {
        const String name = key.to_string();
        // A key that starts with "group" holds a table from which one name is drawn, where
        // "nothing" means no talent. Any other key is itself a talent, given for certain whatever
        // its value. One group and one plain key therefore give one or two talents.
        if (name.rfind("group", 0) == 0) {
            const Variant drawn = RandomUtils::random_pick1_fromdict2(value.as_dict(), Dictionary());
            if (!drawn.is_nil() && drawn.to_string() != "nothing") e->talent.push_back(drawn.to_string());
        } else {
            e->talent.push_back(name);
        }
    }
    // Has to come after the stats and talents, which decide the amount. That amount is already
    // whole, so the cast for current_salary loses nothing.
    e->salary_req = double(calculate_salary_req(*e.ptr()));
    e->current_salary = int64_t(e->salary_req);
    return e;
}

double RecruitmentPanel::generate_value_from_dict(const Dictionary& range) {
    // A fixed value wins even when a range is given beside it.
    if (range.has("fixed")) return range.get("fixed").to_float();
    if (!range.has("range_min") || !range.has("range_max")) return 0.0;
    const double lo = range.get("range_min").to_float();
    double r = Random::randf_range(lo, range.get("range_max").to_float());
    if (range.has("step")) {
        const double step = range.get("step").to_float();
        // Taking off the remainder above the minimum snaps the roll down: from a minimum of 1 with
        // step 0.5, a roll of 1.8 loses 0.3 and gives 1.5. A step of zero or less is ignored,
        // which also keeps fmod away from a zero divisor.
        if (step > 0) r -= std::fmod(r - lo, step);
    }
    return r;
}

int64_t RecruitmentPanel::calculate_salary_req(const Employee& e) const {
    // Several talents raise the salary no more than one does. Powers adding up to 9.5 give 5 x (20
    // + 19) = 195 without a talent; with one and a modifier of 1.1 that is 214.5, cut to 214.
    const double m = e.talent.empty() ? 1.0 : talent_modifier;
    return int64_t(5.0 * (20.0 + 2.0 * (e.leadership + e.management_power + e.work_power)) * m);
}

void RecruitmentPanel::refresh_employee() {
    current_candidates.clear();
    Dictionary options;
    // The company's fired_npc list serves as the template blacklist. Without a company panel the
    // options stay empty and no NPC template is left out.
    if (Node* company = staff_company::panel())
        options["blacklist_temp"] = company->get("fired_npc").as_array();
    for (const Ref<Employee>& e :
         batch_generate_employee(employee_template_pool.get(EmployeeData::NPC_POOL, Array()).as_array(), npc_count,
                                 false, options))
        current_candidates.push_back(e);
    // Repeats are allowed here, since one random template can roll a different name, look and
    // stats on each draw. These candidates come after the NPC-based ones, which also sets the
    // order of the cards.
    for (const Ref<Employee>& e : batch_generate_employee(
             employee_template_pool.get(EmployeeData::RANDOM_POOL, Array()).as_array(), random_count, true))
        current_candidates.push_back(e);
    update_ui();
}

void RecruitmentPanel::paid_refresh() {
    GameSystem* gs = GameSystem::get();
    // Without a player there is nobody to charge, and the refresh still goes ahead.
    if (Player* player = gs ? gs->player.get() : nullptr) {
        // Exactly refresh_cost is enough: at a cost of 100, a player with 100 gold pays and keeps
        // 0, while one with 99 gets the message and the old candidates stay.
        if (player->current_gold() < refresh_cost) {
            if (MenuManager* menu = MenuManager::get())
                menu->show_onetime_confirm_panel("INFO_NOT_ENOUGH_MONEY_TEXT", nullptr, "", "");
            return;
        }
        player->add_gold(-refresh_cost);
    }
    refresh_employee();
}

Node* RecruitmentPanel::candidates_parent() const { return get_node_or_null(NodePath("%candidates_parent")); }

void RecruitmentPanel::update_ui() {
    Node* parent = candidates_parent();
    if (!parent) return;
    // Walks a copy of the child list, because remove_child changes the parent's children during
    // the loop.
    for (Node* child : std::vector<Node*>(parent->get_children())) {
        // Detached at once since queue_free only acts later; otherwise the old cards would still
        // sit in the grid beside the new ones.
        parent->remove_child(child);
        child->queue_free();
    }
    for (const Ref<Employee>& e : current_candidates) {
        auto* card = object_cast<RecruitmentPeopleCard>(SceneRegistry::instantiate(CARD_SCENE));
        if (!card) continue;
        parent->add_child(card);
        card->register_ui(e);
    }
}

// Only writes the label. The count belongs to the caller and is neither kept here nor saved.
void RecruitmentPanel::update_ui2(int64_t hired_count) {
    if (auto* label = dynamic_cast<Label*>(get_node_or_null(NodePath("%HiredCountLabel"))))
        label->set_text(std::to_string(hired_count));
}

void RecruitmentPanel::on_hired(const Ref<Employee>& employee) {
    std::erase(current_candidates, employee);
    update_ui();
    // Sent last, so listeners find the hired employee already gone from the list and the cards.
    emit_signal("employee_hired");
}

Dictionary RecruitmentPanel::get_save_data() const {
    Array candidates;
    for (const Ref<Employee>& e : current_candidates) candidates.push_back(e->to_dict());
    // The pool, counts and costs are not written; they come from the scene builder and the member
    // defaults.
    return Dictionary{{"self", get_path().str()}, {"current_candidates", candidates}};
}

void RecruitmentPanel::load_save_data(const Dictionary& data) {
    for (const auto& [key, value] : data) {
        const String name = key.to_string();
        // These two keys get no plain property assignment: "self" is only the node's path, and the
        // candidates are rebuilt below. Any other key is set as a property by name.
        if (name == "self" || name == "current_candidates") continue;
        set(name, value);
    }
    // Loading replaces the board instead of adding to it, so a save without candidates leaves it
    // empty.
    current_candidates.clear();
    for (const Variant& v : data.get("current_candidates", Array()).as_array()) {
        if (!v.is_dict()) {
            Logger::warn("[RecruitmentPanel] a saved candidate is not a dictionary, skipped");
            continue;
        }
        current_candidates.push_back(Employee::from_dict(v.as_dict()));
    }
    update_ui();
}

void RecruitmentPanel::_ready() {
    add_to_group("persist");
    // Held weakly, so the menu manager's reference does not keep a freed panel alive.
    if (MenuManager* menu = MenuManager::get()) menu->recruitment_panel = WeakRef<Node>(this);
    // Shows whatever candidates are already held. None are dealt here, so a new board stays empty
    // until refresh_employee or load_save_data runs.
    update_ui();
    if (auto* refresh = dynamic_cast<BaseButton*>(get_node_or_null(NodePath("%RefreshButton"))))
        refresh->connect("pressed", Callable(this, "paid_refresh"));
}

void RecruitmentPanel::bind_members(ClassBinder& b) {
    b.signal("employee_hired");
    b.property("employee_template_pool", &RecruitmentPanel::employee_template_pool);
    b.property("npc_count", &RecruitmentPanel::npc_count);
    b.property("random_count", &RecruitmentPanel::random_count);
    b.property("talent_modifier", &RecruitmentPanel::talent_modifier);
    b.property("refresh_cost", &RecruitmentPanel::refresh_cost);
    b.method("refresh_employee", &RecruitmentPanel::refresh_employee);
    b.method("paid_refresh", &RecruitmentPanel::paid_refresh);
    b.method("update_ui", &RecruitmentPanel::update_ui);
    b.method("update_ui2", &RecruitmentPanel::update_ui2);
    b.method("get_save_data", &RecruitmentPanel::get_save_data);
    b.method("load_save_data", &RecruitmentPanel::load_save_data);
    b.method_v("on_hired", [](Object* o, const Array& a) {
        static_cast<RecruitmentPanel*>(o)->on_hired(Ref<Employee>(variant_as<Employee>(a.get(0))));
        return Variant();
    });
    b.method_v("batch_generate_employee", [](Object* o, const Array& a) {
        Array out;
        // Callers by name may leave out the fourth argument, the options. The vector is repacked
        // in the same order as an Array of objects.
        for (const Ref<Employee>& e : static_cast<RecruitmentPanel*>(o)->batch_generate_employee(
                 a.get(0).as_array(), a.get(1).to_int(), a.get(2).to_bool(),
                 a.size() > 3 ? a.get(3).as_dict() : Dictionary()))
            out.push_back(Variant(static_cast<Object*>(e.ptr())));
        return Variant(out);
    });
}

namespace {

using widget_layout::part;

Node* make_recruitment_panel() {
    auto* panel = new RecruitmentPanel();
    panel->set_theme_type_variation(GameTheme::DIALOG);
    // Centred where it is placed, it grows to both sides as the cards come in.
    panel->set_h_grow_direction(Control::GROW_DIRECTION_BOTH);
    panel->set_v_grow_direction(Control::GROW_DIRECTION_BOTH);
    // Read anew for each panel built. If the file cannot be read, the panel is still made, but its
    // pool is empty and a refresh deals nobody.
    const Variant pool = FileUtils::read_json(EmployeeData::POOL_FILE);
    if (pool.is_dict())
        panel->employee_template_pool = pool.as_dict();
    else
        Logger::warn("[RecruitmentPanel] employee pool %s cannot be read", EmployeeData::POOL_FILE);
    auto* column = part(panel, new VBoxContainer(), "Column", panel);
    column->add_theme_constant_override("separation", 12);
    auto* head = part(column, new HBoxContainer(), "Head", panel);
    head->add_theme_constant_override("separation", 12);
    auto* title = part(head, new Label("RECRUIT_BOARD_TITLE"), "Title", panel);
    title->set_theme_type_variation(GameTheme::TITLE);
    title->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    part(head, new Label("RECRUIT_HIRED_COUNT"), "HiredCountCaption", panel)->set_theme_type_variation(GameTheme::CAPTION);
    auto* count = part(head, new Label("0"), "HiredCountLabel", panel, true);
    count->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    // Needs its unique name because candidates_parent looks it up with "%"; the same holds for
    // HiredCountLabel and RefreshButton.
    auto* grid = part(column, new GridContainer(), "candidates_parent", panel, true);
    // With the default counts, 2 NPC-based and 4 random candidates fill two rows of three.
    grid->set_columns(3);
    grid->add_theme_constant_override("h_separation", 12);
    grid->add_theme_constant_override("v_separation", 12);
    grid->set_custom_minimum_size({636, 300});
    auto* hint = part(column, new Label("RECRUIT_BOARD_HINT"), "Hint", panel);
    hint->set_theme_type_variation(GameTheme::CAPTION);
    auto* buttons = part(column, new HBoxContainer(), "Buttons", panel);
    buttons->set_alignment(BoxContainer::ALIGNMENT_END);
    part(buttons, new CloseOwnerParentButton(), "CloseButton", panel)->set_text("RECRUIT_CLOSE_BUTTON");
    part(buttons, new Button("RECRUIT_REFRESH_BUTTON"), "RefreshButton", panel, true)
        ->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    return panel;
}

}  // namespace

REGISTER_SCENE(RecruitmentPanel::SCENE, false, make_recruitment_panel);
