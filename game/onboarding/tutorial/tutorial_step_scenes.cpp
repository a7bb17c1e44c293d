// The tutorial's step scenes: each a step root with a card that explains one thing, the
// button that moves on or the proxy that operates the real interface, and for the view steps a
// cover that takes every touch.
#include <functional>

#include "engine/render/texture.h"
#include "engine/scene/node_2d.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/texture_rect.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"
#include "game/onboarding/tutorial/tutorial_generic_steps.h"
#include "game/onboarding/tutorial/tutorial_proxy_buttons.h"
#include "game/onboarding/tutorial/tutorial_steps.h"
#include "game/onboarding/tutorial/tutorial_watch_steps.h"

using widget_layout::part;

namespace {

// Top, between the left menu's submenus and the needs card: clear of the HUD and the furniture bar.
constexpr double CARD_W = 420, CARD_X = 560, CARD_Y = 72;

// The card of a step: its picture, title and text; returns the row for its buttons.
HBoxContainer* card(TutorialStep* root, const String& key, const char* picture) {
    auto* box = part(root, new PanelContainer(), "Card", root, true);
    box->set_theme_type_variation(GameTheme::DIALOG);
    box->set_position({CARD_X, CARD_Y});
    box->set_custom_minimum_size({CARD_W, 0});
    auto* row = part(box, new HBoxContainer(), "Row", root);
    row->add_theme_constant_override("separation", 12);
    auto* icon = part(row, new TextureRect(), "Picture", root);
    icon->set_texture(TextureCache::load(picture));
    icon->set_custom_minimum_size({48, 48});
    icon->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    icon->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    icon->set_v_size_flags(Control::SIZE_SHRINK_BEGIN);
    auto* column = part(row, new VBoxContainer(), "Column", root);
    column->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    column->add_theme_constant_override("separation", 6);
    part(column, new Label(key + "_TITLE"), "Title", root)->set_theme_type_variation(GameTheme::TITLE);
    auto* body = part(column, new Label(key + "_BODY"), "Body", root);
    body->set_autowrap_mode(Label::AUTOWRAP_WORD);
    body->set_custom_minimum_size({CARD_W - 110, 0});
    auto* buttons = part(column, new HBoxContainer(), "Buttons", root);
    buttons->set_alignment(BoxContainer::ALIGNMENT_END);
    return buttons;
}

// A button of the card whose press the scene wires to the step root.
template <typename B>
B* wired(HBoxContainer* buttons, TutorialStep* root, B* button, const String& name, const String& key,
         bool unique = false) {
    part(buttons, button, name, root, unique);
    button->set_text(key);
    button->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    button->set_custom_minimum_size({150, 44});
    button->connect("pressed", Callable(root, "_on_step_button_pressed"));
    return button;
}

// A step that only explains and moves on with its "next" button.
Node* explain(const String& key, const char* picture, const char* next = "TUTORIAL_NEXT") {
    auto* root = new TutorialStepButtonPress();
    wired(card(root, key, picture), root, new Button(), "step_button", next, true);
    return root;
}

// A step whose card carries one proxy of the real interface.
template <typename Proxy>
Node* proxy(const String& key, const char* picture, const char* caption) {
    auto* root = new TutorialStepButtonPress();
    wired(card(root, key, picture), root, new Proxy(), "ProxyButton", caption);
    return root;
}

// A watching step with its card and no button.
Node* watching(TutorialStep* root, const String& key, const char* picture) {
    card(root, key, picture);
    return root;
}

// A card that every touch passes through, to the world behind it.
void let_touches_through(Node* node) {
    if (auto* c = dynamic_cast<Control*>(node)) c->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    for (Node* child : node->get_children()) let_touches_through(child);
}

Node* move_screen() {
    auto* root = new TutorialStepMoveScreen();
    card(root, "TUTORIAL_MOVE_SCREEN", "resource/tutorial/hand");
    let_touches_through(root->get_node(NodePath("Card")));
    auto* marker = part(root, new Node2D(), "target_marker", root, true);
    // Up by the roof: within reach at every zoom but the farthest, whatever the player zoomed to.
    marker->set_position({0, -200});
    return root;
}

Node* move_here() {
    auto* root = new TutorialStepButtonPress();
    // Under the card and over the world, taking no touch itself: taps reach the player also
    // where the interface lies over the floor.
    auto* cover = part(root, new MoveHereButton(), "move_here_button", root);
    cover->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    cover->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    cover->set_modulate(Color(1, 1, 1, 0));
    wired(card(root, "TUTORIAL_MOVE_HERE", "resource/tutorial/walk"), root, new Button(), "step_button",
          "TUTORIAL_NEXT", true);
    return root;
}

struct Step {
    const char* name;
    std::function<Node*()> make;
};

const std::vector<Step>& steps() {
    static const std::vector<Step> list = {
        {"tutorial_welcome", [] { return explain("TUTORIAL_WELCOME", "resource/tutorial/welcome", "TUTORIAL_START"); }},
        {"tutorial_mouse_su", [] { return watching(new TutorialStepMouseSu(), "TUTORIAL_MOUSE_SU", "resource/tutorial/zoom"); }},
        {"tutorial_zoom_in", [] { return watching(new TutorialStepZoomIn(), "TUTORIAL_ZOOM_IN", "resource/tutorial/zoom"); }},
        {"tutorial_zoom_out", [] { return watching(new TutorialStepZoomOut(), "TUTORIAL_ZOOM_OUT", "resource/tutorial/zoom"); }},
        {"tutorial_move_screen", move_screen},
        {"tutorial_move_here", move_here},
        {"tutoral_shop_22", [] { return proxy<TutoralShop22>("TUTORIAL_PLACE_ON", "resource/tutorial/furniture", "TUTORIAL_PLACE_ON_BUTTON"); }},
        {"tutorial_shopping_step_23",
         [] { return watching(new TutorialShoppingStep23(), "TUTORIAL_PLACE_FOUR", "resource/tutorial/furniture"); }},
        {"tutorial_shopping_step_28",
         [] { return watching(new TutorialShoppingStep28(), "TUTORIAL_PLACE_FIVE", "resource/tutorial/store"); }},
        {"tutoral_shop_22_off", [] { return proxy<TutoralShop22>("TUTORIAL_PLACE_OFF", "resource/tutorial/furniture", "TUTORIAL_PLACE_OFF_BUTTON"); }},
        {"tutorial_shopping_step_26",
         [] { return watching(new TutorialShoppingStep26(), "TUTORIAL_GO_STOVE", "resource/tutorial/walk"); }},
        {"tutorial_cook_02", [] { return proxy<TutorialCook02>("TUTORIAL_COOK_OPEN", "resource/tutorial/cook", "TUTORIAL_COOK_OPEN_BUTTON"); }},
        {"tutorial_cook_03", [] { return proxy<TutorialCook03>("TUTORIAL_COOK_RECIPE", "resource/tutorial/cook", "TUTORIAL_COOK_RECIPE_BUTTON"); }},
        {"tutorial_cook_04", [] { return watching(new TutorialCook04(), "TUTORIAL_COOK_DROP", "resource/tutorial/hand"); }},
        {"tutorial_cook_08", [] { return proxy<TutorialCook08>("TUTORIAL_COOK_CLOSE", "resource/tutorial/cook", "TUTORIAL_COOK_CLOSE_BUTTON"); }},
        {"tutorial_shopping_step_30",
         [] { return watching(new TutorialShoppingStep30(), "TUTORIAL_GO_COFFEE", "resource/tutorial/walk"); }},
        {"tutorial_cook_09", [] { return proxy<TutorialCook09>("TUTORIAL_FOOD_OPEN", "resource/tutorial/coffee", "TUTORIAL_FOOD_OPEN_BUTTON"); }},
        {"tutorial_cook_10", [] { return watching(new TutorialCook10(), "TUTORIAL_COFFEE_PICK", "resource/tutorial/coffee"); }},
        {"tutorial_cook_11", [] { return proxy<TutorialCook11>("TUTORIAL_COFFEE_DRINK", "resource/tutorial/coffee", "TUTORIAL_COFFEE_DRINK_BUTTON"); }},
        {"tutorial_craft_02", [] { return proxy<TutorialCraft02>("TUTORIAL_CRAFT_OPEN", "resource/tutorial/craft", "TUTORIAL_CRAFT_OPEN_BUTTON"); }},
        {"tutorial_craft_03", [] { return explain("TUTORIAL_CRAFT_SCREEN", "resource/tutorial/craft"); }},
        {"tutorial_shopping_step_29",
         [] { return watching(new TutorialShoppingStep29(), "TUTORIAL_STORE_OPEN", "resource/tutorial/store"); }},
        {"tutorial_smallshop_09",
         [] { return proxy<TutorialSmallshop09>("TUTORIAL_DONE", "resource/tutorial/done", "TUTORIAL_DONE_BUTTON"); }},
    };
    return list;
}

const bool registered [[maybe_unused]] = [] {
    for (const Step& s : steps()) {
        const std::function<Node*()> make = s.make;
        const String name = s.name;
        SceneRegistry::register_scene(String(tutorial_steps::FOLDER) + s.name, [make, name] {
            Node* root = make();
            root->set_name(name);
            return root;
        });
    }
    return true;
}();

}  // namespace

namespace tutorial_steps {

Array step_scenes() {
    Array out;
    for (const Step& s : steps()) out.push_back(String(FOLDER) + s.name);
    return out;
}

}  // namespace tutorial_steps
