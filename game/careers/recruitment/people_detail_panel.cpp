/*
 * Builds the candidate detail scene and drives each opened copy of it. make_detail lays out the
 * tree, _ready wires the two buttons, and register_ui then has to be called with a candidate to
 * fill the labels. Labels are found by unique name, so build_figures and show_figures must be
 * given the same FigureLabels. Hiring passes the kept candidate to the company panel and frees
 * this panel after a delay, while closing frees it without that call.
 */
#include "game/careers/recruitment/people_detail_panel.h"

#include "engine/core/print.h"
#include "engine/core/translation.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "game/careers/avatar_utils.h"
#include "game/careers/company/avatar_skin.h"
#include "game/careers/company/staff/staff_company.h"
#include "game/careers/recruitment/recruitment_panel.h"
#include "game/interface/game_theme.h"
#include "game/interface/menu_manager.h"
#include "game/interface/widget_layout.h"
#include "game/simulation/saving/saved_number.h"

REGISTER_CLASS(PeopleDetailPanel);

namespace {
// Read by make_detail, which creates labels under these names, and by register_ui, which looks
// them up. The values are positional and must follow the field order of FigureLabels.
const PeopleDetailPanel::FigureLabels FIGURES{"name_label",   "leadership_label", "management_label", "work_label",
                                              "talent_label", "potential_label",  "salary_label"};
}  // namespace

using widget_layout::part;
using widget_layout::unique;

namespace {

// A label that root does not have is skipped without a message, so a scene may leave figures out.
void show_text(const Node* root, const char* label, const String& text) {
    if (auto* l = unique<Label>(root, label)) l->set_text(text);
}

}  // namespace

PeopleDetailPanel::PeopleDetailPanel() {
    set_name("people_detail_panel");
    set_anchors_and_offsets_preset(PRESET_FULL_RECT);
}

void PeopleDetailPanel::show_figures(const Node* root, const Employee& e, Object* avatar, const FigureLabels& labels) {
    AvatarUtils::register_avatar(&e, avatar);
    show_text(root, labels.name, e.employee_name);
    show_text(root, labels.leadership, format("%.1f", e.leadership));
    show_text(root, labels.management, format("%.1f", e.management_power));
    show_text(root, labels.work, format("%.1f", e.work_power));
    String talents;
    // The comma goes in only once there is text before it: two talents give "A,B" and none gives
    // an empty text.
    for (const Variant& t : e.talent) talents += (talents.empty() ? "" : ",") + tr(t.to_string());
    if (auto* l = unique<Label>(root, labels.talent)) {
        // Each talent has been translated above, so the label must not take the joined text for a
        // translation key.
        l->set_auto_translate(false);
        l->set_text(talents);
    }
    show_text(root, labels.potential, format("%d", e.potential));
    show_text(root, labels.salary_req, format("%d", SavedNumber::to_whole(e.salary_req)));
}

void PeopleDetailPanel::register_ui(const Ref<Employee>& candidate) {
    // Stored before the null check, so a null candidate replaces the earlier one while the labels
    // keep their old text.
    employee = candidate;
    if (candidate.is_null()) return;
    show_figures(this, *candidate, unique<AvatarSkin>(this, "avatar_skin"), FIGURES);
    show_text(this, "attitude_label", format("%.1f", candidate->attitude));
    // The button state is settled once, at this call; hire looks the company panel up again
    // because it may have gone since.
    if (auto* b = unique<BaseButton>(this, "hire_button")) b->set_disabled(!staff_company::panel());
}

void PeopleDetailPanel::hire() {
    Node* company = staff_company::panel();
    // The second test ignores a press that arrives after close has already queued this panel for
    // freeing.
    if (!company || is_queued_for_deletion()) return;
    // The call goes by method name with the candidate as a plain object, so nothing here depends
    // on the company panel's own class.
    company->call("hire_candidate", Array{Variant(static_cast<Object*>(employee.ptr()))});
    hide();
    start_task(this, free_later());
}

void PeopleDetailPanel::close() { queue_free(); }

Task PeopleDetailPanel::free_later() {
    co_await seconds(FREE_DELAY, false, false);
    queue_free();
}

void PeopleDetailPanel::_ready() {
    // Both handlers are connected by name, so "hire" and "close" must stay bound in bind_members.
    if (auto* b = unique<BaseButton>(this, "hire_button")) b->connect("pressed", Callable(this, "hire"));
    if (auto* b = unique<BaseButton>(this, "close_button")) b->connect("pressed", Callable(this, "close"));
}

void PeopleDetailPanel::bind_members(ClassBinder& b) {
    b.method("hire", &PeopleDetailPanel::hire);
    b.method("close", &PeopleDetailPanel::close);
    // Callers by name pass untyped values; the wrapper turns the first argument into a
    // Ref<Employee> and ignores the others.
    b.method_v("register_ui", [](Object* o, const Array& a) {
        static_cast<PeopleDetailPanel*>(o)->register_ui(Ref<Employee>(variant_as<Employee>(a.get(0))));
        return Variant();
    });
}

namespace {

// Adds two cells, caption then value, which fill one row of the two-column grid. The value label
// alone gets a unique name; the caption's name is derived from it, as in "work_label_caption".
void stat(GridContainer* grid, const char* caption, const char* value_name, Node* owner) {
    part(grid, new Label(caption), String(value_name) + "_caption", owner)->set_theme_type_variation(GameTheme::CAPTION);
    part(grid, new Label(), value_name, owner, true)->set_theme_type_variation(GameTheme::ACCENT_TEXT);
}

}  // namespace

// Attitude is passed apart from FigureLabels because show_figures does not fill it: the caller has
// to write that label itself, as register_ui does.
void PeopleDetailPanel::build_figures(Node* row, Node* owner, const char* avatar_name, const FigureLabels& labels,
                                      const char* attitude_caption, const char* attitude_label) {
    auto* avatar = part(row, object_cast<AvatarSkin>(SceneRegistry::instantiate(AvatarSkin::SCENE)), avatar_name,
                        owner, true);
    avatar->set_custom_minimum_size({160, 200});
    auto* facts = part(row, new VBoxContainer(), "Facts", owner);
    part(facts, new Label(), labels.name, owner, true)->set_theme_type_variation(GameTheme::TITLE);
    auto* grid = part(facts, new GridContainer(), "Stats", owner);
    grid->set_columns(2);
    grid->add_theme_constant_override("h_separation", 14);
    stat(grid, "RECRUIT_LEADERSHIP", labels.leadership, owner);
    stat(grid, "RECRUIT_MANAGEMENT", labels.management, owner);
    stat(grid, "RECRUIT_WORK_POWER", labels.work, owner);
    stat(grid, attitude_caption, attitude_label, owner);
    stat(grid, "RECRUIT_TALENT", labels.talent, owner);
    stat(grid, "RECRUIT_POTENTIAL", labels.potential, owner);
    stat(grid, "RECRUIT_SALARY_REQ", labels.salary_req, owner);
}

namespace {

Node* make_detail() {
    // The panel is passed as owner to every part below, and it is also the root that _ready and
    // register_ui search from.
    auto* panel = new PeopleDetailPanel();
    PanelContainer* box = widget_layout::modal_frame(panel, "Box", panel);
    auto* column = part(box, new VBoxContainer(), "Column", panel);
    column->add_theme_constant_override("separation", 10);
    part(column, new Label("RECRUIT_DETAIL_TITLE"), "Title", panel)->set_theme_type_variation(GameTheme::TITLE);
    auto* row = part(column, new HBoxContainer(), "Row", panel);
    row->add_theme_constant_override("separation", 16);
    PeopleDetailPanel::build_figures(row, panel, "avatar_skin", FIGURES, "RECRUIT_ATTITUDE", "attitude_label");
    auto* buttons = part(column, new HBoxContainer(), "Buttons", panel);
    buttons->set_alignment(BoxContainer::ALIGNMENT_END);
    part(buttons, new Button("RECRUIT_CLOSE_BUTTON"), "close_button", panel, true);
    part(buttons, new Button("RECRUIT_HIRE_BUTTON"), "hire_button", panel, true)
        ->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    return panel;
}

}  // namespace

REGISTER_SCENE(RecruitmentPanel::DETAIL_SCENE, false, make_detail);
