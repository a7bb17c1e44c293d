// A picture the game draws, loaded once and shared. A picture path resolves to a PNG (or other
// image) file under the content root; else to a row of the glyph table, drawn as an emoji tile;
// else the picture stays a valid record marked missing, drawn as a tinted box with its name.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/object.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

class Texture : public RefCounted {
    OBJ_CLASS(Texture, RefCounted)

public:
    Texture();
    ~Texture() override;

    // Textures alive now, and those of them uploaded to the renderer r (any when null): what a
    // session holds, for the checks that memory stays flat.
    static int64_t live_count();
    static int64_t uploaded_count(SDL_Renderer* r = nullptr);
    // Pixel bytes of the live textures, and how many textures were ever made.
    static int64_t live_bytes();
    static int64_t created_count();

    // A texture from RGBA8 pixels (row-major, width*height*4 bytes).
    static Ref<Texture> create_from_rgba(int width, int height, const uint8_t* rgba, const String& name = "");

    // The path it was asked for ("res://..." or a file path).
    const String& get_path() const { return path_; }
    // File name without folders, as shown on a missing picture.
    String get_display_name() const;
    bool is_missing() const { return surface_ == nullptr; }
    int get_width() const { return width_; }
    int get_height() const { return height_; }
    Vector2 get_size() const { return {double(width_), double(height_)}; }

    // One byte per pixel, row by row: 1 where the pixel's alpha exceeds threshold (0..1), else
    // 0. Read from the decoded pixels, so it works without a window too; empty when missing.
    std::vector<uint8_t> alpha_mask(double threshold) const;
    // A pixel's alpha (0..1); 0 outside the picture or for a missing one.
    double get_alpha(int x, int y) const;

    // The picture's shape filled with one colour (its alpha kept), made once per colour; draws
    // outlines and masks. Null for a missing picture.
    Ref<Texture> silhouette(const Color& color) const;

    // Backend use: the decoded pixels and the uploaded texture for one SDL renderer.
    SDL_Surface* surface() const { return surface_; }
    SDL_Texture* gpu_texture(SDL_Renderer* renderer);

    static void bind_members(ClassBinder& b);

private:
    friend class TextureCache;
    String path_;
    int width_ = 64;  // the box size of a missing picture
    int height_ = 64;
    SDL_Surface* surface_ = nullptr;
    SDL_Texture* gpu_ = nullptr;
    SDL_Renderer* gpu_owner_ = nullptr;
    mutable std::unordered_map<uint32_t, Ref<Texture>> silhouettes_;
};

// Loaded textures by path; the same path gives the same record.
class TextureCache {
public:
    // The cached texture, loading it on first use. Never null: a failed load gives a missing
    // texture (logged once).
    static Ref<Texture> load(const String& path);
    // Whether the path names a picture file or a glyph (does not load it).
    static bool exists(const String& path);
    // The image file a path names ("a/b" also finds "a/b.png"), or "" when there is none.
    static String picture_file(const String& path);
    // The file under the content root of a "res://..." or content-relative path; "" for a path
    // that does not stay inside the root (absolute, of the user folder, through "..").
    static String resolve_path(const String& path);
    static void clear();
    // Drops the uploaded textures of a renderer that goes away.
    static void release_gpu(SDL_Renderer* renderer);
    static size_t size();
};
