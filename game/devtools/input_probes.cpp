// Small probes of input, camera and interface facilities, each a scene of its own under
// res://diagnostics/. They print what they see; on-screen buttons stand in for actions where a
// key or click alone would be hard to find.
#include "engine/core/print.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/input/input_listener.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/area_2d.h"
#include "engine/scene/camera_2d.h"
#include "engine/scene/collision_shape_2d.h"
#include "engine/scene/curve_2d.h"
#include "engine/scene/polygon_2d.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/sprite_2d.h"
#include "engine/ui/texture_button.h"
#include "game/characters/ypc1.h"
#include "game/devtools/diagnostic_stage.h"
#include "game/devtools/probe_kit.h"

namespace {

Polygon2D* box(Node* parent, const String& name, Vector2 size, Color color) {
    auto* p = parent->create_child<Polygon2D>(name);
    const Vector2 h = size / 2.0;
    p->polygon = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    p->color = color;
    return p;
}

// camera_placement_test: "set_goal" prints the click in world coordinates; "talk" places a trash
// bin a quarter of the visible width right of the screen centre.
class CameraPlacementProbe : public Node2D, public InputListener {
    OBJ_CLASS(CameraPlacementProbe, Node2D)

public:
    Camera2D* camera = nullptr;

    void _unhandled_input(const InputEvent& event) override {
        if (event.is_action_pressed("set_goal")) print_line(format("click pos: %s", get_global_mouse_position()));
        if (event.is_action_pressed("talk")) place();
    }

    Vector2 place() {
        const Vector2 centre = camera->get_screen_center_position();
        const Rect2 visible = camera->get_visible_rect();
        const Vector2 zoom = camera->get_zoom();
        const Vector2 size = get_viewport_rect().size;
        const Vector2 at = centre + (Vector2(0.75, 0.5) - Vector2(0.5, 0.5)) * Vector2(size.x / zoom.x, size.y / zoom.y);
        if (Node* bin = SceneRegistry::instantiate("scene/furniture/trash_bin")) {
            camera->get_parent()->add_child(bin);
            if (auto* b = dynamic_cast<Node2D*>(bin)) b->set_global_position(at);
        }
        print_line(format("cam pos: %s, viewport rect %s, place_pos: %s", centre, visible, at));
        return at;
    }

    static void bind_members(ClassBinder&) {}
};
REGISTER_CLASS(CameraPlacementProbe);

REGISTER_SCENE("res://diagnostics/camera_placement_test", false, ([] {
    auto* root = probe_stage("CameraPlacementTest");
    root->add_child(new DiagnosticActions({"talk"}));
    auto* probe = root->create_child<CameraPlacementProbe>("Probe");
    probe->camera = probe->create_child<Camera2D>("Camera2D");
    probe->camera->set_position({640, 360});
    ProbePanel* ui = probe_panel(root, "Camera placement");
    ui->add_hint("click: set_goal prints the world position");
    ui->add_button("talk (T)", [probe] { probe->place(); });
    return static_cast<Node*>(root);
}));

// furniture_void: an area that turns red for good when another area enters it.
class FurnitureVoid : public Area2D {
    OBJ_CLASS(FurnitureVoid, Area2D)

public:
    void _ready() override {
        connect("area_entered", Callable([this](const Array& a) { on_area_entered(a.get(0).as_object()); }, this));
    }
    void on_area_entered(Object* area) {
        auto* node = dynamic_cast<Node*>(area);
        print_line(format("hit object: %s", node ? node->get_name() : String("<null>")));
        set_modulate(Color(1, 0.2, 0.2));
    }
    static void bind_members(ClassBinder&) {}
};
REGISTER_CLASS(FurnitureVoid);

REGISTER_SCENE("res://diagnostics/furniture_void", false, ([] {
    auto* root = probe_stage("FurnitureVoidStage");
    auto* area = root->create_child<FurnitureVoid>("FurnitureVoid");
    area->set_position({640, 360});
    area->create_child<CollisionShape2D>("Shape")->shape = Ref<RectangleShape2D>::make(Vector2(200, 200));
    box(area, "Look", {200, 200}, Color(0.9, 0.9, 0.9));
    auto* mover = root->create_child<Area2D>("Mover");
    mover->set_position({240, 360});
    mover->create_child<CollisionShape2D>("Shape")->shape = Ref<RectangleShape2D>::make(Vector2(60, 60));
    box(mover, "Look", {60, 60}, Color(0.3, 0.5, 0.9));
    ProbePanel* ui = probe_panel(root, "Furniture void");
    ui->add_button("move the blue area in", [mover] { mover->set_position({600, 360}); });
    return static_cast<Node*>(root);
}));

// old/test_char_movement: on the frame "set_goal" is first pressed the character heads for the
// pointer.
class CharMovementProbe : public Node2D {
    OBJ_CLASS(CharMovementProbe, Node2D)

public:
    void _process(double) override {
        if (!Input::get().is_action_just_pressed("set_goal")) return;
        if (auto* c = object_cast<YPC1>(find_child("Character", false))) c->set_target_pos(get_global_mouse_position());
    }
    static void bind_members(ClassBinder&) {}
};
REGISTER_CLASS(CharMovementProbe);

REGISTER_SCENE("res://diagnostics/old/test_char_movement", false, ([] {
    auto* root = new CharMovementProbe();
    root->set_name("TestCharMovement");
    diagnostic_stage::add_backdrop(root);
    if (Node* c = SceneRegistry::instantiate("scene/character/player")) {
        c->set_name("Character");
        root->add_child(c);
        if (auto* body = dynamic_cast<Node2D*>(c)) body->set_position({640, 500});
    }
    probe_panel(root, "Character movement")->add_hint("click: the character walks there");
    return static_cast<Node*>(root);
}));

// old/testinputbug and test_inputbug: what reaches the world when nothing else took it.
class TouchInputProbe : public Node, public InputListener {
    OBJ_CLASS(TouchInputProbe, Node)

public:
    void _unhandled_input(const InputEvent& event) override {
        if (event.type == InputEvent::SCREEN_TOUCH && event.pressed) print_line("   鼠标: 按钮");
    }
    static void bind_members(ClassBinder&) {}
};
REGISTER_CLASS(TouchInputProbe);

class GoalInputProbe : public Node, public InputListener {
    OBJ_CLASS(GoalInputProbe, Node)

public:
    void _unhandled_input(const InputEvent& event) override {
        if (event.is_action_pressed("set_goal")) print_line(format("press vp: %s", event.position));
        if (event.is_action_released("set_goal")) print_line(format("relase vp: %s", event.position));
    }
    static void bind_members(ClassBinder&) {}
};
REGISTER_CLASS(GoalInputProbe);

REGISTER_SCENE("res://diagnostics/old/testinputbug", false, ([] {
    auto* root = probe_stage("TestInputBug");
    root->create_child<TouchInputProbe>("Probe");
    probe_panel(root, "Touch presses no one handled print a line");
    return static_cast<Node*>(root);
}));

REGISTER_SCENE("res://diagnostics/test_inputbug", false, ([] {
    auto* root = probe_stage("TestInputbug");
    root->create_child<GoalInputProbe>("Probe");
    probe_panel(root, "set_goal press and release print the view position");
    return static_cast<Node*>(root);
}));

// test_area_info: the size of its sprite's rectangle.
class AreaInfoProbe : public Node2D {
    OBJ_CLASS(AreaInfoProbe, Node2D)

public:
    void _ready() override {
        if (auto* s = object_cast<Sprite2D>(find_child("Sprite2D", false))) print_line(format("%s", s->get_rect().size));
    }
    static void bind_members(ClassBinder&) {}
};
REGISTER_CLASS(AreaInfoProbe);

REGISTER_SCENE("res://diagnostics/test_area_info", false, ([] {
    auto* root = new AreaInfoProbe();
    root->set_name("TestAreaInfo");
    diagnostic_stage::add_backdrop(root);
    auto* sprite = root->create_child<Sprite2D>("Sprite2D");
    sprite->set_texture_path("resource/diagnostics/area_info");
    sprite->set_position({640, 360});
    probe_panel(root, "Prints the sprite's rectangle size");
    return static_cast<Node*>(root);
}));

}  // namespace

// test_bezier_curve: the baked points of a three-point curve, a hundred times larger, joined
// by a red line in the draw pass.
class BezierCurveProbe : public Node2D {
    OBJ_CLASS(BezierCurveProbe, Node2D)

public:
    Ref<Curve2D> curve = Ref<Curve2D>::make();

    BezierCurveProbe() {
        curve->add_point({0, 0});
        curve->add_point({0.1, 68.85}, {0, 0}, {0.212, 67.51});
        curve->add_point({1, 1});
    }
    void _ready() override { queue_redraw(); }
    void _draw(Renderer& r) override {
        const std::vector<Vector2> points = curve->get_baked_points();
        for (size_t i = 1; i < points.size(); ++i) r.draw_line(points[i - 1] * 100.0, points[i] * 100.0, Color(1, 0, 0), 2.0);
    }
    static void bind_members(ClassBinder&) {}
};
REGISTER_CLASS(BezierCurveProbe);

REGISTER_SCENE("res://diagnostics/test_bezier_curve", false, ([] {
    auto* root = probe_stage("TestBezierCurveStage");
    auto* camera = root->create_child<Camera2D>("Camera2D");
    camera->set_position({0, 5000});
    camera->set_zoom({0.07, 0.07});
    root->create_child<BezierCurveProbe>("TestBezierCurve");
    probe_panel(root, "Baked points of a curve x100 (seen at 7/100)");
    return static_cast<Node*>(root);
}));

namespace {

// test_bind_func: a texture button that prints when pressed.
REGISTER_SCENE("res://diagnostics/test_bind_func", false, ([] {
    auto* root = probe_stage("TestBindFunc");
    auto* layer = root->create_child<CanvasLayer>("CanvasLayer");
    auto* button = layer->create_child<TextureButton>("TextureButton");
    button->set_texture_normal(TextureCache::load("resource/diagnostics/bind_func"));
    button->set_position({576, 296});
    button->set_size({128, 128});
    button->connect("pressed", Callable([](const Array&) { print_line("function executed"); }, button));
    probe_panel(root, "Press the picture");
    return static_cast<Node*>(root);
}));

}  // namespace
