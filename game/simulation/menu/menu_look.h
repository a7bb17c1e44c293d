// Theme type variations the main menu's screens use; their looks live in the game theme.
#pragma once

namespace MenuLook {
inline constexpr const char* TITLE = "TitleLabel";
inline constexpr const char* CAPTION = "CaptionLabel";
inline constexpr const char* DIALOG = "DialogPanel";
inline constexpr const char* CARD = "CardPanel";
inline constexpr const char* DIM = "DimPanel";
inline constexpr const char* ACCENT_BUTTON = "AccentButton";
inline constexpr const char* FLAT_BUTTON = "FlatButton";
// The menu's own: its backdrop, the game's name and the big buttons of the main view.
inline constexpr const char* BACKDROP = "MenuBackdrop";
inline constexpr const char* GAME_TITLE = "MenuTitleLabel";
inline constexpr const char* MENU_BUTTON = "MenuButton";
}  // namespace MenuLook
