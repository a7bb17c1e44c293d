// "res://diagnostics/fishing_water": the lake surface with a bobbing float that stirs it, a
// button that rebuilds the surface at rest ("重建 Water"), and splashes of -100: the space key (or
// Enter) in the middle, a click where it lands. Prints the pinned end segments after each splash.
#include "engine/core/print.h"
#include "engine/scene/collision_shape_2d.h"
#include "engine/scene/polygon_2d.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/shape_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/activities/fishing/catch_point.h"
#include "game/activities/fishing/water.h"
#include "game/devtools/diagnostic_stage.h"

namespace {

class FishingWaterDiagnostic : public Node2D {
    OBJ_CLASS(FishingWaterDiagnostic, Node2D)

public:
    Water* water = nullptr;

    // Takes the x in world coordinates and strikes at the height of the water node. Each splash
    // starts its own half-second timer, so quick splashes print a check line each.
    void splash_at(double x) {
        if (!water) return;
        water->splash(Vector2(x, water->get_global_position().y), -100.0);
        print_line(format("水花: x = %.0f, -100", x));
        get_tree()->create_timer(0.5)->connect("timeout", Callable([this](const Array&) { check_ends(); }, this));
    }
    // Compares exactly, without a tolerance: the two outermost segments on each side must not have
    // moved at all.
    void check_ends() const {
        const auto& s = water->segments;
        const size_t n = s.size();
        // The two pairs overlap with fewer than four segments, so that counts as failed.
        bool ok = n >= 4;
        // n is unsigned: with n = 0, n - 2 and n - 1 wrap round to huge values, and the k < n test
        // below keeps them from indexing the list.
        for (size_t k : {size_t(0), size_t(1), n - 2, n - 1})
            if (k < n) ok = ok && s[k].height == water->surface_pos_y && s[k].velocity == 0.0;
        print_line(String(ok ? "✓ " : "✗ ") + "两端各两个水段保持静止");
    }

    void _unhandled_input(const InputEvent& event) override {
        // The key hits the middle, here 0 + 1280 / 2 = 640. A click counts only below y = 200,
        // which leaves out the button and the hint at the top.
        if (event.is_action_pressed("ui_accept"))
            splash_at(water ? water->get_global_position().x + water->water_size.x / 2.0 : 0.0);
        else if (event.is_mouse_button() && event.pressed && event.position.y > 200)
            splash_at(event.position.x);
    }

    static void bind_members(ClassBinder&) {}
};

Node* make_fishing_water() {
    auto* root = new FishingWaterDiagnostic();
    root->set_name("World");
    auto* sky = new Polygon2D();
    sky->set_name("Sky");
    sky->polygon = {{0, 0}, {1280, 0}, {1280, 720}, {0, 720}};
    sky->color = Color::from_html("#bfe6f5");
    sky->set_z_index(-5);  // behind the water's fill
    root->add_child(sky);
    auto* water = new Water();
    water->set_name("FishingWater");
    water->set_position({0, 380});
    // From y = 380, a height of 340 reaches the bottom of the screen at 720.
    water->water_size = {1280, 340};
    water->segment_count = 96;
    water->surface_line_thickness = 3.0;
    root->add_child(water);
    // The scene root owns the node as its child; this pointer only lets splash_at() and
    // check_ends() reach it.
    root->water = water;
    auto* point = new CatchPoint();
    point->set_name("CatchPoint");
    // On the water line, y = 380, and added after the water so that the float is drawn over it.
    point->set_position({760, 380});
    auto* body = new CollisionShape2D(Ref<Shape2D>(new RectangleShape2D({10, 10})));
    point->add_child(body);
    auto* bob = new Polygon2D();
    bob->polygon = {{-7, 2}, {7, 2}, {5, -6}, {0, -9}, {-5, -6}};
    bob->color = Color::from_html("#e63946");
    point->add_child(bob);
    auto* foot = new Polygon2D();
    foot->polygon = {{-7, 2}, {7, 2}, {4, 10}, {-4, 10}};
    foot->color = Color::from_html("#fafafa");
    point->add_child(foot);
    root->add_child(point);

    diagnostic_stage::Stage stage = diagnostic_stage::with_interface(root);
    auto* rebuild = stage.ui->create_child<Button>("RebuildButton");
    rebuild->set_text("重建 Water");
    rebuild->set_position({24, 24});
    rebuild->connect("pressed", Callable([water](const Array&) {
                         water->rebuild();
                         print_line("已重建 Water");
                     }, water));
    auto* hint = stage.ui->create_child<Label>("Hint");
    hint->set_text("空格 / 回车 / 点击水面: 水花");
    hint->set_position({200, 32});
    return root;
}

}  // namespace

REGISTER_CLASS(FishingWaterDiagnostic);
REGISTER_SCENE("res://diagnostics/fishing_water", false, [] {
    // The float is looked up by the name it was given in make_fishing_water(), so the two must
    // stay the same.
    Node* root = make_fishing_water();
    // The float bobs from the start, as with a fish on the line.
    if (auto* point = dynamic_cast<CatchPoint*>(root->get_node_or_null(NodePath("CatchPoint")))) point->_begin_move(30, 6);
    return root;
});
