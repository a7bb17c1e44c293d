/*
 * Shows one value as a bar, a number and a picture, looking up each child by name; update_value
 * loads a new picture only when the index changes.
 */
#include "game/interface/hud/status_widget.h"

#include "engine/render/texture.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/texture_rect.h"

int StatusWidget::picture_index(double value) const {
    // The first match wins, so thresholds must fall: with 90, 60, 30, 0 the value 75 fails 90,
    // meets 60 and gives 1.
    for (size_t i = 0; i < status_change_value.size() && i < 4; ++i)
        if (value >= status_change_value[i].to_float()) return int(i);
    return -1;
}

void StatusWidget::_ready() { show_picture(0); }

void StatusWidget::show_picture(int index) {
    // Stored even when the list has no picture for it, so update_value does not try the same index
    // again.
    picture_ = index;
    if (size_t(index) >= status_img_list.size()) return;
    if (auto* pic = dynamic_cast<TextureRect*>(find_child("Picture")))
        pic->set_texture(TextureCache::load(status_img_list[size_t(index)].to_string()));
}

void StatusWidget::update_value(double value) {
    if (auto* bar = dynamic_cast<ProgressBar*>(find_child("Bar"))) bar->set_value(value);
    if (auto* label = dynamic_cast<Label*>(find_child("ValueLabel"))) label->set_text(format("%d", int64_t(value)));
    int index = picture_index(value);
    if (index >= 0 && index != picture_) show_picture(index);
}

void StatusWidget::bind_members(ClassBinder& b) {
    b.property("status_change_value", &StatusWidget::status_change_value);
    b.property("status_img_list", &StatusWidget::status_img_list);
    b.method("update_value", &StatusWidget::update_value);
}

REGISTER_CLASS(StatusWidget);
