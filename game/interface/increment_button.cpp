/*
 * Steps the number in a linked text field on each press. increment reads the field, adds the
 * amount, checks the lower bound and the length, then writes the text and announces it.
 */
#include "game/interface/increment_button.h"

#include <charconv>

namespace {

// The text as a whole number; text that is not one counts as 0.
int64_t whole_number(const String& text) {
    int64_t v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // Both tests are needed: "12a" parses as 12 but stops at the a, while empty text or a number
    // too large for 64 bits sets ec.
    return ec == std::errc() && ptr == end ? v : 0;
}

}  // namespace

void IncrementButton::_ready() { connect("pressed", Callable(this, "increment")); }

void IncrementButton::increment() {
    LineEdit* field = increment_target.get();
    if (!field) return;
    int64_t number = whole_number(field->get_text()) + increment_amount;
    if (number < min_number) return;
    String written = std::to_string(number);
    // A max length of 0 sets no limit; with a limit of 2, going from 99 to 100 is refused.
    if (field->get_max_length() > 0 && int64_t(written.size()) > field->get_max_length()) return;
    field->set_text(written);
    field->emit_signal("text_changed", Array{written});
}

void IncrementButton::bind_members(ClassBinder& b) {
    b.property("increment_target", &IncrementButton::increment_target, PROPERTY_NONE);
    b.property("increment_amount", &IncrementButton::increment_amount);
    b.property("min_number", &IncrementButton::min_number);
    b.method("increment", &IncrementButton::increment);
}

REGISTER_CLASS(IncrementButton);
