// Text with inline styles, colours, pictures and links written in BBCode ([b], [i], [s],
// [color], [img], [center], [url]). Wraps at the width it is given; a press on a link emits
// "meta_clicked" with the link's meta. A per-character hook may move, tint or hide each
// character as it is drawn (typewriter and wave effects), and effects installed by tag name act
// on the characters inside their tags.
#pragma once

#include <functional>

#include "engine/render/texture.h"
#include "engine/ui/control.h"
#include "engine/ui/rich_text_parser.h"

class RichTextEffect;

class RichTextLabel : public Control {
    OBJ_CLASS(RichTextLabel, Control)

public:
    // One character about to be drawn; the hook may change offset, color and visible.
    struct CharFx {
        int index = 0;  // position in the shown text (images not counted)
        String glyph;   // the character (UTF-8)
        Vector2 offset;
        Color color;
        bool visible = true;
        double elapsed_time = 0;  // seconds since the text was set
    };
    using CharEffect = std::function<void(CharFx&)>;

    RichTextLabel();
    ~RichTextLabel() override;

    const String& get_text() const { return text_; }
    // BBCode when enabled, plain text otherwise.
    void set_text(const String& text);
    bool is_bbcode_enabled() const { return bbcode_; }
    void set_bbcode_enabled(bool on);
    // The height follows the content (as minimum size).
    bool is_fit_content() const { return fit_content_; }
    void set_fit_content(bool on);
    bool is_autowrap() const { return autowrap_; }
    void set_autowrap(bool on);
    // Characters shown (-1: all); the rest is laid out but not drawn.
    int get_visible_characters() const { return visible_chars_; }
    void set_visible_characters(int n) { visible_chars_ = n; }
    void set_char_effect(CharEffect fx) { char_effect_ = std::move(fx); }
    // Installs a custom effect under its tag name (replacing one of that name) and re-reads the text.
    void install_effect(const Ref<RichTextEffect>& effect);
    bool has_effect(const String& tag) const;

    // The text without markup.
    String get_parsed_text() const { return doc_.plain_text(); }
    int get_total_character_count() const;
    const RichTextDocument& get_document() const { return doc_; }
    // Height of the laid-out content at the current width.
    double get_content_height() const;
    int get_line_count() const;
    // The link meta under a local point, or nil.
    Variant get_meta_at(Vector2 local) const;

    Vector2 _get_minimum_size() const override;
    void _gui_input(const InputEvent& event) override;
    void _draw(Renderer& renderer) override;
    void _process(double delta) override;

    static void bind_members(ClassBinder& b);

protected:
    void _size_changed() override;

private:
    struct Piece {
        const RichTextRun* run;
        String text;  // TEXT pieces
        Ref<Texture> image;
        Vector2 size;  // drawn size
        double x = 0;  // within the line
        int first_char = 0;
    };
    struct Line {
        std::vector<Piece> pieces;
        double width = 0;
        double height = 0;
        double y = 0;
        bool center = false;
    };
    void layout() const;
    void parse_text();
    void apply_custom_effects(const RichTextRun& run, CharFx& fx) const;
    Vector2 piece_size(const RichTextRun& run, const String& text) const;
    // The run's own size, else the label's.
    int run_font_size(const RichTextRun& run) const;

    String text_;
    bool bbcode_ = true;
    bool fit_content_ = false;
    bool autowrap_ = true;
    int visible_chars_ = -1;
    CharEffect char_effect_;
    std::vector<Ref<RichTextEffect>> custom_effects_;
    double elapsed_ = 0;
    RichTextDocument doc_;
    Variant pressed_meta_;

    mutable std::vector<Line> lines_;
    mutable double laid_out_width_ = -1;
    mutable bool layout_dirty_ = true;
};
