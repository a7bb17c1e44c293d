/*
 * Sizes, places and shows the panel, then hands it to the GuiRouter as an open pop-up. However it
 * gets hidden, _visibility_changed() undoes the registration and emits "popup_hide".
 */
#include "engine/ui/popup_panel.h"

#include <algorithm>

#include "engine/ui/gui_router.h"

REGISTER_CLASS(PopupPanel);

PopupPanel::PopupPanel() {
    // Drawn above its siblings and the rest of its layer.
    set_z_index(Z_MAX - 1);
    set_z_as_relative(false);
    CanvasItem::set_visible(false);
}

void PopupPanel::popup(const Rect2& screen_rect) {
    emit_signal("about_to_popup");
    Vector2 size = screen_rect.size;
    Vector2 min = get_combined_minimum_size();
    size = Vector2(std::max(size.x, min.x), std::max(size.y, min.y));
    Vector2 at = screen_rect.position;
    // The rectangle is relative to the parent, so the screen point goes through the inverse of the
    // parent's transform, or of the canvas when there is no parent item.
    if (CanvasItem* parent = get_parent_item())
        at = parent->get_global_transform_with_canvas().affine_inverse().xform(at);
    else
        at = get_canvas_transform().affine_inverse().xform(at);
    set_rect(Rect2(at, size));
    show();
    if (GuiRouter* r = GuiRouter::get()) {
        r->open_popup(this, exclusive_);
        registered_ = true;
    }
}

void PopupPanel::popup_centered(Vector2 size) {
    Vector2 min = get_combined_minimum_size();
    // The minimum is applied here as well as in popup(), because centring needs the final size.
    size = Vector2(std::max(size.x, min.x), std::max(size.y, min.y));
    Vector2 screen(Renderer::LOGICAL_WIDTH, Renderer::LOGICAL_HEIGHT);
    popup(Rect2((screen - size) / 2, size));
}

bool PopupPanel::is_open() const { return is_visible() && registered_; }

void PopupPanel::_visibility_changed() {
    // Hiding a panel that was never registered, as in the constructor, ends here without a signal.
    if (is_visible() || !registered_) return;
    // Cleared before the router and the listeners are called, so hiding again from there cannot
    // repeat the signal.
    registered_ = false;
    if (GuiRouter* r = GuiRouter::get()) r->close_popup(this);
    emit_signal("popup_hide");
}

void PopupPanel::bind_members(ClassBinder& b) {
    b.property("exclusive", &PopupPanel::is_exclusive, &PopupPanel::set_exclusive, PROPERTY_NONE);
    b.method("popup_centered", &PopupPanel::popup_centered);
    b.signal("about_to_popup");
    b.signal("popup_hide");
}
