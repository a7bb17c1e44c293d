/*
 * Turns the text into runs, breaks the runs into measured pieces placed on lines, and uses those
 * pieces for drawing, sizing and finding links. Setters only mark the layout dirty; layout()
 * rebuilds it when a query or a draw needs it. Pieces point into doc_, so whoever replaces doc_
 * must mark the layout dirty before lines_ is read again. Each piece also carries the index of its
 * first character, by which the visible limit and the per-character effects count.
 */
#include "engine/ui/rich_text_label.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/pointer_input.h"
#include "engine/ui/rich_text_effect.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/utf8_text.h"

REGISTER_CLASS(RichTextLabel);

namespace {

// U+2E80 is where the CJK blocks begin; everything above it counts too, including Hangul and
// emoji.
bool is_wide(char32_t c) { return c >= 0x2E80; }

// Splits a text run into pieces that may wrap apart: words with their trailing spaces, and
// single wide (CJK) characters.
std::vector<String> tokens_of(const String& text) {
    std::vector<String> out;
    std::u32string cur;
    std::u32string cps = utf8::decode(text);
    for (size_t i = 0; i < cps.size(); ++i) {
        char32_t c = cps[i];
        if (is_wide(c)) {
            if (!cur.empty()) out.push_back(utf8::encode(cur));
            cur.clear();
            out.push_back(utf8::encode(c));
            continue;
        }
        cur.push_back(c);
        // Cuts after the last space of a group, so "ab  cd" gives "ab  " and "cd". No character is
        // dropped, which keeps the character indexes in layout() true to the text.
        if (c == ' ' && (i + 1 >= cps.size() || cps[i + 1] != ' ')) {
            out.push_back(utf8::encode(cur));
            cur.clear();
        }
    }
    if (!cur.empty()) out.push_back(utf8::encode(cur));
    return out;
}

}  // namespace

// Processing is needed for _process() to advance the clock that effects read.
RichTextLabel::RichTextLabel() { set_process(true); }

RichTextLabel::~RichTextLabel() = default;

void RichTextLabel::set_text(const String& text) {
    text_ = text;
    parse_text();
    // New text starts its effects from time zero; parse_text() alone, as install_effect() calls
    // it, lets the clock run on.
    elapsed_ = 0;
}

void RichTextLabel::parse_text() {
    if (bbcode_) {
        std::vector<String> tags;
        // The parser is given the installed tag names, so the text must be parsed again whenever
        // that list changes.
        for (const Ref<RichTextEffect>& e : custom_effects_) tags.push_back(e->bbcode);
        doc_ = RichTextParser::parse(text_, tags);
    } else {
        doc_ = RichTextDocument();
        RichTextRun r;
        r.text = text_;
        // Without tags the whole text is a single run, line breaks included.
        doc_.runs.push_back(r);
    }
    // Set before the minimum size is refreshed, because the old pieces point at runs that are now
    // gone.
    layout_dirty_ = true;
    update_minimum_size();
}

void RichTextLabel::install_effect(const Ref<RichTextEffect>& effect) {
    if (effect.is_null() || effect->bbcode.empty()) return;
    // A second effect with the same tag replaces the first.
    std::erase_if(custom_effects_, [&](const Ref<RichTextEffect>& e) { return e->bbcode == effect->bbcode; });
    custom_effects_.push_back(effect);
    parse_text();
}

bool RichTextLabel::has_effect(const String& tag) const {
    return std::any_of(custom_effects_.begin(), custom_effects_.end(),
                       [&](const Ref<RichTextEffect>& e) { return e->bbcode == tag; });
}

// The spans of a run apply in their order, each working on what the one before left in fx.
void RichTextLabel::apply_custom_effects(const RichTextRun& run, CharFx& fx) const {
    for (const RichTextEffectSpan& span : run.effects)
        for (const Ref<RichTextEffect>& e : custom_effects_)
            if (e->bbcode == span.tag) e->process_custom_fx(fx, span.params);
}

void RichTextLabel::set_bbcode_enabled(bool on) {
    bbcode_ = on;
    set_text(text_);
}

void RichTextLabel::set_fit_content(bool on) {
    fit_content_ = on;
    update_minimum_size();
}

void RichTextLabel::set_autowrap(bool on) {
    autowrap_ = on;
    layout_dirty_ = true;
    update_minimum_size();
}

void RichTextLabel::_size_changed() {
    layout_dirty_ = true;
    // With wrapping, the height depends on the width, so a new width can need a new minimum size.
    if (fit_content_) update_minimum_size();
}

int RichTextLabel::get_total_character_count() const { return int(utf8::length(get_parsed_text())); }

int RichTextLabel::run_font_size(const RichTextRun& run) const {
    return run.font_size > 0 ? run.font_size : get_theme_font_size("normal_font_size");
}

Vector2 RichTextLabel::piece_size(const RichTextRun& run, const String& text) const {
    return TextLayout::measure(get_theme_font(), text, run_font_size(run));
}

// Rebuilds lines_ in two passes: pieces are placed from left to right first, then each line gets
// its y once its height is known. It is const because size and link queries call it, and it
// returns early while the width and content are unchanged.
void RichTextLabel::layout() const {
    double width = get_size().x;
    if (!layout_dirty_ && width == laid_out_width_) return;
    layout_dirty_ = false;
    laid_out_width_ = width;
    lines_.clear();
    Ref<Font> font = get_theme_font();
    int fsize = get_theme_font_size("normal_font_size");
    double base_h = TextLayout::line_height(font, fsize);
    // Before the control has a width nothing wraps, rather than each word landing on its own line.
    bool wrap = autowrap_ && width > 0;

    // There is at least one line, even for empty text, so place() can use lines_.back().
    lines_.push_back(Line());
    // Index of the next character over the whole document; pictures and NEWLINE runs do not
    // advance it.
    int chars = 0;
    auto new_line = [&]() { lines_.push_back(Line()); };
    // Puts a piece at the end of the current line, or on a new one if it does not fit.
    auto place = [&](Piece p) {
        Line* line = &lines_.back();
        // Trailing spaces may hang past the edge; anything else wraps.
        String trimmed = p.text;
        while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
        double fit_w = p.image.is_valid() ? p.size.x : TextLayout::measure(font, trimmed, run_font_size(*p.run)).x;
        // The first piece of a line is accepted even if too wide, which avoids empty lines. With
        // width 100 and 80 used, a word of 18 plus a space of 5 stays, as only the 18 must fit.
        if (wrap && !line->pieces.empty() && line->width + fit_w > width) {
            new_line();
            line = &lines_.back();
        }
        p.x = line->width;
        line->width += p.size.x;
        line->height = std::max(line->height, p.size.y);
        // One centred piece centres its whole line.
        if (p.run->center) line->center = true;
        line->pieces.push_back(std::move(p));
    };

    for (const RichTextRun& run : doc_.runs) {
        if (run.kind == RichTextRun::NEWLINE) {
            // Lets an otherwise empty centred line keep its flag.
            if (run.center) lines_.back().center = true;
            new_line();
            continue;
        }
        if (run.kind == RichTextRun::IMAGE) {
            Piece p{&run, {}, TextureCache::load(run.image_path), {}, 0, chars};
            Vector2 ts = p.image->get_size();
            // If one side is given, the other follows the picture's proportions: a 64 by 32
            // picture with width 16 becomes 16 by 8. With neither, the picture's own size is used.
            Vector2 s = run.image_size;
            if (s.x > 0 && s.y <= 0)
                s.y = ts.x > 0 ? ts.y * s.x / ts.x : s.x;
            else if (s.y > 0 && s.x <= 0)
                s.x = ts.y > 0 ? ts.x * s.y / ts.y : s.y;
            else if (s.x <= 0 && s.y <= 0)
                s = ts;
            p.size = s;
            place(std::move(p));
            continue;
        }
        for (const String& tok : tokens_of(run.text)) {
            Vector2 ts = piece_size(run, tok);
            if (wrap && ts.x > width) {
                // A word longer than the line breaks between its characters.
                for (const String& part : TextLayout::wrap(font, tok, run_font_size(run), width, true)) {
                    Piece p{&run, part, {}, piece_size(run, part), 0, chars};
                    // Each part advances the count by its own length, so the indexes run on
                    // through a broken word.
                    chars += int(utf8::length(part));
                    place(std::move(p));
                }
                continue;
            }
            Piece p{&run, tok, {}, ts, 0, chars};
            chars += int(utf8::length(tok));
            place(std::move(p));
        }
    }
    double y = 0;
    int spacing = get_theme_constant("line_separation");
    for (Line& l : lines_) {
        // A line without pieces, such as a blank one, takes the height of the normal font.
        if (l.height <= 0) l.height = base_h;
        l.y = y;
        y += l.height + spacing;
    }
}

double RichTextLabel::get_content_height() const {
    layout();
    if (lines_.empty()) return 0;
    const Line& last = lines_.back();
    // No separation is added below the last line.
    return last.y + last.height;
}

int RichTextLabel::get_line_count() const {
    layout();
    return int(lines_.size());
}

// Without fit_content the label asks for no room. With wrapping it asks only for height, because
// any width can be wrapped to; without wrapping it also needs its longest line.
Vector2 RichTextLabel::_get_minimum_size() const {
    if (!fit_content_) return {};
    if (!autowrap_) {
        layout();
        double w = 0;
        for (const Line& l : lines_) w = std::max(w, l.width);
        return {w, get_content_height()};
    }
    return {0, get_content_height()};
}

Variant RichTextLabel::get_meta_at(Vector2 local) const {
    layout();
    double width = get_size().x;
    for (const Line& l : lines_) {
        // The separation between lines belongs to no line, so a point there finds no link.
        if (local.y < l.y || local.y >= l.y + l.height) continue;
        // Must match the offset in _draw(), or clicks on centred lines would miss the links shown.
        double ox = l.center ? std::floor((width - l.width) / 2) : 0;
        for (const Piece& p : l.pieces)
            if (p.run->is_url && local.x >= ox + p.x && local.x < ox + p.x + p.size.x) return p.run->url_meta;
    }
    return Variant();
}

void RichTextLabel::_gui_input(const InputEvent& event) {
    // Emulated twins, other mouse buttons and further fingers are ignored.
    if (!is_pointer_button(event)) return;
    Variant meta = get_meta_at(event.position);
    if (event.pressed) {
        pressed_meta_ = meta;
        if (!meta.is_nil()) accept_event();
    } else {
        // A click counts only if press and release fall on equal link data; a link wrapped over
        // two lines therefore acts as one. Dragging off the link cancels it.
        if (!meta.is_nil() && meta == pressed_meta_) {
            accept_event();
            emit_signal("meta_clicked", Array{meta});
        }
        pressed_meta_ = Variant();
    }
}

void RichTextLabel::_process(double delta) { elapsed_ += delta; }

void RichTextLabel::_draw(Renderer& renderer) {
    layout();
    Ref<Font> font = get_theme_font();
    Color default_color = get_theme_color("default_color");
    Color url_color = get_theme_color("url_color");
    double width = get_size().x;
    for (const Line& l : lines_) {
        double ox = l.center ? std::floor((width - l.width) / 2) : 0;
        for (const Piece& p : l.pieces) {
            // Pieces sit on the bottom of the line, so small text beside a tall picture lines up
            // with its lower edge.
            Vector2 at(ox + p.x, l.y + (l.height - p.size.y));
            if (p.image.is_valid()) {
                // A picture carries the number of characters before it: after five characters it
                // shows from a limit of six, or with no limit, which is any negative value.
                if (visible_chars_ >= 0 && p.first_char >= visible_chars_) continue;
                renderer.draw_texture_rect(p.image, Rect2(at, p.size));
                continue;
            }
            Color color = p.run->has_color ? p.run->color : (p.run->is_url ? url_color : default_color);
            const int fsize = run_font_size(*p.run);
            int count = int(utf8::length(p.text));
            // With a first index of 4, five characters and a limit of 6, 4 + 5 exceeds 6, so the
            // piece takes the slow path and stops after indexes 4 and 5.
            bool partial = visible_chars_ >= 0 && p.first_char + count > visible_chars_;
            // Plain, fully visible pieces are drawn in one call; the rest need a call for each
            // character.
            if (!char_effect_ && !partial && p.run->effects.empty()) {
                renderer.draw_string(font, at, p.text, fsize, color);
                // Bold is made by drawing the text again one pixel to the right.
                if (p.run->bold) renderer.draw_string(font, at + Vector2(1, 0), p.text, fsize, color);
            } else {
                // Character by character, through the hook.
                std::u32string cps = utf8::decode(p.text);
                String before;
                for (size_t i = 0; i < cps.size(); ++i) {
                    int index = p.first_char + int(i);
                    String glyph = utf8::encode(cps[i]);
                    // The position comes from measuring all the text before the glyph, so moving
                    // or hiding one through fx does not shift those after it.
                    double x = TextLayout::measure(font, before, fsize).x;
                    before += glyph;
                    if (visible_chars_ >= 0 && index >= visible_chars_) break;
                    CharFx fx;
                    fx.index = index;
                    fx.glyph = glyph;
                    fx.color = color;
                    fx.elapsed_time = elapsed_;
                    apply_custom_effects(*p.run, fx);
                    // The label's own hook runs after the tag effects and so has the last word on
                    // the glyph.
                    if (char_effect_) char_effect_(fx);
                    if (!fx.visible) continue;
                    Vector2 cat = at + Vector2(x, 0) + fx.offset;
                    renderer.draw_string(font, cat, glyph, fsize, fx.color);
                    if (p.run->bold) renderer.draw_string(font, cat + Vector2(1, 0), glyph, fsize, fx.color);
                }
            }
            if (p.run->strike || p.run->is_url) {
                // Lines stop at the last letter, without running on under the trailing spaces a
                // piece keeps.
                String trimmed = p.text;
                while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
                double w = TextLayout::measure(font, trimmed, fsize).x;
                if (p.run->strike)
                    renderer.draw_line(at + Vector2(0, p.size.y / 2), at + Vector2(w, p.size.y / 2), color, 1.0);
                if (p.run->is_url)
                    renderer.draw_line(at + Vector2(0, p.size.y - 1), at + Vector2(w, p.size.y - 1), color, 1.0);
            }
        }
    }
}

void RichTextLabel::bind_members(ClassBinder& b) {
    b.property("text", &RichTextLabel::get_text, &RichTextLabel::set_text);
    // PROPERTY_NONE is passed here but not for the text.
    b.property("visible_characters", &RichTextLabel::get_visible_characters, &RichTextLabel::set_visible_characters,
               PROPERTY_NONE);
    b.method("set_text", &RichTextLabel::set_text);
    b.method("get_parsed_text", &RichTextLabel::get_parsed_text);
    b.signal("meta_clicked");
}
