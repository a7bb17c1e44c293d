/*
 * Registers the tint node and exposes its colour as a property.
 */
#include "engine/scene/canvas_modulate.h"

REGISTER_CLASS(CanvasModulate);

void CanvasModulate::bind_members(ClassBinder& b) { b.property("color", &CanvasModulate::color_); }
