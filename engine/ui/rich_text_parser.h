// Reads the BBCode subset of rich text labels into styled runs: [b], [i], [s], [color=...],
// [font_size=N], [img]path[/img] (with an optional size), [center] and [url]/[url=meta], plus the
// custom effect tags a label names ([ghost freq=5 span=8]...[/ghost]). Unknown or stray tags stay in
// the text as written, so a typo is visible instead of silently lost.
#pragma once

#include <vector>

#include "engine/core/variant.h"

// An open custom effect tag: its name and its key=value parameters (numbers as reals).
struct RichTextEffectSpan {
    String tag;
    Dictionary params;
    bool operator==(const RichTextEffectSpan& o) const { return tag == o.tag && params == o.params; }
};

struct RichTextRun {
    enum Kind { TEXT, IMAGE, NEWLINE };

    Kind kind = TEXT;
    String text;  // TEXT: the characters of the run
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool has_color = false;
    Color color;
    int font_size = 0;  // 0: the label's own size
    bool center = false;
    bool is_url = false;
    Variant url_meta;    // what "meta_clicked" reports for a [url] run
    String image_path;   // IMAGE
    Vector2 image_size;  // IMAGE: 0 in a dimension means the picture's own size
    std::vector<RichTextEffectSpan> effects;  // outermost first
};

struct RichTextDocument {
    std::vector<RichTextRun> runs;

    // The shown text without tags (an image counts as no character, a line break as "\n").
    String plain_text() const;
};

class RichTextParser {
public:
    // custom_tags: the lower-case names of the effect tags the label has installed.
    static RichTextDocument parse(const String& bbcode, const std::vector<String>& custom_tags = {});
    // A named colour ("red", "white", ...) or an HTML code; false when neither.
    static bool parse_color(const String& text, Color& out);
};
