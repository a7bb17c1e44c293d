/*
 * Exposes the fields of an incident record to the engine by name; the record has no behaviour
 * here, and IncidentSystem reads the fields while it runs the incident.
 */
#include "game/careers/incident_data.h"

void IncidentData::bind_members(ClassBinder& b) {
    b.property("iid", &IncidentData::iid);
    b.property("type", &IncidentData::type);
    b.property("icon", &IncidentData::icon);
    b.property("incident_name", &IncidentData::incident_name);
    b.property("chance", &IncidentData::chance);
    b.property("child_incident", &IncidentData::child_incident);
    b.property("description", &IncidentData::description);
    b.property("display_text", &IncidentData::display_text);
    b.property("display_pic", &IncidentData::display_pic);
    b.property("success_result", &IncidentData::success_result);
    b.property("success_text", &IncidentData::success_text);
    b.property("fail_result", &IncidentData::fail_result);
    b.property("fail_text", &IncidentData::fail_text);
    // Applied after the success or the fail result, whichever way the roll went.
    b.property("participate_result", &IncidentData::participate_result);
    b.property("participate_text", &IncidentData::participate_text);
    b.property("not_participate_result", &IncidentData::not_participate_result);
    // Used as the label of the panel's deny button, not as a message shown after refusing.
    b.property("not_participate_text", &IncidentData::not_participate_text);
    b.property("course_progress_effect", &IncidentData::course_progress_effect);
    // In percent: it is the starting value compared with a draw from 0 to 100.
    b.property("base_success_chance", &IncidentData::base_success_chance);
    b.property("can_select_item", &IncidentData::can_select_item);
}

REGISTER_CLASS(IncidentData);
