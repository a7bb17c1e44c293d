// A candidate's detail, opened from its recruitment card on the one-time message layer: the
// dressed avatar, every property and talent, and a hire button that hands the candidate to the
// company panel, then hides the panel and frees it a second later. Made per opening.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/ui/control.h"
#include "game/careers/employee.h"

class PeopleDetailPanel : public Control {
    OBJ_CLASS(PeopleDetailPanel, Control)

public:
    static constexpr double FREE_DELAY = 1.0;

    PeopleDetailPanel();

    Ref<Employee> employee;

    // Names of the labels that show an employee's figures in a detail scene.
    struct FigureLabels {
        const char* name;
        const char* leadership;
        const char* management;
        const char* work;
        const char* talent;
        const char* potential;
        const char* salary_req;
    };
    // Dresses the avatar and fills the figure labels of root (unique names): powers as "%.1f",
    // the talents translated and joined with ",", potential and salary requirement as "%d".
    static void show_figures(const Node* root, const Employee& e, Object* avatar, const FigureLabels& labels);

    // Lays out under row the avatar (unique, avatar_name) and a column of the name and the figure
    // labels with their captions, the attitude row (attitude_caption, attitude_label) after work.
    static void build_figures(Node* row, Node* owner, const char* avatar_name, const FigureLabels& labels,
                              const char* attitude_caption, const char* attitude_label);

    // Keeps the candidate and shows it; the hire button is disabled without a company panel.
    void register_ui(const Ref<Employee>& candidate);
    // Hands the candidate to the company panel's hire_candidate, hides at once and frees itself
    // FREE_DELAY seconds later, whether or not the company took the hire. Nothing without a
    // company panel.
    void hire();
    // Closes without hiring.
    void close();

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    Task free_later();
};
