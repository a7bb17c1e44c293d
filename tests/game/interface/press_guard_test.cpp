// Pop-ups that open by themselves ignore the presses of their first moments: a press the player
// aimed at what stood there before picks nothing in them.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "game/interface/press_guard.h"

#include "tests/engine/ui/gui_test_support.h"

namespace {

struct PressGuarding : GuiFixture {
    Button* card = nullptr;
    Button* gift = nullptr;

    void SetUp() override {
        GuiFixture::SetUp();
        // The desktop game presses with the mouse and its touch emulation.
        InputRouter::set_emulate_touch_from_mouse(true);
        card = new Button("job");
        root()->add_child(card);
        card->set_rect(Rect2(100, 100, 300, 200));
    }
    // The gift panel over the card, as a timed event opens it, with one pickable card.
    void open_gift() {
        auto* panel = new Control();
        root()->add_child(panel);
        panel->set_rect(Rect2(50, 50, 400, 300));
        gift = new Button("gift");
        gift->set_toggle_mode(true);
        panel->add_child(gift);
        gift->set_rect(Rect2(50, 50, 300, 200));
        PressGuard::cover(panel);
        tree.step(1.0 / 60);
    }
    void step_seconds(double s) {
        for (int i = 0; i < int(s * 60 + 0.5); ++i) tree.step(1.0 / 60);
    }
};

}  // namespace

TEST_F(PressGuarding, APressThatArrivesAsTheGiftOpensPicksNothingALaterOneDoes) {
    int jobs = 0;
    card->connect("pressed", Callable([&](const Array&) { ++jobs; }));
    // The gift opens just as the player's click on the job card comes in.
    open_gift();
    click({250, 200});
    EXPECT_FALSE(gift->is_pressed()) << "the click was meant for the job card";
    EXPECT_EQ(jobs, 0) << "nor does it reach the card under the gift";
    step_seconds(PressGuard::GUARD_SECONDS + 0.05);
    click({250, 200});
    EXPECT_TRUE(gift->is_pressed());
}

TEST_F(PressGuarding, APressBegunBeforeTheGiftOpenedStaysWithItsCard) {
    int jobs = 0;
    card->connect("pressed", Callable([&](const Array&) { ++jobs; }));
    send(InputEvent::mouse_button({250, 200}, MOUSE_BUTTON_LEFT, true));
    open_gift();
    step_seconds(PressGuard::GUARD_SECONDS + 0.05);
    send(InputEvent::mouse_button({250, 200}, MOUSE_BUTTON_LEFT, false));
    EXPECT_FALSE(gift->is_pressed()) << "a release alone picks no gift";
}
