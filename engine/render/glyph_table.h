// The glyph table content/art/glyphs.csv: pictures that are not drawn as files but as an emoji on
// a coloured tile. Each row names a picture path (or a folder prefix ending in "/"), the emoji,
// the tile colour and the tile size in pixels. Read on first use and again when the content root
// changes.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/math_types.h"
#include "engine/core/variant.h"

struct GlyphEntry {
    String path;  // normalised: no "res://", no extension
    String emoji;
    Color background;
    int size = 64;
};

class GlyphTable {
public:
    static constexpr const char* TABLE_PATH = "art/glyphs.csv";

    // The entry of a picture path ("res://a/b.png", "a/b.png" and "a/b" are one picture): the
    // row of the path itself, else the longest prefix row that covers it; empty when none does.
    static std::optional<GlyphEntry> find(const String& picture_path);
    // The path form rows are matched in.
    static String normalize(const String& picture_path);
    // Forgets the table so the next look-up reads it again.
    static void reload();
    // Rows read from text (header "path,emoji,background,size"); bad rows are reported with
    // their line and skipped.
    static std::vector<GlyphEntry> parse(const String& csv_text, const String& origin);
};
