// A button that shows the chosen entry of a list and opens the list as a pop-up when pressed;
// choosing an entry emits "item_selected" with its index.
#pragma once

#include "engine/core/weak_ref.h"
#include "engine/ui/button.h"

class PopupPanel;
class VBoxContainer;

class OptionButton : public Button {
    OBJ_CLASS(OptionButton, Button)

public:
    OptionButton();
    ~OptionButton() override;

    // Adds an entry; id -1 means its index.
    void add_item(const String& text, int id = -1);
    void clear();
    int get_item_count() const { return int(items_.size()); }
    String get_item_text(int index) const;
    int get_item_id(int index) const;
    int get_item_index(int id) const;
    void set_item_disabled(int index, bool disabled);
    // -1 when nothing is chosen.
    int get_selected() const { return selected_; }
    int get_selected_id() const;
    // Chooses an entry from code (no signal).
    void select(int index);

    // The list pop-up, made on first use on the interface's top layer (so no scroll area clips
    // it), or as a child without one.
    PopupPanel* get_popup();
    void show_popup();

    static void bind_members(ClassBinder& b);

protected:
    void _pressed() override;
    double content_right_inset() const override { return 16; }

private:
    struct Item {
        String text;
        int id;
        bool disabled = false;
    };
    void choose(int index);

    std::vector<Item> items_;
    int selected_ = -1;
    WeakRef<PopupPanel> popup_;
};
