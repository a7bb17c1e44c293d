// Dresses the skeletal avatars of company staff in an employee's skin parts.
#pragma once

#include "engine/core/variant.h"

class Employee;
class Object;
class SkeletonSprite;

class AvatarUtils {
public:
    AvatarUtils() = delete;

    static constexpr const char* CUSTOM_SKIN = "custom-skin";

    // The employee's non-empty skin names: base_skin, eye, hair, torso, legs, foot, in that order.
    static Array skin_list(const Employee& e);
    // Hands the skin list and the animation name to the avatar widget's register_skin_ani;
    // nothing without an employee.
    static void register_avatar(const Employee* e, Object* a, const String& ani = "");
    // Combines the skin list into one skin "custom-skin" on the sprite's skeleton, sets it and
    // resets the slots to the setup pose; nothing without an employee.
    static void register_skin(const Employee* e, SkeletonSprite* skin_2);
};
