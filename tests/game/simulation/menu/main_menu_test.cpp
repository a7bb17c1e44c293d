/*
 * Drives the main menu the way a player would, with its save slots, confirmation dialog, language
 * buttons and settings panel. Each test makes a MenuTestWorld, prepares slots or settings first,
 * and then opens the menu, because the menu reads them as it opens. Buttons, handlers or input
 * events are then triggered, and the test reads the widgets, the saving manager, the locale and
 * the stored settings. Calls to step() run frames where an effect, such as a closing dialog, is
 * not complete at once.
 */
#include <gtest/gtest.h>
#include <optional>

#include "engine/input/input_event.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "game/houses/house_manager.h"
#include "engine/render/headless_renderer.h"
#include "engine/ui/check_box.h"
#include "engine/ui/link_button.h"
#include "engine/ui/option_button.h"
#include "engine/ui/rich_text_label.h"
#include "game/interface/home_settings_panel.h"
#include "game/interface/setting_link_button.h"
#include "game/interface/settings_info_panel.h"
#include "game/simulation/menu/confirmation_modal.h"
#include "game/simulation/menu/language_button.h"
#include "game/simulation/menu/save_slot_row.h"
#include "game/simulation/services/transition_manager.h"

#include "menu_test_world.h"

namespace {

// Row state as the player sees it: enabled load button, visible delete button.
struct RowLook {
    bool enabled;
    bool delete_shown;
    bool operator==(const RowLook& o) const { return enabled == o.enabled && delete_shown == o.delete_shown; }
};

// Slots are numbered from 1, as on screen.
RowLook look(MainMenu* menu, int slot) {
    SaveSlotRow* row = menu->get_slot_row(slot);
    return {!row->get_load_button()->is_disabled(), row->get_delete_button()->is_visible()};
}

}  // namespace

TEST(MainMenu, SlotRowsFollowTheSlotsInUse) {
    // Each case gives the slots in use, the expected look of rows 1 to 3, and whether a new slot
    // can still be made.
    struct Case {
        std::vector<String> slots;
        RowLook rows[3];
        bool new_slot_shown;
    } cases[] = {
        {{}, {{false, false}, {false, false}, {false, false}}, true},
        {{"2"}, {{false, false}, {true, true}, {false, false}}, true},
        {{"1", "3"}, {{true, true}, {false, false}, {true, true}}, true},
        {{"1", "2", "3"}, {{true, true}, {true, true}, {true, true}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slots.size());
        // A new world per case, so slots saved for one case do not count in the next.
        MenuTestWorld w;
        for (const String& slot : c.slots) {
            w.saving()->set_slot(slot);
            w.saving()->load_game();  // a slot this run plays may be saved
            w.saving()->save_game();
            w.step();
        }
        MainMenu* menu = w.open_menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(menu->get_slot_panel()->is_visible());
        menu->_on_start_button_pressed();
        EXPECT_TRUE(menu->get_slot_panel()->is_visible());
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i + 1);
            // EXPECT_TRUE with == instead of EXPECT_EQ, since RowLook defines just that operator
            // and no way to print itself.
            EXPECT_TRUE(look(menu, i + 1) == c.rows[i]);
            const Color m = menu->get_slot_row(i + 1)->get_load_button()->get_modulate();
            // A free slot is dimmed to half opacity as well as disabled.
            EXPECT_DOUBLE_EQ(m.a, c.rows[i].enabled ? 1.0 : 0.5);
        }
        // The button goes away only when all three slots are taken.
        EXPECT_EQ(menu->get_new_slot_button()->is_visible(), c.new_slot_shown);
    }
}

TEST(MainMenu, NewSlotIsCreatedAndListedWithoutEnteringTheGame) {
    MenuTestWorld w;
    MainMenu* menu = w.open_menu();
    menu->_on_start_button_pressed();
    for (int i = 1; i <= 3; ++i) {
        // Each press takes the lowest free slot: the first fills row 1, the second row 2, the
        // third row 3.
        menu->get_new_slot_button()->press();
        w.step();
        EXPECT_TRUE(look(menu, i).enabled);
    }
    EXPECT_FALSE(menu->get_new_slot_button()->is_visible());
    // Making a slot leaves the player in the menu, with no transition begun.
    EXPECT_EQ(w.tree.get_current_scene(), menu);
    EXPECT_FALSE(TransitionManager::get()->is_transitioning());

    // All three in use: the question comes, and either answer deletes nothing.
    menu->_on_new_slot_button_pressed();
    ConfirmationModal* dialog = menu->get_dialog();
    EXPECT_TRUE(dialog->is_visible());
    EXPECT_EQ(dialog->get_header_label()->get_text(), MainMenu::SLOTS_FULL_HEADER);
    // The dialog takes the place of the slot panel, which comes back after the answer.
    EXPECT_FALSE(menu->get_slot_panel()->is_visible());
    dialog->get_cancel_button()->press();
    EXPECT_TRUE(menu->get_slot_panel()->is_visible());
    EXPECT_EQ(w.saving()->get_slot_count(), 3);
}

TEST(MainMenu, DeletingAsksFirstAndCancelKeepsTheSlot) {
    MenuTestWorld w;
    // Two slots are saved so that deleting slot 2 can be shown to leave slot 1 alone.
    for (const char* slot : {"1", "2"}) {
        w.saving()->set_slot(slot);
        w.saving()->load_game();
        w.saving()->save_game();
        w.step();
    }
    // The section name ends in the slot number, so this gives slot 2 the hard difficulty that the
    // row shows on hover.
    ConfigUtils::set_setting("Difficulty_2", "current_difficulty", "hard");
    MainMenu* menu = w.open_menu();
    menu->_on_start_button_pressed();
    SaveSlotRow* row = menu->get_slot_row(2);
    ConfirmationModal* dialog = menu->get_dialog();

    // The press just remembers the slot and asks. Nothing is deleted until the dialog is
    // confirmed, and cancelling clears slot_to_delete again.
    row->get_delete_button()->press();
    EXPECT_EQ(menu->slot_to_delete, "2");
    EXPECT_TRUE(dialog->is_open);
    EXPECT_EQ(dialog->get_header_label()->get_text(), "DELETE_SLOT_TITLE");
    // The question has to name the slot it is about.
    EXPECT_NE(dialog->get_message_label()->get_text().find("2"), String::npos);
    dialog->get_cancel_button()->press();
    EXPECT_EQ(menu->slot_to_delete, "");
    EXPECT_TRUE(w.saving()->slot_exists("2"));
    EXPECT_TRUE(look(menu, 2).enabled);

    // Hovering shows the slot's difficulty and the arrow.
    row->set_hovered(true);
    EXPECT_TRUE(row->get_arrow()->is_visible());
    EXPECT_EQ(row->get_difficulty_label()->get_text(), "DIFFICULTY_BUTTON3");

    row->get_delete_button()->press();
    dialog->get_confirm_button()->press();
    // The frame lets the dialog finish closing and the deletion show in the rows before they are
    // read.
    w.step();
    EXPECT_FALSE(dialog->is_open);
    EXPECT_FALSE(w.saving()->slot_exists("2"));
    EXPECT_TRUE(look(menu, 2) == (RowLook{false, false}));
    EXPECT_TRUE(look(menu, 1).enabled);
    EXPECT_TRUE(menu->get_slot_panel()->is_visible());
    // The slot's difficulty went with it.
    row->set_hovered(false);
    // Leaving and hovering again refreshes the label, which must now be empty as slot 2 has no
    // stored difficulty.
    row->set_hovered(true);
    EXPECT_EQ(row->get_difficulty_label()->get_text(), "");
    row->set_hovered(false);
    EXPECT_FALSE(row->get_arrow()->is_visible());
    EXPECT_FALSE(row->get_difficulty_label()->is_visible());
}

TEST(MainMenu, DifficultyTextPerKey) {
    // Keys are matched exactly, so Hard with a capital gives no text, just like an empty key.
    const char* cases[][2] = {{"easy", "DIFFICULTY_BUTTON1"},
                              {"normal", "DIFFICULTY_BUTTON2"},
                              {"hard", "DIFFICULTY_BUTTON3"},
                              {"Hard", ""},
                              {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(SaveSlotRow::difficulty_text_key(c[0]), c[1]) << c[0];
}

TEST(MainMenu, EnteringResetsTheGameStateAndLoadingStartsTheTransition) {
    MenuTestWorld w;
    // Stands for what a running game may leave behind: a sped-up clock and a current house. Both
    // are set before the menu opens, so the checks below show that opening it resets them.
    w.tree.set_time_scale(4.0);
    HouseManager::get()->current_house_id = "WP100";
    w.saving()->set_slot("1");
    w.saving()->load_game();
    w.saving()->save_game();
    MainMenu* menu = w.open_menu();
    EXPECT_DOUBLE_EQ(w.tree.get_time_scale(), 1.0);
    EXPECT_EQ(HouseManager::get()->current_house_id, "");

    menu->_on_start_button_pressed();
    menu->get_slot_row(3)->get_load_button()->press();  // a free slot's button does nothing
    EXPECT_FALSE(TransitionManager::get()->is_transitioning());
    menu->get_slot_row(1)->get_load_button()->press();
    EXPECT_TRUE(TransitionManager::get()->is_transitioning());
    // Pressing the row also selects its slot, so the game that the transition leads to uses slot
    // 1.
    EXPECT_EQ(w.saving()->save_slot, "1");
}

TEST(MainMenu, TutorialUsesItsOwnSlot) {
    MenuTestWorld w;
    MainMenu* menu = w.open_menu();
    // Works without any saved slot, and the transition starts straight away with no slot panel in
    // between.
    menu->_on_tutorial_button_pressed();
    EXPECT_EQ(w.saving()->save_slot, SavingManager::TUTORIAL_SLOT);
    EXPECT_TRUE(TransitionManager::get()->is_transitioning());
}

TEST(MainMenu, PressOnThePanelBackgroundReturnsToTheMainView) {
    MenuTestWorld w;
    MainMenu* menu = w.open_menu();
    menu->_on_start_button_pressed();
    w.step();
    // A press on a slot row's button keeps the panel; one on the dimmed background closes it.
    Control* card = menu->get_node_as<Control>("SlotPanel/Center/Card");
    const Rect2 r = card->get_global_rect();
    // Half the width across and 8 units below the top edge, so the point lies inside the card.
    // Press and release are both sent, as in a real click.
    InputRouter::dispatch(InputEvent::mouse_button(r.position + Vector2(r.size.x / 2, 8), MOUSE_BUTTON_LEFT, true));
    InputRouter::dispatch(InputEvent::mouse_button(r.position + Vector2(r.size.x / 2, 8), MOUSE_BUTTON_LEFT, false));
    EXPECT_TRUE(menu->get_slot_panel()->is_visible());
    // Far up in the corner, outside the card, so it counts as the background. The press alone
    // closes the panel, without a release.
    InputRouter::dispatch(InputEvent::mouse_button({20, 20}, MOUSE_BUTTON_LEFT, true));
    EXPECT_FALSE(menu->get_slot_panel()->is_visible());
}

TEST(ConfirmationModal, AnswersOncePerPromptAndUiCancelCancels) {
    MenuTestWorld w;
    MainMenu* menu = w.open_menu();
    ConfirmationModal* dialog = menu->get_dialog();
    // A static function with plain parameters, because a coroutine copies its parameters into its
    // own frame, while the captures of a lambda live in the lambda object and could be gone when
    // the coroutine resumes.
    struct Asker {
        static Task ask(ConfirmationModal* d, int* answer, bool pause) {
            *answer = (co_await d->customize("H", "M")->prompt(pause)) ? 1 : 0;
        }
    };
    // Stays at -1 until an answer comes, which tells no answer (-1) from cancel (0) and confirm
    // (1).
    int answer = -1;
    // The task runs up to the prompt and waits there; the prompt was asked to pause, so the tree
    // is paused now.
    start_task(menu, Asker::ask(dialog, &answer, true));
    EXPECT_TRUE(w.tree.is_paused());
    // Escape answers at once: the waiting task resumes inside this call, so the answer can be read
    // without a frame.
    InputRouter::dispatch(InputEvent::key(SDLK_ESCAPE, true));
    EXPECT_EQ(answer, 0);
    EXPECT_FALSE(w.tree.is_paused());
    EXPECT_TRUE(dialog->is_open);  // until the end of the frame
    w.step();
    EXPECT_FALSE(dialog->is_open);
    // Closed: answers from code change nothing.
    dialog->confirm();
    EXPECT_EQ(answer, 0);

    // A game paused before the question stays paused.
    w.tree.set_paused(true);
    start_task(menu, Asker::ask(dialog, &answer, true));
    // Answers yes from code, so the 0 of the first prompt becomes 1.
    dialog->close(true);
    EXPECT_EQ(answer, 1);
    EXPECT_TRUE(w.tree.is_paused());
}

TEST(LanguageButton, ReleaseSwitchesTheLanguageAtOnceAndKeepsIt) {
    MenuTestWorld w;
    MainMenu* menu = w.open_menu();
    auto* en = menu->get_node_as<LanguageButton>("LanguageButtons/Language_en");
    auto* zh = menu->get_node_as<LanguageButton>("LanguageButtons/Language_zh");
    ASSERT_TRUE(en && zh);
    // Chinese is the language in use here, so its button starts out pressed.
    EXPECT_TRUE(zh->is_pressed());
    // The press only squashes the button; the language changes on release.
    en->emit_signal("button_down");
    EXPECT_EQ(en->get_scale(), Vector2(0.9, 0.7));
    en->emit_signal("button_up");
    EXPECT_EQ(TranslationServer::get()->get_locale(), "en");
    EXPECT_EQ(ConfigUtils::get_setting("lang_setting", "lang"), Variant("en"));
    // Text already on screen is translated again at once, without reopening the menu.
    EXPECT_EQ(menu->get_slot_row(1)->get_load_button()->get_text().find("Save 1") != String::npos, true);
    // Enough frames for the button to spring back to its full size.
    w.step(30);
    EXPECT_EQ(en->get_scale(), Vector2(1, 1));
    // The settings panel opened afterwards shows the language the buttons chose.
    menu->_on_settings_button_pressed();
    auto* list = dynamic_cast<OptionButton*>(menu->find_child("LanguageList"));
    ASSERT_NE(list, nullptr);
    // Index 1 is English, as the list starts with Chinese at 0.
    EXPECT_EQ(list->get_selected(), 1);
    EXPECT_EQ(list->get_text(), "English");
    // The next visit to the menu starts in the kept language.
    TranslationServer::get()->set_locale("zh");
    w.open_menu();
    EXPECT_EQ(TranslationServer::get()->get_locale(), "en");
}

TEST(HomeSettingsPanel, ShownFromTheMenuAndItsListKeepsTheLanguage) {
    MenuTestWorld w;
    // Stored before the menu opens, so the menu is expected to come up in English.
    ConfigUtils::set_setting("lang_setting", "lang", "en");
    MainMenu* menu = w.open_menu();
    auto* panel = menu->get_node_as<HomeSettingsPanel>("HomeSettingsPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->is_visible());
    EXPECT_EQ(TranslationServer::get()->get_locale(), "en");
    menu->_on_settings_button_pressed();
    EXPECT_TRUE(panel->is_visible());
    // Index 0 is Chinese, so this switches away from the saved English.
    panel->_on_language_selected(0);
    EXPECT_EQ(TranslationServer::get()->get_locale(), "zh");
    // Kept in the settings file itself, not only in memory.
    ConfigUtils::reload();
    EXPECT_EQ(ConfigUtils::get_setting("lang_setting", "lang"), Variant("zh"));
    // A press on its background hides it.
    w.step();
    // The point (10, 10) lies near the corner, on the background of the panel.
    InputRouter::dispatch(InputEvent::mouse_button({10, 10}, MOUSE_BUTTON_LEFT, true));
    EXPECT_FALSE(panel->is_visible());
}

TEST(HomeSettingsPanel, OffersTheSixLanguagesAndEachRelabelsTheOpenPanel) {
    MenuTestWorld w;
    // Supplies one key in all six languages, so the title must change with each choice.
    ASSERT_TRUE(TranslationServer::get()->load_csv_text(
        "key,zh,en,de,fr,ja,ko\nMENU_SETTINGS,设置,Settings,Einstellungen,Paramètres,設定,설정\n", "six test"));
    ConfigUtils::set_setting("lang_setting", "lang", "ko");
    MainMenu* menu = w.open_menu();
    auto* panel = menu->get_node_as<HomeSettingsPanel>("HomeSettingsPanel");
    ASSERT_NE(panel, nullptr);
    auto* list = dynamic_cast<OptionButton*>(panel->find_child("LanguageList"));
    auto* title = dynamic_cast<Label*>(panel->find_child("Title"));
    ASSERT_TRUE(list && title);
    // Counting from 0, Korean is the sixth and last item.
    EXPECT_EQ(list->get_selected(), 5);  // the saved "ko"
    menu->_on_settings_button_pressed();

    struct Row {
        const char* code;
        const char* name;
        const char* title;
    };
    // The rows follow the order of the list, because the index is used both to select an item and
    // to look up the expected texts.
    const Row rows[] = {{"zh", "中文", "设置"},         {"en", "English", "Settings"}, {"de", "Deutsch", "Einstellungen"},
                        {"fr", "Français", "Paramètres"}, {"ja", "日本語", "設定"},    {"ko", "한국어", "설정"}};
    // Checked first, so a language added to or dropped from the list fails here instead of
    // misaligning the rows.
    ASSERT_EQ(list->get_item_count(), int(std::size(rows)));
    for (int i = 0; i < int(std::size(rows)); ++i) {
        SCOPED_TRACE(rows[i].code);
        EXPECT_EQ(list->get_item_text(i), rows[i].name);
        panel->_on_language_selected(i);
        EXPECT_EQ(TranslationServer::get()->get_locale(), rows[i].code);
        EXPECT_EQ(ConfigUtils::get_setting("lang_setting", "lang"), Variant(rows[i].code));
        // The lines of a label come from its layout, which has to be brought up to date before
        // they are read.
        Control::flush_layout();
        // A single entry means the title also fits on one line in each language.
        EXPECT_EQ(title->get_lines(), (std::vector<String>{rows[i].title}));
        // The main menu's button of that language is the pressed one.
        for (const Row& other : rows) {
            auto* button = menu->get_node_as<LanguageButton>(String("LanguageButtons/Language_") + other.code);
            ASSERT_NE(button, nullptr);
            // Compares addresses, so the loop has to go over references; a copy would never equal
            // the row. Exactly one button may be pressed, the one chosen.
            EXPECT_EQ(button->is_pressed(), &other == &rows[i]) << other.code;
        }
    }
}

TEST(HomeSettingsPanel, AppliesTheSavedWindowModeAndReadsBackTheOneItGot) {
    HeadlessRenderer renderer;
    // The renderer records the window mode without opening a window, and has to be active before
    // the first menu applies a mode.
    Renderer::set_active(&renderer);
    struct Case {
        const char* name;
        std::optional<bool> saved;
        bool full;
    } cases[] = {{"nothing saved", std::nullopt, true}, {"full screen", true, true}, {"window", false, false}};
    // With nothing saved the menu goes full screen and stores that choice, so the first and second
    // case end alike.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuTestWorld w;
        if (c.saved) ConfigUtils::set_setting("video_settings", "fullscreen", *c.saved);
        // Starts in the opposite mode, so the check after opening can pass only if the menu really
        // switched.
        renderer.set_fullscreen(!c.full);
        MainMenu* menu = w.open_menu();
        auto* panel = menu->get_node_as<HomeSettingsPanel>("HomeSettingsPanel");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(renderer.is_fullscreen(), c.full);
        EXPECT_EQ(ConfigUtils::get_setting("video_settings", "fullscreen"), Variant(c.full));
        EXPECT_EQ(panel->get_fullscreen_toggle()->is_pressed(), c.full);
        EXPECT_EQ(panel->get_windowed_toggle()->is_pressed(), !c.full);
        // Turning the other toggle on switches; turning a toggle off switches nothing.
        (c.full ? panel->get_windowed_toggle() : panel->get_fullscreen_toggle())->set_pressed(true);
        // With full screen expected, the windowed toggle was turned on, so the renderer must now
        // be windowed, and the other way round.
        EXPECT_EQ(renderer.is_fullscreen(), !c.full);
        EXPECT_EQ(ConfigUtils::get_setting("video_settings", "fullscreen"), Variant(!c.full));
        (c.full ? panel->get_windowed_toggle() : panel->get_fullscreen_toggle())->set_pressed(false);
        // The toggle turned off here is the one that is active, and it must still read as pressed
        // afterwards, so one of the two stays on.
        EXPECT_EQ(renderer.is_fullscreen(), !c.full);
        EXPECT_EQ(panel->get_fullscreen_toggle()->is_pressed(), !c.full);
        EXPECT_EQ(panel->get_windowed_toggle()->is_pressed(), c.full);
    }
    Renderer::set_active(nullptr);
}

TEST(HomeSettingsPanel, InformationPagesFollowTheLocaleAndOnlyContactHasALink) {
    // Comes before the world so that the shipped texts are in place while the menu is built and
    // until it is gone.
    ShippedContent content;
    MenuTestWorld w;
    MainMenu* menu = w.open_menu();
    auto* panel = menu->get_node_as<HomeSettingsPanel>("HomeSettingsPanel");
    ASSERT_NE(panel, nullptr);
    SettingsInfoPanel* info = panel->get_info_panel();
    EXPECT_FALSE(info->is_visible());
    for (const char* locale : {"zh", "en"}) {
        SCOPED_TRACE(locale);
        // Changed while the panel exists, so each page has to look up its text when its button is
        // pressed.
        TranslationServer::get()->set_locale(locale);
        for (const char* button : {"DevelopmentTeamButton", "UserAgreementButton", "PrivacyPolicyButton"}) {
            panel->_on_info_button_pressed(button);
            EXPECT_TRUE(info->is_visible());
            EXPECT_EQ(info->get_content_label()->get_text(), panel->page_content(button, locale));
            // Comparing with page_content alone would also pass if both were empty, hence this
            // extra check.
            EXPECT_FALSE(info->get_content_label()->get_text().empty());
            EXPECT_FALSE(info->get_link_button()->is_visible());
        }
        panel->_on_info_button_pressed("ContactUsButton");
        EXPECT_EQ(info->get_title_label()->get_text(), tr("CONTACT_US_BUTTON"));
        // The link has to appear for this page and vanish again on the others; the second round of
        // the loop covers the way back.
        EXPECT_TRUE(info->get_link_button()->is_visible());
        const String link = info->get_link_button()->uri;
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // the prefix.
        EXPECT_EQ(link.rfind("mailto:", 0), 0u);
        // Spaces are written as %20, as a mail link has to be percent-encoded.
        EXPECT_NE(link.find("?subject=Hello&body=I%20want%20to%20contact%20you."), String::npos);
        // The terms are rich text: numbered headings in size 24.
        panel->_on_info_button_pressed("UserAgreementButton");
        EXPECT_NE(info->get_content_label()->get_text().find("[font_size=24][b]"), String::npos);
        // The raw text keeps its markup, while the parsed text must have none left, which shows
        // that the tags were understood and not printed.
        EXPECT_EQ(info->get_content_label()->get_parsed_text().find("[font_size"), String::npos);
    }
    // A locale without its own text falls back to English.
    EXPECT_EQ(panel->page_content("PrivacyPolicyButton", "ko"), panel->page_content("PrivacyPolicyButton", "en"));
    // An unknown button gives an empty text instead of the page of another button.
    EXPECT_EQ(panel->page_content("NoSuchButton", "zh"), "");
    info->get_node_as<Button>("Center/Box/Column/InfoCloseButton")->emit_signal("pressed");
    EXPECT_FALSE(info->is_visible());
}
