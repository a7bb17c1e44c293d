// Children in rows of a fixed number of columns. Each column is as wide as its widest child
// and each row as tall as its tallest; columns (rows) whose children expand share the rest.
#pragma once

#include "engine/ui/container.h"

class GridContainer : public Container {
    OBJ_CLASS(GridContainer, Container)

public:
    int get_columns() const { return columns_; }
    void set_columns(int columns);

    Vector2 _get_minimum_size() const override;

    static void bind_members(ClassBinder& b);

protected:
    void _sort_children() override;

private:
    void measure(std::vector<double>& col_w, std::vector<double>& row_h, std::vector<bool>& col_expand,
                 std::vector<bool>& row_expand) const;

    int columns_ = 1;
};
