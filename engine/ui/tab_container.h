// Pages with a tab row above them: every control child is a page titled by its name (or a set
// title); only the current page is shown. Emits "tab_changed".
#pragma once

#include "engine/ui/container.h"
#include "engine/ui/tab_bar.h"

class TabContainer : public Container {
    OBJ_CLASS(TabContainer, Container)

public:
    TabContainer();
    ~TabContainer() override;

    int get_tab_count() const;
    int get_current_tab() const { return current_; }
    void set_current_tab(int index);
    Control* get_current_tab_control() const;
    Control* get_tab_control(int index) const;
    void set_tab_title(int index, const String& title);
    String get_tab_title(int index) const;
    // The row of tabs (drawn by the container, not a child).
    TabBar* get_tab_bar() const { return bar_; }

    Vector2 _get_minimum_size() const override;
    void _gui_input(const InputEvent& event) override;
    void _draw(Renderer& renderer) override;

    static void bind_members(ClassBinder& b);

protected:
    void _sort_children() override;

private:
    std::vector<Control*> pages() const;
    void refresh_tabs();
    double header_height() const;

    TabBar* bar_;
    int current_ = -1;
    std::map<ObjectID, String> titles_;
    bool updating_ = false;
    bool refresh_pending_ = false;
};
