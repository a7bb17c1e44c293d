// The staff views on a company panel probe: the drop table between list tiles, seats and the
// recycle zone, real drags with the seat outlines, the seat views against the company scenes,
// the staff list and the employee detail's salary, attitude level and firing.
#include <gtest/gtest.h>

#include "engine/core/translation.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/base_button.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "game/careers/company/company_scene.h"
#include "game/careers/company/company_seat_layout.h"
#include "game/careers/company/staff/current_employee_ui.h"
#include "game/careers/company/staff/employee_state_ui.h"
#include "game/careers/company/staff/my_employee_detail_ui.h"
#include "game/careers/company/staff/my_employee_panel.h"
#include "game/careers/company/staff/my_employee_ui_2.h"
#include "game/careers/company/staff/recycle_employee.h"
#include "game/careers/company_data.h"
#include "game/interface/game_theme.h"
#include "game/interface/menu_manager.h"
#include "game/interface/widget_layout.h"

#include "tests/engine/ui/gui_test_support.h"

namespace {

using widget_layout::unique;

// A null pointer becomes a nil Variant, not a Variant around a null object. place_employee below
// tells an empty seat by is_nil, and a drag from an empty seat carries such a nil as its employee.
Variant obj(Object* o) { return o ? Variant(o) : Variant(); }

// Stands in for the company panel: records seats and counts the recomputations.
class CompanyProbe : public Control {
    OBJ_CLASS(CompanyProbe, Control)
public:
    bool is_running = false;
    // Holds the seat view once SetUp has stored it here; update_in_desk_scene redraws whatever
    // view this names.
    Variant cache_employee_ui;
    // Seat index to employee. An empty seat has no entry at all, since place_employee erases the
    // key instead of storing nil.
    Dictionary in_desk_employee;
    // Raised by place_employee as well as by recalculate_company_value, so a test should compare
    // it with a value taken just before the action, not with a fixed total.
    int recalculated = 0;
    int desk_refreshes = 0;
    // Firing is merely recorded: the probe leaves in_desk_employee and the seats as they were. The
    // Refs keep the employees alive for the comparison.
    std::vector<Ref<Employee>> fired;

    // The probe is a plain Control and no MyCompanyPanel, so code that holds it as a Node can
    // reach it just by the names bound here. Renaming one cuts the views off from the probe
    // without a compile error.
    static void bind_members(ClassBinder& b) {
        b.property("is_running", &CompanyProbe::is_running);
        b.property("cache_employee_ui", &CompanyProbe::cache_employee_ui);
        b.property("in_desk_employee", &CompanyProbe::in_desk_employee);
        b.signal("on_stop_company");
        // Takes the employee, or nil to clear, and then the seat index. Both branches count as one
        // recomputation.
        b.method_v("place_employee", [](Object* o, const Array& a) {
            auto* self = static_cast<CompanyProbe*>(o);
            if (a.get(0).is_nil())
                self->in_desk_employee.erase(a.get(1).to_int());
            else
                self->in_desk_employee[a.get(1).to_int()] = a.get(0);
            ++self->recalculated;
        });
        b.method_v("recalculate_company_value", [](Object* o, const Array&) { ++static_cast<CompanyProbe*>(o)->recalculated; });
        b.method_v("update_in_desk_scene", [](Object* o, const Array&) {
            auto* self = static_cast<CompanyProbe*>(o);
            ++self->desk_refreshes;
            // The cast gives null while no seat view is cached, and the refresh then just counts.
            if (auto* view = variant_as<CurrentEmployeeUI>(self->cache_employee_ui)) view->update_ui();
        });
        b.method_v("fire_employee", [](Object* o, const Array& a) {
            static_cast<CompanyProbe*>(o)->fired.emplace_back(variant_as<Employee>(a.get(0)));
        });
    }
};
REGISTER_CLASS(CompanyProbe);

// The role is left unset, so role_id reads as an empty string until a seat gives one. The drop
// table and the loading test rely on that.
Ref<Employee> staff(const char* name) {
    Ref<Employee> e = Ref<Employee>::make();
    e->employee_name = name;
    e->base_skin = "Man2";
    return e;
}

// Puts a menu, the company probe, a parent for detail windows, the four-seat view and the staff
// list under one root. The nodes belong to the tree once added, so the raw pointers here are never
// deleted by the fixture.
class StaffViews : public GuiFixture {
protected:
    MenuManager* menu = nullptr;
    CompanyProbe* company = nullptr;
    Control* previews = nullptr;
    CurrentEmployeeUI* seats = nullptr;  // internet: manager, worker, worker, worker
    MyEmployeePanel* list = nullptr;
    RecycleEmployee* recycle = nullptr;
    Ref<Employee> a = staff("A"), b = staff("B"), c = staff("C");

    // The probe is known to the menu before the seat view and the list are created, so a view that
    // looks up its company while entering the tree already finds one.
    void SetUp() override {
        GuiFixture::SetUp();
        menu = new MenuManager();
        root()->add_child(menu);
        company = new CompanyProbe();
        root()->add_child(company);
        company->set_rect(Rect2(0, 0, 1280, 720));
        // The probe covers the whole 1280 by 720 area; without this it could take the mouse events
        // that the real drag sends to tiles and seats.
        company->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
        menu->my_company_panel = WeakRef<Node>(company);
        previews = new Control();
        root()->add_child(previews);
        // Detail windows land under this node, which is where EmployeeDetail::open picks them up.
        menu->custom_preview_parent = WeakRef<Node>(previews);
        seats = object_cast<CurrentEmployeeUI>(
            SceneRegistry::instantiate(String(CompanyData::SCENE_FOLDER) + "emp_scene_internet"));
        company->add_child(seats);
        // The view and the list start at different places because the real drag aims at screen
        // positions, and source and target must not coincide.
        seats->set_position({400, 20});
        company->cache_employee_ui = obj(seats);
        recycle = unique<RecycleEmployee>(seats, "recycle_employee");
        list = object_cast<MyEmployeePanel>(SceneRegistry::instantiate(MyEmployeePanel::SCENE));
        company->add_child(list);
        list->set_position({20, 20});
        // The panel keeps this very list, not a copy of its contents; the rebuild test later
        // appends to it from outside.
        list->register_ui(Array{obj(a.ptr()), obj(b.ptr()), obj(c.ptr())});
        // One frame lets the layout settle, as centre() reads global rectangles.
        tree.step(0.016);
    }

    EmployeeStateUI* seat(int k) const { return seats->seat(k); }
    // Finds the live tile of an employee, or null. Tiles queued for deletion are skipped because a
    // rebuilt list can still hold the old ones until they are freed, and a drag from such a tile
    // would test a dead source.
    MyEmployeeUI2* tile(const Ref<Employee>& e) const {
        for (Node* n : unique<Node>(list, "my_employee_parent")->get_children())
            if (auto* t = object_cast<MyEmployeeUI2>(n); t && t->cache_employee == e && !t->is_queued_for_deletion())
                return t;
        return nullptr;
    }
    // Builds the same payload for tiles and seats. For an empty seat the key "employee" is present
    // with a nil value, which is different from a missing key: the first is accepted as a drop,
    // the second refused.
    static Dictionary drag_from(MyEmployeeUI* from) {
        return Dictionary{{"employee", obj(from->cache_employee.ptr())}, {"orig", obj(from)}};
    }
    // Seat index -> employee name for every filled seat, as "0:A 2:B".
    String shown() const {
        String out;
        for (size_t k = 0; k < seats->emp_pos_list.size(); ++k)
            if (Ref<Employee> e = seat(int(k))->cache_employee; e.is_valid())
                out += (out.empty() ? "" : " ") + std::to_string(k) + ":" + e->employee_name;
        return out;
    }
    // Reads the company's table in the format of shown(), so one expected string can check both
    // the view and the table. Keys above 3 are not looked at.
    String recorded() const {
        String out;
        for (int64_t k = 0; k < 4; ++k)
            if (auto* e = variant_as<Employee>(company->in_desk_employee.get(k, Variant())))
                out += (out.empty() ? "" : " ") + std::to_string(k) + ":" + e->employee_name;
        return out;
    }
    static Vector2 centre(const Control* c) { return c->get_global_rect().center(); }
};

TEST_F(StaffViews, TheDropTableSeatsMovesSwapsAndUnseats) {
    ASSERT_NE(seats, nullptr);
    ASSERT_EQ(seats->emp_pos_list.size(), 4u);
    ASSERT_EQ(seat(0)->seat_role, "manager");
    ASSERT_EQ(seat(1)->seat_role, "worker");
    // Each step drops the drag of a source on a target; the seats, the panel's table and the
    // roles of A, B and C after it.
    enum Kind { TILE, SEAT, RECYCLE };
    // For a RECYCLE target the field "to" has no meaning and is 0. In "roles" an empty part means
    // no role, so ",worker," says that just B has one.
    struct Step {
        const char* what;
        Kind from_kind;
        int from;  // seat index, or 0/1/2 for the tiles of A/B/C
        Kind to_kind;
        int to;
        const char* seated;
        const char* roles;  // of A, B, C
    };
    // The rows build on each other and can't be reordered. From "0:B 1:A", seat 0 dropped on seat
    // 1 gives "0:A 1:B" with the roles exchanged; then the empty seat 2 dropped on seat 1 pulls B
    // over, giving "0:A 2:B".
    const Step steps[] = {
        {"list A onto the empty manager seat", TILE, 0, SEAT, 0, "0:A", "manager,,"},
        {"list A onto a worker seat moves it", TILE, 0, SEAT, 1, "1:A", "worker,,"},
        {"list B onto the manager seat", TILE, 1, SEAT, 0, "0:B 1:A", "worker,manager,"},
        {"seat onto seat swaps with new roles", SEAT, 0, SEAT, 1, "0:A 1:B", "manager,worker,"},
        {"an empty seat onto a filled one moves its occupant", SEAT, 2, SEAT, 1, "0:A 2:B", "manager,worker,"},
        {"list C onto B's seat displaces B, who keeps its role", TILE, 2, SEAT, 2, "0:A 2:C", "manager,worker,worker"},
        {"a seat onto a list tile unseats", SEAT, 2, TILE, 0, "0:A", "manager,worker,"},
        {"a list tile onto a list tile does nothing", TILE, 1, TILE, 2, "0:A", "manager,worker,"},
        {"a seat onto the recycle zone unseats", SEAT, 0, RECYCLE, 0, "", ",worker,"},
    };
    const Ref<Employee> people[] = {a, b, c};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Seats and tiles are different classes, so one side is cast to their common base to give
        // the conditional a single type. The tile is looked up anew for each row, since an earlier
        // drop may have rebuilt the list.
        MyEmployeeUI* from = s.from_kind == SEAT ? static_cast<MyEmployeeUI*>(seat(s.from)) : tile(people[s.from]);
        ASSERT_NE(from, nullptr);
        const Dictionary data = drag_from(from);
        if (s.to_kind == RECYCLE) {
            // The question is asked before the drop, in the order a real drag would use.
            // Acceptance alone proves no change: a tile dropped on a tile is accepted and still
            // leaves everything as it was.
            ASSERT_TRUE(recycle->_can_drop_data({}, data));
            recycle->_drop_data({}, data);
        } else {
            MyEmployeeUI* to = s.to_kind == SEAT ? static_cast<MyEmployeeUI*>(seat(s.to)) : tile(people[s.to]);
            ASSERT_TRUE(to->proxy_can_drop({}, data));
            to->proxy_drop_data({}, data);
        }
        EXPECT_EQ(shown(), s.seated);
        // A drop that redraws the seats but misses the company's table, or the reverse, fails on
        // one of these two lines.
        EXPECT_EQ(recorded(), s.seated);
        EXPECT_EQ(a->role_id + "," + b->role_id + "," + c->role_id, s.roles);
    }
    // Refusals: data without "employee" anywhere, a list tile's drag on the recycle zone.
    const Dictionary no_employee{{"orig", obj(seat(0))}};
    EXPECT_FALSE(seat(1)->proxy_can_drop({}, no_employee));
    EXPECT_FALSE(tile(a)->proxy_can_drop({}, no_employee));
    // A payload that is no Dictionary must be refused too, even when its text equals the expected
    // key.
    EXPECT_FALSE(seat(1)->proxy_can_drop({}, Variant(String("employee"))));
    EXPECT_FALSE(recycle->_can_drop_data({}, drag_from(tile(a))));
    EXPECT_FALSE(recycle->_can_drop_data({}, no_employee));
}

// Runs the drag through the input router with mouse events, where the table test above calls the
// drop methods directly.
TEST_F(StaffViews, ARealDragOutlinesEverySeatUntilItEndsAndNoneStartsWhileRunning) {
    // Adds up the visibility flags, so 4 means that all seats are outlined and 0 that none is.
    auto outlined = [&] {
        int n = 0;
        for (size_t k = 0; k < 4; ++k) n += unique<CanvasItem>(seat(int(k)), "outline")->is_visible();
        return n;
    };
    const Vector2 from = centre(tile(b)), to = centre(seat(2));
    send(InputEvent::mouse_button(from, MOUSE_BUTTON_LEFT, true));
    // A short move near the tile comes first and the long one to the seat second, so starting the
    // drag and travelling to the target are separate events.
    move(from, from + Vector2(20, 0), 1);
    move(from + Vector2(20, 0), to, 1);
    ASSERT_TRUE(router.is_dragging());
    EXPECT_EQ(outlined(), 4);
    ASSERT_NE(router.get_drag_preview(), nullptr);
    auto* figure = object_cast<CanvasItem>(router.get_drag_preview()->get_child(0));
    ASSERT_NE(figure, nullptr);
    // The dragged figure is the preview's first child and is drawn half transparent.
    EXPECT_DOUBLE_EQ(figure->get_modulate().a, 0.5);
    send(InputEvent::mouse_button(to, MOUSE_BUTTON_LEFT, false));
    EXPECT_FALSE(router.is_dragging());
    EXPECT_EQ(outlined(), 0);
    EXPECT_EQ(shown(), "2:B");
    EXPECT_EQ(b->role_id, "worker");

    company->is_running = true;
    // Gives the views a frame with the running flag set before the next press.
    tree.step(0.016);
    const Vector2 seated = centre(seat(2));
    send(InputEvent::mouse_button(seated, MOUSE_BUTTON_LEFT, true));
    move(seated, seated + Vector2(30, 0), 1);
    // The recycle zone is chosen as the target because a drag that did start would unseat B there,
    // and shown() would then be empty instead of "2:B".
    move(seated + Vector2(30, 0), centre(recycle), 1);
    EXPECT_FALSE(router.is_dragging());
    send(InputEvent::mouse_button(centre(recycle), MOUSE_BUTTON_LEFT, false));
    EXPECT_EQ(shown(), "2:B");
    EXPECT_EQ(outlined(), 0);
}

TEST_F(StaffViews, LoadingSeatsTheSavedTableWithTheSeatRolesAndTheMarkerFollowsTheItem) {
    b->learning_item = Ref<ItemSlot>::make("WP74", 1, 0, Dictionary());
    // Writes the table directly, as a loaded save would, without place_employee. Seat 7 does not
    // exist in a four-seat view, so C must be passed over and get no role.
    company->in_desk_employee = Dictionary{{0, obj(a.ptr())}, {2, obj(b.ptr())}, {7, obj(c.ptr())}};
    seats->load_ui();
    EXPECT_EQ(shown(), "0:A 2:B");
    EXPECT_EQ(recorded(), "0:A 2:B");
    EXPECT_EQ(a->role_id, "manager");
    EXPECT_EQ(b->role_id, "worker");
    EXPECT_EQ(c->role_id, "") << "no seat 7";
    EXPECT_FALSE(unique<CanvasItem>(seat(0), "learning_state_effect")->is_visible());
    EXPECT_TRUE(unique<CanvasItem>(seat(2), "learning_state_effect")->is_visible());
    // Clearing the item does not touch the view by itself; the marker goes with the update_ui call
    // that follows.
    b->learning_item = Ref<ItemSlot>();
    seats->update_ui();
    EXPECT_FALSE(unique<CanvasItem>(seat(2), "learning_state_effect")->is_visible());
}

TEST_F(StaffViews, TheListShowsTheHiredInOrderWithRoleIconsAndRebuildsWhenShown) {
    // Joins the names without separators, so with one-letter names the string also shows the
    // order. Tiles waiting for deletion are left out, or a rebuild could list people twice.
    auto names = [&] {
        String out;
        for (Node* n : unique<Node>(list, "my_employee_parent")->get_children())
            if (auto* t = object_cast<MyEmployeeUI2>(n); t && !t->is_queued_for_deletion())
                out += unique<Label>(t, "employee_name_label")->get_text();
        return out;
    };
    EXPECT_EQ(names(), "ABC");
    auto icon = [&](const Ref<Employee>& e) { return unique<Control>(tile(e), "role_icon")->get("texture"); };
    EXPECT_TRUE(icon(a).is_nil());
    a->role_id = "manager";
    c->role_id = "cleaner";
    // Copying an Array shares its contents, so the push below also reaches the list held by the
    // panel.
    Array hired = list->cache_hired_employee;
    hired.push_back(obj(staff("D").ptr()));  // the same list the company holds
    // The rebuild hangs on becoming visible. Calling show() on a list that is already visible
    // would change nothing, hence the hide first.
    list->hide();
    list->show();
    EXPECT_EQ(names(), "ABCD");
    EXPECT_FALSE(icon(a).is_nil());
    EXPECT_TRUE(icon(c).is_nil()) << "no icon for an unknown role";
}

TEST_F(StaffViews, AnEmptySeatNamesItsRoleWholeInEveryLanguage) {
    // Clears the loaded texts in its destructor, so they are gone for later tests even when an
    // ASSERT leaves this one early.
    struct Texts {
        ~Texts() { TranslationServer::get()->clear(); }
    } texts;
    GameTheme::install();
    TranslationServer::get()->load_dir(String(LIFESIM_CONTENT_DIR) + "/translations");
    for (const char* locale : {"zh", "en", "de", "fr", "ja", "ko"}) {
        TranslationServer::get()->set_locale(locale);
        for (int k : {0, 1}) {  // the manager's seat, then a worker's
            SCOPED_TRACE(String(locale) + " seat " + std::to_string(k));
            // The label takes its text from the locale in force at update_ui, and the frame after
            // it lays the text out; get_lines would otherwise describe the previous language.
            seat(k)->update_ui();
            tree.step(0.016);
            const std::vector<String> lines = unique<Label>(seat(k), "employee_name_label")->get_lines();
            // A single line equal to the full translation shows that the role name was neither
            // wrapped nor cut.
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0], tr(k == 0 ? "SEAT_ROLE_MANAGER" : "SEAT_ROLE_WORKER"));
        }
    }
}

TEST_F(StaffViews, EverySeatViewMatchesItsCompanyScenesMarkersInOrder) {
    for (const company_seat_layout::Kind& kind : company_seat_layout::kinds()) {
        SCOPED_TRACE(kind.name);
        auto* view = object_cast<CurrentEmployeeUI>(
            SceneRegistry::instantiate(String(CompanyData::SCENE_FOLDER) + "emp_scene_" + kind.name));
        auto* scene = object_cast<CompanyScene>(
            SceneRegistry::instantiate(String(CompanyData::SCENE_FOLDER) + "company_scene_" + kind.name));
        // object_cast gives null when a scene is missing or has another root class, so this stops
        // before either pointer is used.
        ASSERT_TRUE(view && scene);
        root()->add_child(view);
        root()->add_child(scene);
        ASSERT_EQ(view->emp_pos_list.size(), scene->employee_pos_markers.size());
        for (size_t k = 0; k < view->emp_pos_list.size(); ++k) {
            // The index in emp_pos_list, the seat's own seat_pos and the marker index have to
            // agree, because the company's table is keyed by that number alone.
            EXPECT_EQ(view->seat(int64_t(k))->seat_pos, int64_t(k));
            EXPECT_EQ(view->seat(int64_t(k))->seat_role, company_seat_layout::role(kind.roles[k]));
        }
        // Each kind needs at least one manager and one worker seat, whatever its size.
        EXPECT_NE(kind.roles.find('M'), std::string_view::npos);
        EXPECT_NE(kind.roles.find('W'), std::string_view::npos);
        view->queue_free();
        scene->queue_free();
    }
}

// --- The employee detail ---------------------------------------------------------------------

class EmployeeDetail : public StaffViews {
protected:
    // Seats the employee in seat 0 without telling the company, opens the detail and returns the
    // newest window, which is the last child of previews. Windows opened earlier may still be
    // there. An ASSERT can't be used in a function that returns a value, so a null is reported
    // here but still handed to the caller.
    MyEmployeeDetailUI* open(const Ref<Employee>& e) {
        seat(0)->register_ui(e);
        seat(0)->show_detail();
        tree.step(0.016);
        auto* detail = object_cast<MyEmployeeDetailUI>(previews->get_children().back());
        EXPECT_NE(detail, nullptr);
        return detail;
    }
};

TEST_F(EmployeeDetail, SalaryEditsAreClampedAndRecomputeTheCompany) {
    a->current_salary = 150;
    MyEmployeeDetailUI* detail = open(a);
    auto* input = unique<LineEdit>(detail, "current_salary_input");
    EXPECT_EQ(input->get_text(), "150");
    struct Case {
        const char* typed;
        int64_t salary;
        const char* shown;
    };
    // Non-digits are dropped, so "12a3" gives 123, while a leading minus gives 0 and not 40. The
    // last entry is too long for a 64-bit integer and must end at the upper limit instead of
    // wrapping.
    const Case cases[] = {{"abc", 0, "0"}, {"1000000", 999999, "999999"}, {"12a3", 123, "123"},
                          {"-40", 0, "0"}, {"99999999999999999999", 999999, "999999"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const int before = company->recalculated;
        input->set_text(c.typed);
        // The signal is sent by hand to play the part of typing.
        input->emit_signal("text_changed", Array{String(c.typed)});
        EXPECT_EQ(a->current_salary, c.salary);
        EXPECT_EQ(input->get_text(), c.shown);
        // Exactly one recomputation per edit: writing the corrected text back into the field must
        // not set off a second.
        EXPECT_EQ(company->recalculated, before + 1);
    }
    // The field still holds "999999" here, so the salary has to come from the signal's argument.
    // From 1, two presses of minus give 0 and 0, and plus then gives 1.
    input->emit_signal("text_changed", Array{String("1")});
    detail->on_minus_pressed();
    detail->on_minus_pressed();
    EXPECT_EQ(a->current_salary, 0) << "the minus stops at 0";
    detail->on_plus_pressed();
    EXPECT_EQ(a->current_salary, 1);
    EXPECT_EQ(input->get_text(), "1");
}

TEST_F(EmployeeDetail, TheAttitudeLevelFollowsTheTotalAttitude) {
    struct Case {
        double attitude, offset;
        const char* level;
    };
    // The level is taken from attitude plus offset, with inclusive lower bounds: 4.9 stays in
    // level 1, 5 is level 2, and 3 + 2 also reaches it. A negative sum such as 2 - 8 = -6 gets the
    // fixed text instead of a key.
    const Case cases[] = {{-0.5, 0, "不满"},           {4.9, 0, "ATTITUDE_LEVEL1"}, {5, 0, "ATTITUDE_LEVEL2"},
                          {45, 0, "ATTITUDE_LEVEL7"}, {3, 2, "ATTITUDE_LEVEL2"},   {2, -8, "不满"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attitude);
        a->attitude = c.attitude;
        a->attitude_offset = c.offset;
        // A new window is opened per case, so the label is filled from the values just set.
        MyEmployeeDetailUI* detail = open(a);
        EXPECT_EQ(unique<Label>(detail, "attitude_label")->get_text(), c.level);
        EXPECT_EQ(MyEmployeeDetailUI::attitude_level(c.attitude + c.offset), c.level);
    }
}

TEST_F(EmployeeDetail, FiringHandsTheEmployeeOverAndADetailOpenedWhileRunningIsLocked) {
    MyEmployeeDetailUI* detail = open(a);
    unique<BaseButton>(detail, "kubi_button")->emit_signal("pressed");
    ASSERT_EQ(company->fired.size(), 1u);
    EXPECT_EQ(company->fired[0], a);
    EXPECT_FALSE(detail->is_visible());
    // The id is kept because the pointer can't be used once the window is freed; the 70 frames
    // below, a little over a second, leave time for that.
    const ObjectID id = detail->get_instance_id();
    for (int i = 0; i < 70; ++i) tree.step(1.0 / 60);
    EXPECT_EQ(ObjectDB::get_instance(id), nullptr);

    // Set before opening, since the locked state is what a window shows when it is opened during a
    // cycle.
    company->is_running = true;
    MyEmployeeDetailUI* locked = open(b);
    EXPECT_FALSE(unique<LineEdit>(locked, "current_salary_input")->is_editable());
    for (const char* name : {"kubi_button", "select_key_button", "minus_button", "plus_button"})
        EXPECT_TRUE(unique<BaseButton>(locked, name)->is_disabled()) << name;
    // Calls the method past the disabled button: the refusal must sit in fire() itself, and the
    // count stays at 1.
    locked->fire();
    EXPECT_EQ(company->fired.size(), 1u);
    // Two details may stand side by side.
    open(c);
    EXPECT_GE(previews->get_child_count(), 2);
}

}  // namespace
