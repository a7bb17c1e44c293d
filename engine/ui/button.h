// The common push or toggle button: a style box per state with an optional icon and a text
// (a translation key unless auto-translation is off).
#pragma once

#include "engine/render/texture.h"
#include "engine/ui/base_button.h"
#include "engine/ui/label.h"

class Button : public BaseButton {
    OBJ_CLASS(Button, BaseButton)

public:
    Button() = default;
    explicit Button(const String& text) { text_ = text; }

    const String& get_text() const { return text_; }
    void set_text(const String& text);
    const Ref<Texture>& get_icon() const { return icon_; }
    void set_icon(const Ref<Texture>& icon);
    // No background unless hovered or pressed.
    bool is_flat() const { return flat_; }
    void set_flat(bool flat) { flat_ = flat; }
    HorizontalAlignment get_text_alignment() const { return alignment_; }
    void set_text_alignment(HorizontalAlignment a) { alignment_ = a; }
    // Shortens the text with an ellipsis instead of growing.
    bool is_clipping_text() const { return clip_text_; }
    void set_clip_text(bool clip);

    Vector2 _get_minimum_size() const override;
    void _draw(Renderer& renderer) override;

    static void bind_members(ClassBinder& b);

protected:
    void _copy_state_from(const Node& source) override;
    // The style of the current state, with fallbacks to "normal".
    Ref<StyleBox> current_style() const;
    Color current_font_color() const;
    // Draws icon and text inside rect (the content area).
    void draw_content(Renderer& renderer, const Rect2& rect);
    // Room kept free at the left for a check mark or the like.
    virtual double content_left_inset() const { return 0; }
    virtual double content_right_inset() const { return 0; }

private:
    String text_;
    Ref<Texture> icon_;
    bool flat_ = false;
    bool clip_text_ = false;
    HorizontalAlignment alignment_ = HORIZONTAL_ALIGNMENT_CENTER;
};
