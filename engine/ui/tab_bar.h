// A row of tabs, one selected; pressing a tab selects it and emits "tab_changed" (and
// "tab_clicked" for every press). TabContainer draws one over its pages.
#pragma once

#include "engine/ui/control.h"

class TabBar : public Control {
    OBJ_CLASS(TabBar, Control)

public:
    TabBar();

    void add_tab(const String& title);
    void remove_tab(int index);
    void clear_tabs();
    int get_tab_count() const { return int(tabs_.size()); }
    String get_tab_title(int index) const;
    void set_tab_title(int index, const String& title);
    void set_tab_disabled(int index, bool disabled);
    bool is_tab_disabled(int index) const;
    // -1 without tabs.
    int get_current_tab() const { return current_; }
    // Selects a tab; emits "tab_changed" when it changes.
    void set_current_tab(int index);
    int get_tab_idx_at_point(Vector2 local) const;
    Rect2 get_tab_rect(int index) const;

    Vector2 _get_minimum_size() const override;
    void _gui_input(const InputEvent& event) override;
    void _draw(Renderer& renderer) override;

    static void bind_members(ClassBinder& b);

private:
    struct Tab {
        String title;
        bool disabled = false;
    };
    double tab_width(int index) const;

    std::vector<Tab> tabs_;
    int current_ = -1;
    int hovered_ = -1;
};
