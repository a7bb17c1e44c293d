// One employee or recruitment candidate of the player's company: who it is, how it performs, what
// it is paid and how it looks (skin names that dress its skeletal avatar). The same object is
// shared by every list that holds it: the recruitment board, the company's hire list, its desk
// seats and the staff views. Saved as an employee dictionary (to_dict / from_dict).
#pragma once

#include "engine/core/object.h"
#include "game/items/item_slot.h"

class Employee : public RefCounted {
    OBJ_CLASS(Employee, RefCounted)

public:
    static constexpr const char* ID_PREFIX = "employee_";
    static constexpr const char* ROLE_WORKER = "worker";
    static constexpr const char* ROLE_MANAGER = "manager";

    // A fresh employee_id, unique among the employees of the running game.
    Employee();

    String employee_id;
    String employee_name;  // a translation key for NPC-based employees
    // Template path of an NPC-based employee; "" for random ones.
    String generate_from;
    double leadership = 0.0;
    double management_power = 0.0;
    double work_power = 0.0;
    int64_t potential = 0;  // studies left
    double attitude = 0.0;
    // Computed by calculate_attitude_offset; never saved.
    double attitude_offset = 0.0;
    double salary_req = 0.0;  // a whole number
    Array talent;             // talent names; a company type raises that company's profit
    // Base skin of the skeletal avatar.
    String base_skin;
    // Skin parts added on top of the base skin; "" for none.
    String eye;
    String hair;
    String torso;
    String legs;
    String foot;
    bool is_learning = false;
    Ref<ItemSlot> learning_item;  // null for none
    int64_t current_salary = 0;   // paid per business cycle
    int64_t experience = 0;
    String company_id;
    String role_id;  // ROLE_WORKER, ROLE_MANAGER or "" when not seated

    // Sets attitude_offset: 0 without a role; otherwise options["attitude_offset"] plus the salary
    // term (current_salary against salary_req) plus total_leadership / 5.
    void calculate_attitude_offset(double total_leadership, const Dictionary& options = Dictionary());
    // The salary term of the attitude offset for a salary against a requirement.
    static double salary_attitude_term(double current_salary, double salary_req);

    // The employee dictionary: every field but attitude_offset, in field order.
    Dictionary to_dict() const;
    // A new employee read from an employee dictionary; its saved employee_id replaces the fresh
    // one and raises the id counter past it. A missing or mistyped key gives the field's default
    // with a log line ("current_salary", "experience", "company_id" and "role_id" may be absent
    // silently); an empty "learning_item" gives none.
    static Ref<Employee> from_dict(const Dictionary& data);

    static void bind_members(ClassBinder& b);

private:
    static void note_restored_id(const String& id);
};
