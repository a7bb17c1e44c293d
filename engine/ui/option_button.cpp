/*
 * Holds a list of entries and shows the text of the selected one as the button's own text. A press
 * rebuilds the pop-up's buttons from the entries and opens it under the button; pressing one of
 * them leads to choose(), which hides the pop-up, selects and signals. The pop-up may live outside
 * this node's subtree, so it is held by a weak reference and freed in the destructor.
 */
#include "engine/ui/option_button.h"

#include "engine/scene/canvas_layer.h"
#include "engine/ui/box_container.h"
#include "engine/ui/gui_router.h"
#include "engine/ui/popup_panel.h"

REGISTER_CLASS(OptionButton);

OptionButton::OptionButton() { set_text_alignment(HORIZONTAL_ALIGNMENT_LEFT); }

OptionButton::~OptionButton() {
    // A pop-up living on the top layer goes with its button.
    if (PopupPanel* p = popup_.get(); p && p->get_parent() != this) p->free();
}

void OptionButton::add_item(const String& text, int id) {
    // The size is read before the entry is added, so the third entry without an id gets 2.
    items_.push_back({text, id < 0 ? int(items_.size()) : id});
    // The first entry added becomes the selection, without a signal.
    if (selected_ < 0) select(0);
    update_minimum_size();
}

void OptionButton::clear() {
    items_.clear();
    selected_ = -1;
    set_text("");
}

String OptionButton::get_item_text(int index) const {
    return index >= 0 && index < int(items_.size()) ? items_[size_t(index)].text : String();
}

int OptionButton::get_item_id(int index) const {
    return index >= 0 && index < int(items_.size()) ? items_[size_t(index)].id : -1;
}

// With duplicate ids the first match wins.
int OptionButton::get_item_index(int id) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].id == id) return int(i);
    return -1;
}

void OptionButton::set_item_disabled(int index, bool disabled) {
    if (index >= 0 && index < int(items_.size())) items_[size_t(index)].disabled = disabled;
}

int OptionButton::get_selected_id() const { return get_item_id(selected_); }

void OptionButton::select(int index) {
    // -1 is accepted and clears the selection and the text; other indexes out of range change
    // nothing. Disabled entries can be selected from here, unlike in choose().
    if (index < -1 || index >= int(items_.size())) return;
    selected_ = index;
    set_text(index < 0 ? String() : items_[size_t(index)].text);
}

void OptionButton::choose(int index) {
    // The pop-up closes even when the index turns out to be stale or disabled.
    if (PopupPanel* p = popup_.get()) p->hide();
    if (index < 0 || index >= int(items_.size()) || items_[size_t(index)].disabled) return;
    select(index);
    emit_signal("item_selected", Array{index});
}

PopupPanel* OptionButton::get_popup() {
    if (PopupPanel* p = popup_.get()) return p;
    auto* p = new PopupPanel();
    p->set_name(get_name() + "Popup");
    auto* list = new VBoxContainer();
    list->set_name("Items");
    p->add_child(list);
    GuiRouter* router = GuiRouter::get();
    // The overlay is used only once the button is in the tree; the choice of parent is made once,
    // when the pop-up is created.
    CanvasLayer* top = router && is_inside_tree() ? router->get_overlay() : nullptr;
    if (top)
        top->add_child(p);
    else
        add_child(p);
    popup_ = WeakRef<PopupPanel>(p);
    return p;
}

void OptionButton::show_popup() {
    PopupPanel* p = get_popup();
    // Child 0 is the "Items" box added by get_popup(). Its buttons are remade on each opening, so
    // texts and disabled flags changed since then show up.
    Node* list = p->get_child(0);
    while (list->get_child_count() > 0) list->get_child(0)->free();
    for (size_t i = 0; i < items_.size(); ++i) {
        auto* b = new Button(items_[i].text);
        b->set_auto_translate(is_auto_translating());
        b->set_flat(true);
        b->set_text_alignment(HORIZONTAL_ALIGNMENT_LEFT);
        b->set_disabled(items_[i].disabled);
        int index = int(i);
        // The callback keeps the id and looks the object up again, so a press arriving after this
        // button is gone does nothing.
        ObjectID self = get_instance_id();
        b->connect("pressed", Callable(
                                  [self, index](const Array&) {
                                      if (auto* o = dynamic_cast<OptionButton*>(ObjectDB::get_instance(self)))
                                          o->choose(index);
                                  },
                                  this));
        list->add_child(b);
    }
    Rect2 r = get_screen_rect();
    // A height of 0 lets popup() grow to the list's minimum. A 120 by 24 button at (40, 100) opens
    // its list at (40, 124), at least 120 wide.
    p->popup(Rect2(r.position + Vector2(0, r.size.y), Vector2(r.size.x, 0)));
}

void OptionButton::_pressed() { show_popup(); }

void OptionButton::bind_members(ClassBinder& b) {
    b.method("add_item", &OptionButton::add_item);
    b.method("select", &OptionButton::select);
    b.method("get_selected", &OptionButton::get_selected);
    b.method("get_selected_id", &OptionButton::get_selected_id);
    b.method("get_item_count", &OptionButton::get_item_count);
    b.signal("item_selected");
}
