// The look of the interface: colours, font sizes, fonts, style boxes and constants, each under
// an item name and a control type ("font_color" of "Button"). Controls look an item up in their
// own overrides, then in the nearest theme up the tree, then in the default theme, trying their
// class and then its base classes.
#pragma once

#include <map>

#include "engine/core/object.h"
#include "engine/render/font.h"
#include "engine/ui/style_box.h"

class Theme : public RefCounted {
    OBJ_CLASS(Theme, RefCounted)

public:
    void set_color(const String& name, const String& type, const Color& c) { colors_[key(type, name)] = c; }
    bool has_color(const String& name, const String& type) const { return colors_.count(key(type, name)) > 0; }
    Color get_color(const String& name, const String& type) const;

    void set_constant(const String& name, const String& type, int v) { constants_[key(type, name)] = v; }
    bool has_constant(const String& name, const String& type) const { return constants_.count(key(type, name)) > 0; }
    int get_constant(const String& name, const String& type) const;

    void set_font_size(const String& name, const String& type, int v) { font_sizes_[key(type, name)] = v; }
    bool has_font_size(const String& name, const String& type) const { return font_sizes_.count(key(type, name)) > 0; }
    int get_font_size(const String& name, const String& type) const;

    void set_font(const String& name, const String& type, const Ref<Font>& f) { fonts_[key(type, name)] = f; }
    bool has_font(const String& name, const String& type) const { return fonts_.count(key(type, name)) > 0; }
    Ref<Font> get_font(const String& name, const String& type) const;

    void set_stylebox(const String& name, const String& type, const Ref<StyleBox>& s) { styles_[key(type, name)] = s; }
    bool has_stylebox(const String& name, const String& type) const { return styles_.count(key(type, name)) > 0; }
    Ref<StyleBox> get_stylebox(const String& name, const String& type) const;

    // Font size of texts that no theme names.
    int default_font_size = 16;

    // The theme every control falls back to, built on first use.
    static Ref<Theme> get_default();

private:
    static String key(const String& type, const String& name) { return type + "/" + name; }

    std::map<String, Color> colors_;
    std::map<String, int> constants_;
    std::map<String, int> font_sizes_;
    std::map<String, Ref<Font>> fonts_;
    std::map<String, Ref<StyleBox>> styles_;
};
