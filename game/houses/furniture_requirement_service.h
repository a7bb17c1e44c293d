// Whether a home activity that needs furniture may be done now: some placed piece (group
// "furniture", with an item id) whose item carries one of the activity's tags, with the player
// close enough to the foot of such a piece. Activities without a rule are always allowed. It
// keeps no state: each user makes one and asks at the moment of the action.
#pragma once

#include "engine/core/ref_counted.h"

class Item;

class FurnitureRequirementService : public RefCounted {
    OBJ_CLASS(FurnitureRequirementService, RefCounted)

public:
    // Extra radius while the activity was allowed at the previous check.
    static constexpr double PROXIMITY_RELEASE_BUFFER = 8.0;

    struct Rule {
        const char* activity;
        const char* required_tag;
        const char* error_message;
        double proximity_radius;  // world units; 0 for no distance test
        const char* proximity_error;
    };

    class ValidationResult : public RefCounted {
        OBJ_CLASS(ValidationResult, RefCounted)

    public:
        bool is_allowed = false;
        String error_message;  // translation key; "" when allowed
        Array missing_tags;    // the rule's tags when no qualifying piece is placed

        static void bind_members(ClassBinder& b);
    };

    // The rule of an activity, or null.
    static const Rule* find_rule(const String& activity_id);

    Ref<ValidationResult> can_perform_activity(const String& activity_id) const;
    Ref<ValidationResult> can_perform_activity_with_hysteresis(const String& activity_id, bool was_allowed) const;
    Array get_required_tags(const String& activity_id) const;
    Array get_all_activity_ids() const;
    bool item_satisfies_activity(const Ref<Item>& item, const String& activity_id) const;

    // A shorthand for the callers that check once.
    static Ref<ValidationResult> check(const String& activity_id);

    static void bind_members(ClassBinder& b);
};
