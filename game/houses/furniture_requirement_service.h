// Whether a home activity that needs furniture may be done now: some placed piece (group
// "furniture", with an item id) whose item carries one of the activity's tags, with the player
// close enough to the foot of such a piece (the lower edge of its picture). Activities without a rule are always allowed. It
// keeps no state: each user makes one and asks at the moment of the action.
#pragma once

#include <vector>

#include "engine/core/ref_counted.h"

class Item;

class FurnitureRequirementService : public RefCounted {
    OBJ_CLASS(FurnitureRequirementService, RefCounted)

public:
    // Extra radius while the activity was allowed at the previous check.
    static constexpr double PROXIMITY_RELEASE_BUFFER = 8.0;
    static constexpr const char* DEFAULT_ERROR_MESSAGE = "缺少必要的家具";
    static constexpr const char* DEFAULT_PROXIMITY_ERROR = "FURNITURE_PROXIMITY_DEFAULT";

    // What one activity needs. A field left out of its table entry keeps the default here.
    struct Rule {
        std::vector<String> required_tags;  // any one qualifies a piece; none: no placement test
        String error_message = DEFAULT_ERROR_MESSAGE;
        double proximity_radius = 0;  // world units; 0 for no distance test
        String proximity_error = DEFAULT_PROXIMITY_ERROR;

        // The rule of a table entry {"required_tags", "error_message", "proximity_radius",
        // "proximity_error"}.
        static Rule from_dictionary(const Dictionary& entry);
        bool satisfied_by(const Item& item) const;
    };

    class ValidationResult : public RefCounted {
        OBJ_CLASS(ValidationResult, RefCounted)

    public:
        bool is_allowed = false;
        String error_message;  // translation key; "" when allowed
        Array missing_tags;    // the rule's tags when no qualifying piece is placed

        static void bind_members(ClassBinder& b);
    };

    // The rule table keyed by activity id, in the order of the activities.
    static const Dictionary& activity_requirements();
    // The rule of an activity, or null.
    static const Rule* find_rule(const String& activity_id);

    Ref<ValidationResult> can_perform_activity(const String& activity_id) const;
    Ref<ValidationResult> can_perform_activity_with_hysteresis(const String& activity_id, bool was_allowed) const;
    // The check of one rule against the placed pieces and the player.
    Ref<ValidationResult> evaluate(const Rule& rule, bool was_allowed) const;
    // The rule's tags; empty for an activity without a rule.
    Array get_required_tags(const String& activity_id) const;
    Array get_all_activity_ids() const;
    // False for no item and for an activity without a rule.
    bool item_satisfies_activity(const Ref<Item>& item, const String& activity_id) const;

    // A shorthand for the callers that check once.
    static Ref<ValidationResult> check(const String& activity_id);

    static void bind_members(ClassBinder& b);
};
