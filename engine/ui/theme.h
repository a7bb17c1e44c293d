// The look of the interface: colours, font sizes, fonts, style boxes and constants, each under
// an item name and a control type ("font_color" of "Button"). Controls look an item up in their
// own overrides, then in the nearest theme up the tree, then in the default theme, trying their
// class and then its base classes. As a record it reads its items from "items":
//   {"Button": {"colors": {"font_color": "#ffffff"}, "constants": {"h_separation": 4},
//               "font_sizes": {"font_size": 18}, "styleboxes": {"normal": <style record or path>}}}
#pragma once

#include <unordered_map>

#include "engine/render/font.h"
#include "engine/ui/style_box.h"

class Theme : public Resource {
    OBJ_CLASS(Theme, Resource)

public:
    void set_color(const String& name, const String& type, const Color& c) { colors_[type][name] = c; }
    bool has_color(const String& name, const String& type) const { return find(colors_, name, type) != nullptr; }
    Color get_color(const String& name, const String& type) const;

    void set_constant(const String& name, const String& type, int v) { constants_[type][name] = v; }
    bool has_constant(const String& name, const String& type) const { return find(constants_, name, type) != nullptr; }
    int get_constant(const String& name, const String& type) const;

    void set_font_size(const String& name, const String& type, int v) { font_sizes_[type][name] = v; }
    bool has_font_size(const String& name, const String& type) const {
        return find(font_sizes_, name, type) != nullptr;
    }
    int get_font_size(const String& name, const String& type) const;

    void set_font(const String& name, const String& type, const Ref<Font>& f) { fonts_[type][name] = f; }
    bool has_font(const String& name, const String& type) const { return find(fonts_, name, type) != nullptr; }
    Ref<Font> get_font(const String& name, const String& type) const;

    void set_stylebox(const String& name, const String& type, const Ref<StyleBox>& s) { styles_[type][name] = s; }
    bool has_stylebox(const String& name, const String& type) const { return find(styles_, name, type) != nullptr; }
    Ref<StyleBox> get_stylebox(const String& name, const String& type) const;

    // The stored item or null; no copies, for the look-ups controls make every frame.
    const Color* find_color(const String& name, const String& type) const { return find(colors_, name, type); }
    const int* find_constant(const String& name, const String& type) const { return find(constants_, name, type); }
    const int* find_font_size(const String& name, const String& type) const { return find(font_sizes_, name, type); }
    const Ref<Font>* find_font(const String& name, const String& type) const { return find(fonts_, name, type); }
    const Ref<StyleBox>* find_stylebox(const String& name, const String& type) const {
        return find(styles_, name, type);
    }

    // Font size of texts that no theme names.
    int default_font_size = 16;

    // Adds the items of a record's "items" dictionary; bad entries are logged and skipped.
    void apply_items(const Dictionary& items, const String& origin = "theme");
    const Dictionary& get_items() const { return items_; }
    // Keeps items as read and applies them.
    void set_items(const Dictionary& items);

    // The theme every control falls back to: the engine's plain dark theme until the game
    // installs its own with set_default (null restores the plain one).
    static const Ref<Theme>& get_default();
    static void set_default(const Ref<Theme>& theme);
    // The engine's plain dark theme, whatever the default is; diagnostic scenes may set it on
    // their root to keep that look.
    static const Ref<Theme>& get_plain();

    static void bind_members(ClassBinder& b);

private:
    template <typename T>
    using Table = std::unordered_map<String, std::unordered_map<String, T>>;
    template <typename T>
    static const T* find(const Table<T>& table, const String& name, const String& type) {
        auto t = table.find(type);
        if (t == table.end()) return nullptr;
        auto it = t->second.find(name);
        return it == t->second.end() ? nullptr : &it->second;
    }

    Table<Color> colors_;
    Table<int> constants_;
    Table<int> font_sizes_;
    Table<Ref<Font>> fonts_;
    Table<Ref<StyleBox>> styles_;
    Dictionary items_;  // as last read from a record
};
