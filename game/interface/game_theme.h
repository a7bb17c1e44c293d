// The one look of the game: warm cream panels with soft shadows and rounded corners, one accent
// colour, dark text, a colour per need, three text sizes and three icon sizes. Installed as the
// default theme at start-up, so every control takes it unless a scene sets another.
//
// Screens reach its parts by name through any control:
//   label->set_theme_type_variation(GameTheme::TITLE);
//   bar->set_theme_type_variation(GameTheme::need_bar_variation("hunger"));
//   control->get_theme_color("hunger", GameTheme::NEEDS)        // the need's colour
//   control->get_theme_font_size("large", GameTheme::SIZES)     // a text size
//   control->get_theme_constant("icon_medium", GameTheme::SIZES) // an icon size
#pragma once

#include "engine/ui/theme.h"

class GameTheme {
public:
    // Theme types that hold named values rather than the look of one control.
    static constexpr const char* NEEDS = "Needs";      // colours "emotion", "health", "sleep", "hunger", "hygiene"
    static constexpr const char* PALETTE = "Palette";  // colours "accent", "accent_dark", "text", "text_dim",
                                                       // "panel", "background", "border", "success", "warning",
                                                       // "error", "mode_place", "mode_recycle", the map's
                                                       // "map_sea", "map_sea_light", "map_sand", "map_grass", "map_road"
    static constexpr const char* SIZES = "GameSizes";  // font sizes "small", "normal", "large";
                                                       // constants "icon_small", "icon_medium", "icon_large"

    // Type variations.
    static constexpr const char* TITLE = "TitleLabel";         // large heading
    static constexpr const char* CAPTION = "CaptionLabel";     // small, dimmed text
    static constexpr const char* ACCENT_TEXT = "AccentLabel";  // a number or word in the accent colour
    static constexpr const char* DIALOG = "DialogPanel";       // message boxes and pop-ups
    static constexpr const char* CARD = "CardPanel";           // a tile inside a panel
    static constexpr const char* TOAST = "ToastPanel";         // short notices
    static constexpr const char* TOAST_TEXT = "ToastLabel";
    static constexpr const char* BUBBLE = "BubblePanel";                // tooltip bubbles and drawers
    static constexpr const char* DIM = "DimPanel";                      // the see-through cover behind a modal box
    static constexpr const char* PAUSE_DIM = "PauseDimPanel";           // the grey cover over the paused world
    static constexpr const char* ACCENT_BUTTON = "AccentButton";        // the button that confirms
    static constexpr const char* ROUND_BUTTON = "RoundButton";          // round action buttons (ring menus)
    static constexpr const char* FLAT_BUTTON = "FlatButton";            // a caption that lights up when touched
    static constexpr const char* MENU_BACKDROP = "MenuBackdrop";        // the main menu's background
    static constexpr const char* MENU_TITLE = "MenuTitleLabel";         // the game's name on the main menu
    static constexpr const char* MENU_BUTTON = "MenuButton";            // the main menu's big buttons and slot rows
    static constexpr const char* TRANSITION_COVER = "TransitionCover";  // colour "color" of the scene-change cover
    static constexpr const char* TRANSITION_PROGRESS = "TransitionProgress";  // its load percentage
    static constexpr const char* PICK_TILE = "PickTile";    // a toggle tile that is picked (gift offers)
    static constexpr const char* OUTLINE = "OutlinePanel";  // an accent ring round a drop target
    static constexpr const char* ITEM_TILE = "ItemTile";    // an item tile of the item grid; colour "sold_out"
    static constexpr const char* TAB_BUTTON = "TabButton";  // a tab of an item category
    static constexpr const char* CATEGORY_BUTTON = "CategoryButton";  // a category of the inventory's column
    static constexpr const char* ARROW_BUTTON = "ArrowButton";        // the arrows beside a tab row
    static constexpr const char* PRICE_STRIP = "PriceStrip";          // the dark strip under a shop price
    static constexpr const char* GUIDE_BLOCK = "GuideBlockPanel";     // a guide-book block: no frame, no margins
    static constexpr const char* RED_POINT = "RedPointPanel";         // the dot on something not yet opened

    static constexpr const char* NEED_NAMES[5] = {"emotion", "health", "sleep", "hunger", "hygiene"};

    enum class TextSize { SMALL, NORMAL, LARGE };
    enum class IconSize { SMALL, MEDIUM, LARGE };

    // The game theme, built once.
    static const Ref<Theme>& get();
    // Makes it the default theme of every control.
    static void install();

    // Values of the game theme (whatever is installed); a need that is not one of the five is grey.
    static Color need_color(const String& need);
    static Color palette(const String& name);
    static int text_size(TextSize size);
    static int icon_size(IconSize size);
    // The progress-bar variation filled with a need's colour: "NeedBar_hunger".
    static String need_bar_variation(const String& need);

private:
    static Ref<Theme> build();
};
