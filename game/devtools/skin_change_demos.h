// The skin scenes: "res://diagnostics/test_changeskin_2", a figure dressed from a base skin, four
// fixed skins and four exchangeable parts, with buttons stepping each part through its choices
// while it dances; and "res://diagnostics/test_change_skin_scene", whose inner view shows the
// main view's world again.
#pragma once

#include <array>
#include <vector>

#include "engine/scene/node_2d.h"

class BaseButton;
class SkeletonSprite;
class SubViewport;

class SkinMixDemo : public Node2D {
    OBJ_CLASS(SkinMixDemo, Node2D)

public:
    static constexpr const char* SCENE_PATH = "res://diagnostics/test_changeskin_2";
    static constexpr int PART_COUNT = 4;
    static const std::array<const char*, PART_COUNT> PARTS;
    static const std::vector<String> FIXED_SKINS;

    // Back and forward for part i are buttons 2i and 2i + 1; fewer than 8 wires none.
    std::vector<BaseButton*> adjust_buttons;

    SkinMixDemo();

    // The part's choices in order; "" is nothing worn there.
    static const std::vector<String>& choices(int part);
    int choice_index(int part) const { return index_[size_t(part)]; }
    String current_choice(int part) const { return choices(part)[size_t(index_[size_t(part)])]; }
    // Moves the part's choice by delta, wrapping both ways, and dresses the figure again.
    void step_part(int part, int delta);
    // A new "custom-skin": the fixed skins, then each part's choice unless nothing; slots reset.
    void dress();
    // The scene's further button: prints "changing part1" and steps part1 back.
    void change_part1();

    SkeletonSprite* skeleton() const { return skeleton_; }

    void _ready() override;

    static void bind_members(ClassBinder&) {}

private:
    SkeletonSprite* skeleton_ = nullptr;
    std::array<int, PART_COUNT> index_{};
};

class ChangeSkinScene : public Node2D {
    OBJ_CLASS(ChangeSkinScene, Node2D)

public:
    static constexpr const char* SCENE_PATH = "res://diagnostics/test_change_skin_scene";

    ChangeSkinScene();
    SubViewport* inner_view() const { return inner_; }
    void _ready() override;

    static void bind_members(ClassBinder&) {}

private:
    SubViewport* inner_ = nullptr;
};
