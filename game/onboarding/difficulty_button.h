// A difficulty choice of the new-game overlay: a toggle carrying a difficulty name ("easy",
// "normal" or "hard"), shown with that difficulty's caption.
#pragma once

#include "engine/ui/button.h"

class DifficultyButton : public Button {
    OBJ_CLASS(DifficultyButton, Button)

public:
    explicit DifficultyButton(const String& difficulty_name = "normal");

    String difficulty = "normal";

    static void bind_members(ClassBinder& b);
};
