// An incident: what the decision panel shows, the chance of success and the results of each
// outcome, and the child incident that may interrupt its handling.
#pragma once

#include "engine/scene/resource.h"

class IncidentData : public Resource {
    OBJ_CLASS(IncidentData, Resource)

public:
    String iid;
    String type;  // "smuggler_incident", "hack_incident", "invest_incident" or a plain incident
    String icon;  // picture shown as the state icon while it is handled
    String incident_name;
    Dictionary chance;
    Array child_incident;  // record paths; only the first is used
    String description;
    String display_text;
    String display_pic;
    Dictionary success_result;
    String success_text;
    Dictionary fail_result;
    String fail_text;
    Dictionary participate_result;
    String participate_text;
    Dictionary not_participate_result;
    String not_participate_text;
    Dictionary course_progress_effect;
    double base_success_chance = 0.0;
    bool can_select_item = false;

    static void bind_members(ClassBinder& b);
};
