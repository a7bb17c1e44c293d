// A button drawn as underlined text; pressing it opens its link (a web or mail address) with
// the system's handler, or only emits "pressed" when it has none.
#pragma once

#include "engine/ui/base_button.h"

class LinkButton : public BaseButton {
    OBJ_CLASS(LinkButton, BaseButton)

public:
    LinkButton();

    const String& get_text() const { return text_; }
    void set_text(const String& text);
    // Only http:, https: and mailto: links are opened.
    String uri;

    // Whether a link may be handed to the system.
    static bool is_openable_uri(const String& uri);

    Vector2 _get_minimum_size() const override;
    void _draw(Renderer& renderer) override;

    static void bind_members(ClassBinder& b);

protected:
    void _pressed() override;

private:
    String text_;
};
