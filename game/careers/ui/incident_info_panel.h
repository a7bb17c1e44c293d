// The decision panel of an incident: a one-time question box with the incident's title and
// picture over its text, and the take-part and decline buttons. The incident system makes one
// per decision; it frees itself a second after the choice.
#pragma once

#include "game/interface/onetime_confirm_panel.h"

class IncidentInfoPanel : public OnetimeConfirmPanel {
    OBJ_CLASS(IncidentInfoPanel, OnetimeConfirmPanel)

public:
    static constexpr const char* SCENE = "scene/incident/ui/incident_info_panel";

    // The base's show, then "title" (title label) and "display_pic" (picture path; hidden when
    // empty or absent) of the options.
    void show_confirm(const String& text, Object* target_object, const String& confirm_action,
                      const String& deny_action, const Dictionary& custom_data = Dictionary()) override;

    static void bind_members(ClassBinder&) {}
};
