// The collision generator ("res://diagnostics/test_generate_collisions/test_generate_collisions"):
// a demo rigid body whose collision outline is traced, when it enters the world, from the opaque
// pixels of its sprite's picture by its "GenerateManager" child.
#pragma once

#include "engine/scene/rigid_body_2d.h"

class CollisionPolygon2D;
class CollisionShape2D;
class Sprite2D;

// Reaches the sprite ("Sprite2D"), the rectangle ("CollisionShape2D") and the traced outline
// ("CollisionPolygon2D") as its siblings.
class CollisionGenerator : public Node {
    OBJ_CLASS(CollisionGenerator, Node)

public:
    static constexpr double ALPHA_THRESHOLD = 0.1;
    static constexpr double TOLERANCE = 4.0;

    CollisionGenerator() { set_name("GenerateManager"); }

    // The outline with the most points (the first on a tie) of the picture's opaque regions,
    // centred on the picture and lifted by the whole up offset; with none (or a picture that did
    // not load, with a warning) a rectangle of the picture, up_offset shorter and lifted by half
    // of it. Either gets the scale (scale, scale). Only the one used is enabled.
    void create_collision_from_texture(int up_offset, double scale);

    static void bind_members(ClassBinder&) {}
};

class CollisionDemoBody : public RigidBody2D {
    OBJ_CLASS(CollisionDemoBody, RigidBody2D)

public:
    static constexpr const char* SCENE_PATH = "res://diagnostics/test_generate_collisions/test_generate_collisions";
    // The picture the demo traces.
    static constexpr const char* PICTURE = "resource/diagnostics/collision_sample";

    int up_offset = 0;
    double _scale = 0.5;

    // The generator, the sprite showing picture, the rectangle and the outline (each outline
    // drawn as a line so the traced shape shows).
    explicit CollisionDemoBody(const String& picture = PICTURE);

    Sprite2D* sprite() const { return sprite_; }
    CollisionShape2D* rectangle() const { return rectangle_; }
    CollisionPolygon2D* outline() const { return outline_; }

    void _ready() override;

    static void bind_members(ClassBinder& b);

private:
    Sprite2D* sprite_ = nullptr;
    CollisionShape2D* rectangle_ = nullptr;
    CollisionPolygon2D* outline_ = nullptr;
};
