// The lake surface: a row of spring segments that pull back to rest, lose energy and pass waves
// to their neighbours, drawn as a line over a filled body. Bodies of the group
// "can_interact_with_water" splash it where they cross it. It builds its own line, fill and
// overlap area when it enters the world (and on rebuild).
#pragma once

#include <vector>

#include "engine/scene/node_2d.h"

class Area2D;
class Line2D;
class Polygon2D;

class Water : public Node2D {
    OBJ_CLASS(Water, Node2D)

public:
    static constexpr double MAX_HEIGHT_OFFSET = 50.0;
    static constexpr double MAX_VELOCITY = 100.0;

    struct Segment {
        double height = 0.0;
        double velocity = 0.0;
        double wave_to_left = 0.0;
        double wave_to_right = 0.0;
    };

    Vector2 water_size{8, 16};
    double surface_pos_y = 0.5;
    int64_t segment_count = 64;  // 2..512
    double player_splash_multiplier = 0.12;
    double water_physics_speed = 80.0;  // 0..1000
    double water_restoring_force = 0.02;
    double wave_energy_loss = 0.04;
    double wave_strength = 0.25;
    int64_t wave_spread_updates = 8;  // 1..64
    double surface_line_thickness = 1.0;
    Color surface_color = Color::from_html("#3ce1da");
    Color water_fill_color = Color::from_html("#37b0c5");

    std::vector<Segment> segments;

    // Frees the children, makes the segments at rest and builds the line, fill and area.
    void rebuild();
    // Sets (not adds) the velocity of the segment under the global position; beyond either end
    // the end segment takes it.
    void splash(Vector2 global_position, double velocity);
    void update_physics(double dt);
    void update_visuals();
    // The segment width: width / (count - 1).
    double segment_width() const;
    Line2D* surface_line() const { return line_; }
    Polygon2D* fill_polygon() const { return fill_; }
    Area2D* overlap_area() const { return area_; }

    void _ready() override;
    void _physics_process(double delta) override;

    static void bind_members(ClassBinder& b);

private:
    void on_body(Object* body, bool entering);
    Line2D* line_ = nullptr;
    Polygon2D* fill_ = nullptr;
    Area2D* area_ = nullptr;
};
