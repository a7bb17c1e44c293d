// Seek treatment: after a confirmation, pays the price for health. A held job with the perk
// "treatment_discount" lowers the price.
#pragma once

#include "engine/ui/button.h"

class TreatmentButton : public Button {
    OBJ_CLASS(TreatmentButton, Button)

public:
    double add_health_amount = 50.0;
    int64_t cost = 50;

    // cost, or floor((1 - discount) * cost) with the current job's discount.
    int64_t price() const;
    void on_confirm_treatment();
    void on_deny_treatment() {}

    static void bind_members(ClassBinder& b);

protected:
    void _pressed() override;
};
