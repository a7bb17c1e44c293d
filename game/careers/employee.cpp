/*
 * Creates employees with unique ids, rates their pay and converts them to and from dictionaries.
 * The constructor draws an id from a process-wide counter; from_dict builds on such a fresh
 * employee, overwrites the fields it can read and lifts the counter past the restored id, so later
 * employees do not reuse it. The attitude offset is derived from salary, role and leadership and
 * is not part of the dictionary, so it has to be calculated again after loading.
 */
#include "game/careers/employee.h"

#include <atomic>
#include <cstdlib>

#include "game/simulation/saving/saved_number.h"
#include "game/simulation/services/logger.h"

namespace {

// Holds the highest number handed out or restored. It is incremented before use, so the first id
// ends in 1, and being atomic it gives two simultaneous constructions different numbers.
std::atomic<int64_t> last_employee_number{0};

// The salary term of the attitude offset, top row first: current salary at least
// salary requirement x factor.
struct SalaryStep {
    double factor;
    double term;
};
// Factors must stay in descending order, because the lookup takes the first row that the salary
// reaches.
constexpr SalaryStep SALARY_STEPS[] = {{1.5, 7},  {1.2, 5},  {1.1, 3},  {1.05, 2},  {1.0, 0},
                                       {0.95, -2}, {0.9, -4}, {0.85, -6}, {0.8, -8}, {0.7, -15}};
// Applies under the last factor: with a requirement of 200 that row needs 140, so a salary of 139
// gets this term.
constexpr double BELOW_ALL_STEPS = -25;

// Keys read with their expected kind; optional ones may be absent without a log line.
enum class Kind { TEXT, NUMBER, FLAG, LIST, DICT };

// A number may be stored as integer or float, but a boolean does not count as one.
bool has_kind(const Variant& v, Kind kind) {
    switch (kind) {
        case Kind::TEXT: return v.get_type() == Variant::STRING;
        case Kind::NUMBER: return v.get_type() == Variant::INT || v.get_type() == Variant::FLOAT;
        case Kind::FLAG: return v.get_type() == Variant::BOOL;
        case Kind::LIST: return v.get_type() == Variant::ARRAY;
        case Kind::DICT: return v.get_type() == Variant::DICTIONARY;
    }
    return false;
}

// The value of key when it has the kind; nil (with a log line unless optional and absent) else.
Variant read_key(const Dictionary& data, const char* key, Kind kind, bool optional = false) {
    // Nil is the one signal for "keep the default", so callers need not know whether the key was
    // absent or mistyped. A key that is present but holds nil fails the kind test and is logged.
    if (!data.has(key)) {
        if (!optional) Logger::warn("[Employee] from_dict: key \"%s\" missing, default used", key);
        return Variant();
    }
    const Variant v = data.get(key);
    if (has_kind(v, kind)) return v;
    // Logged for optional keys too: they may be absent, but not of the wrong kind.
    Logger::warn("[Employee] from_dict: key \"%s\" has the wrong type, default used", key);
    return Variant();
}

}  // namespace

Employee::Employee() { employee_id = ID_PREFIX + std::to_string(++last_employee_number); }

// With a requirement of 200, a salary of 220 fails 300 and 240, then meets 220 and gives 3; 190
// gives -2. A requirement of 0 is met by the first row for any salary from 0 up, so it gives 7.
double Employee::salary_attitude_term(double current, double req) {
    // The threshold is a whole salary times a factor of two decimals: a margin keeps 220 of 200
    // at x1.1 although 200 * 1.1 is a hair above 220 in doubles.
    for (const SalaryStep& step : SALARY_STEPS)
        if (current >= req * step.factor - 1e-9) return step.term;
    return BELOW_ALL_STEPS;
}

void Employee::calculate_attitude_offset(double total_leadership, const Dictionary& options) {
    // Without a role the options and leadership are ignored too, and an offset left from an
    // earlier seat is cleared.
    if (role_id.empty()) {
        attitude_offset = 0.0;
        return;
    }
    // For example, an option of 2, a salary of 240 against 200 (term 5) and a total leadership of
    // 10 (10 / 5 = 2) give 9. The stored attitude is left as it is.
    attitude_offset = options.get("attitude_offset", 0).to_float() +
                      salary_attitude_term(double(current_salary), salary_req) + total_leadership / 5.0;
}

// The keys must match those from_dict reads; a renamed key would load as its default. The talent
// list is duplicated so the dictionary does not share it with the live employee, and a null
// learning_item is written as an empty dictionary to keep the kind from_dict expects.
Dictionary Employee::to_dict() const {
    return Dictionary{
        {"employee_id", employee_id},
        {"employee_name", employee_name},
        {"generate_from", generate_from},
        {"leadership", leadership},
        {"management_power", management_power},
        {"work_power", work_power},
        {"potential", potential},
        {"attitude", attitude},
        {"salary_req", salary_req},
        {"talent", talent.duplicate()},
        {"is_learning", is_learning},
        {"learning_item", learning_item.is_valid() ? learning_item->to_dict() : Dictionary()},
        {"base_skin", base_skin},
        {"eye", eye},
        {"hair", hair},
        {"torso", torso},
        {"legs", legs},
        {"foot", foot},
        {"current_salary", current_salary},
        {"experience", experience},
        {"company_id", company_id},
        {"role_id", role_id},
    };
}

void Employee::note_restored_id(const String& id) {
    // An id without the prefix cannot collide with a generated one, so the counter ignores it.
    if (id.rfind(ID_PREFIX, 0) != 0) return;
    const String digits = id.substr(std::char_traits<char>::length(ID_PREFIX));
    // Up to 18 digits always fit in int64_t, so the conversion below cannot overflow. Longer or
    // non-numeric endings leave the counter alone, though the employee still keeps that id.
    if (digits.empty() || digits.find_first_not_of("0123456789") != String::npos || digits.size() > 18) return;
    const int64_t number = std::strtoll(digits.c_str(), nullptr, 10);
    int64_t seen = last_employee_number.load();
    // Only ever raises the counter: at 5, "employee_12" moves it to 12 and the next employee gets
    // 13, while "employee_3" changes nothing. A failed exchange reloads seen, so the loop ends
    // once the counter is at least number, whoever raised it.
    while (number > seen && !last_employee_number.compare_exchange_weak(seen, number)) {
    }
}

Ref<Employee> Employee::from_dict(const Dictionary& data) {
    // Construction already uses up a fresh number, which remains the id if the saved one is
    // missing, mistyped or empty.
    Ref<Employee> e = Ref<Employee>::make();
    auto text = [&](const char* key, String& field, bool optional = false) {
        const Variant v = read_key(data, key, Kind::TEXT, optional);
        if (!v.is_nil()) field = v.as_string();
    };
    // Numbers are finite and within [0, MAX_AMOUNT] (attitude may fall below 0), or the default stays.
    const String where = "Employee " + data.get("employee_id", "").to_string();
    auto number = [&](const char* key, double& field, double lo = 0.0) {
        const Variant v = read_key(data, key, Kind::NUMBER);
        if (!v.is_nil()) SavedNumber::read(v, lo, SavedNumber::MAX_AMOUNT, field, where, key);
    };
    auto whole = [&](const char* key, int64_t& field, bool optional = false) {
        const Variant v = read_key(data, key, Kind::NUMBER, optional);
        if (!v.is_nil()) SavedNumber::read_whole(v, 0, int64_t(SavedNumber::MAX_AMOUNT), field, where, key);
    };
    String saved_id;
    text("employee_id", saved_id);
    if (!saved_id.empty()) {
        e->employee_id = saved_id;
        note_restored_id(saved_id);
    }
    text("employee_name", e->employee_name);
    text("generate_from", e->generate_from);
    // Pairs each key with a pointer to its member so that these four share the lower bound of 0;
    // attitude is read apart because it may be negative.
    for (auto [key, field] : {std::pair{"leadership", &Employee::leadership},
                              std::pair{"management_power", &Employee::management_power},
                              std::pair{"work_power", &Employee::work_power},
                              std::pair{"salary_req", &Employee::salary_req}})
        number(key, (*e.ptr()).*field);
    number("attitude", e->attitude, -SavedNumber::MAX_AMOUNT);
    whole("potential", e->potential);
    const Variant talents = read_key(data, "talent", Kind::LIST);
    // Copied so that the employee and the source dictionary do not edit the same list.
    if (!talents.is_nil()) e->talent = talents.as_array().duplicate();
    const Variant learning = read_key(data, "is_learning", Kind::FLAG);
    if (!learning.is_nil()) e->is_learning = learning.to_bool();
    const Variant item = read_key(data, "learning_item", Kind::DICT);
    if (!item.is_nil()) e->learning_item = ItemSlot::from_dict(item.as_dict());
    for (auto [key, field] : {std::pair{"base_skin", &Employee::base_skin}, std::pair{"eye", &Employee::eye},
                              std::pair{"hair", &Employee::hair}, std::pair{"torso", &Employee::torso},
                              std::pair{"legs", &Employee::legs}, std::pair{"foot", &Employee::foot}})
        text(key, (*e.ptr()).*field);
    whole("current_salary", e->current_salary, true);
    whole("experience", e->experience, true);
    text("company_id", e->company_id, true);
    text("role_id", e->role_id, true);
    return e;
}

void Employee::bind_members(ClassBinder& b) {
    b.property("employee_id", &Employee::employee_id);
    b.property("employee_name", &Employee::employee_name);
    b.property("generate_from", &Employee::generate_from);
    b.property("leadership", &Employee::leadership).range(0, SavedNumber::MAX_AMOUNT);
    b.property("management_power", &Employee::management_power).range(0, SavedNumber::MAX_AMOUNT);
    b.property("work_power", &Employee::work_power).range(0, SavedNumber::MAX_AMOUNT);
    b.property("potential", &Employee::potential).range(0, SavedNumber::MAX_AMOUNT);
    b.property("attitude", &Employee::attitude).range(-SavedNumber::MAX_AMOUNT, SavedNumber::MAX_AMOUNT);
    // Bound without usage flags, unlike its neighbours, because the value is derived.
    b.property("attitude_offset", &Employee::attitude_offset, PROPERTY_NONE);
    b.property("salary_req", &Employee::salary_req).range(0, SavedNumber::MAX_AMOUNT);
    b.property("talent", &Employee::talent);
    b.property("base_skin", &Employee::base_skin);
    b.property("eye", &Employee::eye);
    b.property("hair", &Employee::hair);
    b.property("torso", &Employee::torso);
    b.property("legs", &Employee::legs);
    b.property("foot", &Employee::foot);
    b.property("is_learning", &Employee::is_learning);
    b.property("current_salary", &Employee::current_salary).range(0, SavedNumber::MAX_AMOUNT);
    b.property("experience", &Employee::experience).range(0, SavedNumber::MAX_AMOUNT);
    b.property("company_id", &Employee::company_id);
    b.property("role_id", &Employee::role_id);
    b.method("to_dict", &Employee::to_dict);
    // Bound through a lambda so that scripts may leave out the second argument, as C++ callers
    // can; the options are then an empty dictionary and contribute 0.
    b.method_v("calculate_attitude_offset", [](Object* o, const Array& a) {
        static_cast<Employee*>(o)->calculate_attitude_offset(a.get(0).to_float(),
                                                             a.size() > 1 ? a.get(1).as_dict() : Dictionary());
        return Variant();
    });
}

REGISTER_CLASS(Employee);
