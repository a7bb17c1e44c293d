/*
 * Builds a candidate's card in code and fills it from an employee record. make_card lays out the
 * widgets and marks the ones that change as unique in the card; register_ui finds them again by
 * those names and writes the candidate into them. The names in the two places must match, because
 * a label that is not found is skipped without a message. The candidate kept by register_ui is the
 * one open_detail later hands to the detail panel.
 */
#include "game/careers/recruitment/recruitment_people_card.h"

#include "engine/core/print.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/careers/avatar_utils.h"
#include "game/careers/company/avatar_skin.h"
#include "game/careers/recruitment/people_detail_panel.h"
#include "game/careers/recruitment/recruitment_panel.h"
#include "game/interface/game_theme.h"
#include "game/interface/menu_manager.h"
#include "game/interface/widget_layout.h"
#include "game/simulation/saving/saved_number.h"

REGISTER_CLASS(RecruitmentPeopleCard);

using widget_layout::part;
using widget_layout::unique;

void RecruitmentPeopleCard::register_ui(const Ref<Employee>& candidate) {
    employee = candidate;
    // A null candidate is still stored, so the widgets keep what they showed before and
    // open_detail does nothing.
    if (candidate.is_null()) return;
    AvatarUtils::register_avatar(candidate.ptr(), unique<AvatarSkin>(this, "avatar_skin"));
    if (auto* name = unique<Label>(this, "name_label")) name->set_text(candidate->employee_name);
    // One decimal is shown: a work power of 12.34 reads "12.3".
    if (auto* work = unique<Label>(this, "work_label")) work->set_text(format("%.1f", candidate->work_power));
    if (auto* salary = unique<Label>(this, "salary_label"))
        salary->set_text(format("%d", SavedNumber::to_whole(candidate->salary_req)));
}

void RecruitmentPeopleCard::open_detail() {
    MenuManager* menu = MenuManager::get();
    // The layer and the candidate are both checked before the scene is instantiated, so no panel
    // is created without a place to put it.
    Node* layer = menu ? menu->onetime_confirm_panel_parent.get() : nullptr;
    if (!layer || employee.is_null()) return;
    auto* detail = object_cast<PeopleDetailPanel>(SceneRegistry::instantiate(RecruitmentPanel::DETAIL_SCENE));
    if (!detail) return;
    // The panel joins the layer first and receives the candidate second; keep this order, as
    // register_ui then runs on a panel that already has its parent.
    layer->add_child(detail);
    detail->register_ui(employee);
}

void RecruitmentPeopleCard::_ready() {
    // The connection goes by name, so it depends on "open_detail" being bound in bind_members.
    if (auto* button = unique<BaseButton>(this, "detail_button")) button->connect("pressed", Callable(this, "open_detail"));
}

void RecruitmentPeopleCard::bind_members(ClassBinder& b) {
    b.method("open_detail", &RecruitmentPeopleCard::open_detail);
    // Adapter for calls by name: it unwraps the first argument into an Employee reference and
    // returns an empty Variant.
    b.method_v("register_ui", [](Object* o, const Array& a) {
        static_cast<RecruitmentPeopleCard*>(o)->register_ui(Ref<Employee>(variant_as<Employee>(a.get(0))));
        return Variant();
    });
}

namespace {

// A caption and its value on one line.
Label* stat_row(Node* parent, const String& caption, const String& value_name, Node* owner) {
    // The row and caption take their names from the value: "work_label" gives "work_label_row" and
    // "work_label_caption". Of the three, the value alone is marked unique, since register_ui
    // looks up nothing else here.
    auto* row = part(parent, new HBoxContainer(), value_name + "_row", owner);
    part(row, new Label(caption), value_name + "_caption", owner)->set_theme_type_variation(GameTheme::CAPTION);
    auto* value = part(row, new Label(), value_name, owner, true);
    value->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    return value;
}

Node* make_card() {
    auto* card = new RecruitmentPeopleCard();
    card->set_name("recruitment_people_panel");
    card->set_theme_type_variation(GameTheme::CARD);
    card->set_custom_minimum_size({200, 0});
    auto* column = part(card, new VBoxContainer(), "Column", card);
    auto* avatar = part(column, object_cast<AvatarSkin>(SceneRegistry::instantiate(AvatarSkin::SCENE)), "avatar_skin",
                        card, true);
    avatar->set_custom_minimum_size({180, 90});
    auto* name = part(column, new Label(), "name_label", card, true);
    name->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    stat_row(column, "RECRUIT_WORK_POWER", "work_label", card);
    stat_row(column, "RECRUIT_SALARY_REQ", "salary_label", card);
    part(column, new Button("RECRUIT_DETAIL_BUTTON"), "detail_button", card, true);
    return card;
}

}  // namespace

REGISTER_SCENE(RecruitmentPanel::CARD_SCENE, false, make_card);
