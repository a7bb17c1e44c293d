// The screen of a printing diagnostic scene: every line it prints goes to the log output and
// onto a text column over the menu backdrop, two columns when the first is full.
#pragma once

#include "engine/ui/control.h"

class Label;

class DiagnosticReport : public Control {
    OBJ_CLASS(DiagnosticReport, Control)

public:
    static constexpr int LINES_PER_COLUMN = 34;

    DiagnosticReport();

    // Prints the line and shows it.
    void line(const String& text);
    // Every line shown so far, in order.
    const std::vector<String>& lines() const { return lines_; }

private:
    Label* column(size_t index);
    std::vector<String> lines_;
};
