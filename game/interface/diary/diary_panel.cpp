/*
 * Shows the diary as an open book, one spread of two pages at a time. current_flip is the index of
 * the spread, counted from 0; request_flip changes it within bounds, plays the page turn and has
 * show_note rebuild both pages from the diary manager's note list. The panel keeps no copy of the
 * notes, so it reads them afresh whenever it becomes visible. The factory at the end builds the
 * node tree, whose names must match the paths used by the methods.
 */
#include "game/interface/diary/diary_panel.h"

#include <algorithm>

#include "engine/audio/audio_stream.h"
#include "engine/render/texture.h"
#include "engine/scene/animated_sprite_2d.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/tween.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/panel_container.h"
#include "game/characters/diary_manager.h"
#include "game/interface/close_owner_parent_button.h"
#include "game/interface/diary/diary_picture_note_view.h"
#include "game/interface/diary/diary_text_note_view.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/sound_manager.h"

REGISTER_CLASS(DiaryPanel);

using widget_layout::part;

namespace {
constexpr const char* PAGE_ANIMATION = "next_page";
constexpr double FLIP_SECONDS = 0.3;
// Index 0 is the left page and 1 the right; show_note computes with this index.
const char* const PAGES[2] = {"Book/Column/Pages/LeftPage", "Book/Column/Pages/RightPage"};
}  // namespace

DiaryPanel::DiaryPanel() { set_name("DiaryPanel"); }

// Pages come in pairs, so a spread begun counts as two. If a spread held 4 notes, 5 notes would
// give 2 * 1 + 2 = 4 pages and 8 notes also 4. An empty diary still has 2.
int DiaryPanel::page_count(size_t notes) {
    const int pages = 2 * int(notes / NOTES_PER_SPREAD) + (notes % NOTES_PER_SPREAD > 0 ? 2 : 0);
    return std::max(2, pages);
}

DiaryManager* DiaryPanel::diary() const {
    GameSystem* gs = GameSystem::get();
    return gs ? gs->diary_manager.get() : nullptr;
}

// Accepts any spread index and moves to the nearest existing one; without a diary it does nothing.
void DiaryPanel::request_flip(int f) {
    DiaryManager* d = diary();
    if (!d) return;
    // The last spread's index: 4 pages give 4 / 2 - 1 = 1. page_count returns at least 2, so this
    // is never below 0 and the clamp's range is valid.
    const int last = page_count(d->note_list.size()) / 2 - 1;
    const int clamped = std::clamp(f, 0, last);
    // The buttons ask for one spread more or less without checking, so at either end the clamped
    // index equals the current one and neither animation nor sound plays.
    if (clamped > current_flip) play_flip(true);
    if (clamped < current_flip) play_flip(false);
    current_flip = clamped;
    show_note();
}

// Shows the page sprite for the length of the turn and plays the sound for the direction. A
// missing sprite or sound drops just that part of the effect.
void DiaryPanel::play_flip(bool forward) {
    if (auto* sprite = get_node_as<AnimatedSprite2D>("PageAnimation")) {
        sprite->show();
        if (forward)
            sprite->play(PAGE_ANIMATION);
        else
            sprite->play_backwards(PAGE_ANIMATION);
        Ref<Tween> tween = create_tween(this);
        // The same length as the animation, whose speed is derived from FLIP_SECONDS, so the
        // sprite disappears as the turn ends.
        tween->tween_interval(FLIP_SECONDS);
        tween->tween_callback(Callable(
            [this](const Array&) {
                if (auto* s = get_node_as<AnimatedSprite2D>("PageAnimation")) s->hide();
            },
            this));
    }
    const Ref<AudioStream>& sfx = forward ? flip_sfx1_ : flip_sfx2_;
    if (sfx.is_valid())
        if (SoundManager* sounds = SoundManager::get()) sounds->play_sfx(sfx);
}

// Throws away the views of both pages and builds new ones for the current spread. Without a diary
// the pages are emptied and the count stays at 2.
void DiaryPanel::show_note() {
    DiaryManager* d = diary();
    const size_t n = d ? d->note_list.size() : 0;
    const int pages = page_count(n);
    for (int side = 0; side < 2; ++side) {
        Node* notes = get_node_or_null(NodePath(String(PAGES[side]) + "/Notes"));
        if (!notes) continue;
        // Walks a copy of the child list, because freeing a child changes the parent's own list.
        // The old views are gone at once, before the new ones are added.
        for (Node* c : std::vector<Node*>(notes->get_children())) c->free();
        for (int k = 0; k < page_size && d; ++k) {
            // A spread starts at a multiple of NOTES_PER_SPREAD and each side covers page_size
            // notes, so page_size must be half of NOTES_PER_SPREAD for no note to be skipped or
            // shown twice. With 4 and 2, spread 1 on the right side starts at 1 * 4 + 1 * 2 = 6.
            const size_t i = size_t(current_flip) * NOTES_PER_SPREAD + size_t(side * page_size + k);
            if (i >= n) break;
            const DiaryNote& note = *d->note_list[i];
            const char* scene =
                note.kind() == DiaryNote::PICTURE ? DiaryPictureNoteView::SCENE : DiaryTextNoteView::SCENE;
            // The cast is unchecked: both scenes must have a DiaryNoteView as their root.
            auto* view = static_cast<DiaryNoteView*>(SceneRegistry::instantiate(scene));
            notes->add_child(view);
            view->show_note(note);
        }
        // Readers count pages from 1: spread 1 of 4 pages shows "3/4" on the left and "4/4" on the
        // right.
        if (auto* label = get_node_as<Label>(String(PAGES[side]) + "/PageLabel"))
            label->set_text(format("%s/%s", 2 * current_flip + 1 + side, pages));
    }
}

void DiaryPanel::_ready() {
    if (auto* left = get_node_as<Button>("Book/Column/Nav/LeftButton"))
        left->connect("pressed", Callable([this](const Array&) { request_flip(current_flip - 1); }, this));
    if (auto* right = get_node_as<Button>("Book/Column/Nav/RightButton"))
        right->connect("pressed", Callable([this](const Array&) { request_flip(current_flip + 1); }, this));
    // The paths are read once here, so they must be set before the panel enters the tree; an empty
    // path leaves that direction silent.
    if (!flip_sfx1_path.empty()) flip_sfx1_ = ResourceLoader::load_as<AudioStream>(flip_sfx1_path);
    if (!flip_sfx2_path.empty()) flip_sfx2_ = ResourceLoader::load_as<AudioStream>(flip_sfx2_path);
    start_task(this, start());
}

Task DiaryPanel::start() {
    co_await next_frame();
    // Reopening the panel rebuilds the spread, which brings in notes added while it was closed.
    connect("visibility_changed", Callable(
                                      [this](const Array&) {
                                          if (is_visible_in_tree()) show_note();
                                      },
                                      this));
    if (auto* sprite = get_node_as<AnimatedSprite2D>("PageAnimation")) sprite->hide();
    // A panel already visible by now sends no visibility change, so its first spread is drawn
    // here.
    if (is_visible_in_tree()) show_note();
}

void DiaryPanel::bind_members(ClassBinder& b) {
    b.property("page_size", &DiaryPanel::page_size);
    b.property("current_flip", &DiaryPanel::current_flip, PROPERTY_NONE);
    b.property("flip_sfx1_path", &DiaryPanel::flip_sfx1_path);
    b.property("flip_sfx2_path", &DiaryPanel::flip_sfx2_path);
    b.method("show_note", &DiaryPanel::show_note);
    b.method("request_flip", &DiaryPanel::request_flip);
}

namespace {

// Frames of the page turn: glyph pictures of a page lifting, turning and settling.
Ref<SpriteFrames> page_frames() {
    Ref<SpriteFrames> frames = Ref<SpriteFrames>::make();
    frames->add_animation(PAGE_ANIMATION);
    frames->set_animation_loop(PAGE_ANIMATION, false);
    // Four frames at 4 / 0.3, about 13.3 per second, last exactly FLIP_SECONDS. Changing the
    // number of frames means changing the 4 here as well.
    frames->set_animation_speed(PAGE_ANIMATION, 4.0 / FLIP_SECONDS);
    for (int i = 1; i <= 4; ++i)
        frames->add_frame(PAGE_ANIMATION, TextureCache::load(format("resource/diary/page_flip/%d", i)));
    return frames;
}

// Builds one page as a column of notes above its page number. The notes' box takes the spare
// height, which keeps the number at the bottom even on an empty page.
Control* make_page(Node* parent, const String& name, Node* owner) {
    auto* page = part(parent, new VBoxContainer(), name, owner);
    page->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    page->set_v_size_flags(Control::SIZE_EXPAND_FILL);
    auto* notes = part(page, new VBoxContainer(), "Notes", owner);
    notes->add_theme_constant_override("separation", 10);
    notes->set_v_size_flags(Control::SIZE_EXPAND_FILL);
    auto* label = part(page, new Label(), "PageLabel", owner);
    label->set_auto_translate(false);
    label->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    label->set_theme_type_variation(GameTheme::CAPTION);
    return page;
}

Node* make_diary_panel() {
    constexpr double W = 1000, H = 600;
    auto* panel = new DiaryPanel();
    panel->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    panel->flip_sfx1_path = "res://resource/sound/ui/page_forward.wav";
    panel->flip_sfx2_path = "res://resource/sound/ui/page_back.wav";
    auto* dim = part(panel, new Panel(), "Dim", panel);
    dim->set_theme_type_variation(GameTheme::DIM);
    dim->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    auto* book = part(panel, new PanelContainer(), "Book", panel);
    book->set_theme_type_variation(GameTheme::DIALOG);
    // Centres the book on a 1280 by 720 screen, at (140, 60); the page sprite's (640, 360) is the
    // same centre.
    book->set_position({(1280 - W) / 2, (720 - H) / 2});
    book->set_size({W, H});
    auto* column = part(book, new VBoxContainer(), "Column", panel);
    column->add_theme_constant_override("separation", 12);
    auto* top = part(column, new HBoxContainer(), "Top", panel);
    auto* title = part(top, new Label("DIARY_TITLE"), "Title", panel);
    title->set_theme_type_variation(GameTheme::TITLE);
    title->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    // With free_owner left false it only hides the panel, so current_flip survives and the diary
    // reopens at the same spread.
    auto* close = part(top, new CloseOwnerParentButton(), "CloseButton", panel);
    close->set_text("DIARY_CLOSE");
    auto* pages = part(column, new HBoxContainer(), "Pages", panel);
    pages->add_theme_constant_override("separation", 24);
    pages->set_v_size_flags(Control::SIZE_EXPAND_FILL);
    make_page(pages, "LeftPage", panel);
    make_page(pages, "RightPage", panel);
    auto* nav = part(column, new HBoxContainer(), "Nav", panel);
    part(nav, new Button("DIARY_PREV_PAGE"), "LeftButton", panel);
    // An empty stretch that pushes the two buttons to opposite ends of the row.
    part(nav, new Control(), "Gap", panel)->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    part(nav, new Button("DIARY_NEXT_PAGE"), "RightButton", panel);
    // Added after the book so that the turning page is drawn over it.
    auto* sprite = part(panel, new AnimatedSprite2D(), "PageAnimation", panel);
    sprite->set_sprite_frames(page_frames());
    sprite->set_position({640, 360});
    panel->hide();  // opened from the main interface's menu
    return panel;
}

}  // namespace

REGISTER_SCENE(DiaryPanel::SCENE, false, make_diary_panel);
