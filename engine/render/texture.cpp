/*
 * Turns picture files, glyph tiles and raw RGBA bytes into ARGB8888 surfaces in main memory, and
 * uploads a surface to a renderer only when that renderer first asks for it. Loading goes through
 * a cache keyed by path: a hit returns the shared Texture, a miss looks for a file, then for a
 * glyph, and stores the outcome even when nothing was found. The surface outlives any upload, so
 * uploads can be dropped and made again. File-wide counters and a set of uploaded textures are
 * kept in step by the constructor, the destructor, the upload and the release. One mutex guards
 * the cache.
 */
#include "engine/render/texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <unordered_set>

#include "engine/core/paths.h"
#include "engine/core/print.h"
#include "engine/render/glyph_table.h"
#include "engine/render/glyph_tile.h"

REGISTER_CLASS(Texture);

namespace {

// Textures holding an upload, so a renderer going away can drop its uploads first.
int64_t& live_textures() {
    static int64_t n = 0;
    return n;
}
// Only ever goes up, unlike the live count, so the difference between the two is the number of
// textures destroyed.
int64_t& made_textures() {
    static int64_t n = 0;
    return n;
}
int64_t& pixel_bytes() {
    static int64_t n = 0;
    return n;
}
// Counts whole rows by pitch, padding included: a 100x50 ARGB surface with a pitch of 400 is 20000
// bytes. Adding and subtracting must both use this, or the total drifts.
int64_t bytes_of(const SDL_Surface* s) { return s ? int64_t(s->pitch) * s->h : 0; }

// Holds plain pointers that keep nothing alive, so the destructor has to take its texture out.
std::unordered_set<Texture*>& uploaded() {
    static std::unordered_set<Texture*> u;
    return u;
}

// Pictures may be loaded from worker threads (background loading); uploads stay on the main thread.
std::recursive_mutex& cache_mutex() {
    static std::recursive_mutex m;
    return m;
}

std::unordered_map<String, Ref<Texture>>& cache() {
    static std::unordered_map<String, Ref<Texture>> c;
    return c;
}

void ensure_image_started() {
    static bool started = false;
    if (started) return;
    // Set before the attempt, so a failed start is reported once and not on every load.
    started = true;
    int want = IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_WEBP;
    if ((IMG_Init(want) & IMG_INIT_PNG) == 0)
        print_error(String("[Texture] SDL_image could not start PNG support: ") + IMG_GetError());
}

}  // namespace

void Texture::bind_members(ClassBinder& b) {
    b.method("get_width", &Texture::get_width);
    b.method("get_height", &Texture::get_height);
    b.method("get_size", &Texture::get_size);
    b.method("is_missing", &Texture::is_missing);
}

Texture::Texture() {
    ++live_textures();
    ++made_textures();
}

int64_t Texture::live_count() { return live_textures(); }
int64_t Texture::live_bytes() { return pixel_bytes(); }
int64_t Texture::created_count() { return made_textures(); }

int64_t Texture::uploaded_count(SDL_Renderer* r) {
    if (!r) return int64_t(uploaded().size());
    return std::count_if(uploaded().begin(), uploaded().end(), [r](const Texture* t) { return t->gpu_owner_ == r; });
}

Texture::~Texture() {
    --live_textures();
    pixel_bytes() -= bytes_of(surface_);
    uploaded().erase(this);
    if (gpu_) SDL_DestroyTexture(gpu_);
    if (surface_) SDL_FreeSurface(surface_);
}

// Expects tightly packed rows, width * 4 bytes each. The result is never a null Ref: on bad sizes,
// null data or an SDL failure it is a named Texture without a surface and with no pixel bytes
// counted. It is not entered in the path cache.
Ref<Texture> Texture::create_from_rgba(int width, int height, const uint8_t* rgba, const String& name) {
    Ref<Texture> t = Ref<Texture>::make();
    t->path_ = name;
    if (width <= 0 || height <= 0 || !rgba) return t;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        print_error(String("[Texture] cannot create a surface: ") + SDL_GetError());
        return t;
    }
    // Copied row by row because the surface's pitch may be wider than width * 4.
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch),
                    rgba + size_t(y) * size_t(width) * 4, size_t(width) * 4);
    // The alpha readers below take alpha from the top byte of each 32-bit pixel, which holds only
    // for ARGB8888.
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!conv) {
        print_error(String("[Texture] cannot convert a surface: ") + SDL_GetError());
        return t;
    }
    t->surface_ = conv;
    pixel_bytes() += bytes_of(conv);
    t->width_ = width;
    t->height_ = height;
    return t;
}

// One byte per pixel, row after row without padding, so pixel (x, y) is at y * width + x. Empty
// when there is no ARGB surface.
std::vector<uint8_t> Texture::alpha_mask(double threshold) const {
    if (!surface_ || surface_->format->format != SDL_PIXELFORMAT_ARGB8888) return {};
    std::vector<uint8_t> mask(size_t(width_) * size_t(height_));
    // The comparison is strict: a threshold of 0.5 gives 127.5, so alpha 127 yields 0 and 128
    // yields 1, while a threshold of 0 still leaves out fully transparent pixels.
    const double limit = threshold * 255.0;
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                                            size_t(y) * size_t(surface_->pitch));
        uint8_t* out = &mask[size_t(y) * size_t(width_)];
        for (int x = 0; x < width_; ++x) out[x] = double((row[x] >> 24) & 0xff) > limit ? 1 : 0;
    }
    return mask;
}

// Points outside the picture, and textures without pixels, read as fully transparent.
double Texture::get_alpha(int x, int y) const {
    if (!surface_ || surface_->format->format != SDL_PIXELFORMAT_ARGB8888) return 0.0;
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0.0;
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                                        size_t(y) * size_t(surface_->pitch));
    return double((row[x] >> 24) & 0xff) / 255.0;
}

// Keeps the picture's shape but gives every pixel the one colour. Each result is kept in this
// texture per colour, so asking again costs a lookup; a texture without pixels gives a null Ref.
Ref<Texture> Texture::silhouette(const Color& color) const {
    if (!surface_ || surface_->format->format != SDL_PIXELFORMAT_ARGB8888) return Ref<Texture>();
    const uint8_t r = uint8_t(color.r * 255), g = uint8_t(color.g * 255), b = uint8_t(color.b * 255),
                  a = uint8_t(color.a * 255);
    // The key is built from the truncated 8-bit channels, so colours that differ by less than one
    // step share a silhouette.
    const uint32_t key = uint32_t(r) << 24 | uint32_t(g) << 16 | uint32_t(b) << 8 | a;
    if (auto it = silhouettes_.find(key); it != silhouettes_.end()) return it->second;
    std::vector<uint8_t> rgba(size_t(width_) * size_t(height_) * 4);
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                                            size_t(y) * size_t(surface_->pitch));
        for (int x = 0; x < width_; ++x) {
            uint8_t* out = &rgba[(size_t(y) * size_t(width_) + size_t(x)) * 4];
            out[0] = r;
            out[1] = g;
            out[2] = b;
            // Scales the pixel's alpha by the colour's: a colour alpha of 0.5 becomes 127, and a
            // pixel alpha of 128 then gives 128 * 127 / 255 = 63.
            out[3] = uint8_t(((row[x] >> 24) & 0xff) * a / 255);
        }
    }
    Ref<Texture> made = create_from_rgba(width_, height_, rgba.data(), path_ + "#silhouette");
    silhouettes_.emplace(key, made);
    return made;
}

String Texture::get_display_name() const {
    size_t slash = path_.find_last_of('/');
    return slash == String::npos ? path_ : path_.substr(slash + 1);
}

// A texture holds one upload at a time, so asking with another renderer destroys the first upload
// and makes a new one. A failed upload returns null and is tried again on the next call.
SDL_Texture* Texture::gpu_texture(SDL_Renderer* renderer) {
    if (!surface_ || !renderer) return nullptr;
    if (gpu_ && gpu_owner_ == renderer) return gpu_;
    if (gpu_) SDL_DestroyTexture(gpu_);
    gpu_ = SDL_CreateTextureFromSurface(renderer, surface_);
    gpu_owner_ = renderer;
    uploaded().insert(this);
    if (!gpu_) {
        print_error("[Texture] cannot upload \"" + path_ + "\": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
    return gpu_;
}

String TextureCache::resolve_path(const String& path) {
    return Paths::stays_in_content(path) ? Paths::content_path(path) : String();
}

// Gives the full name of an existing file, or an empty string when the path is refused or no file
// is there. The error_code overloads keep file system errors from throwing.
String TextureCache::picture_file(const String& path) {
    std::error_code ec;
    const String file = resolve_path(path);
    if (file.empty()) return "";
    if (std::filesystem::is_regular_file(file, ec)) return file;
    // A record-style path without extension names its PNG.
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // A dot counts as an extension only after the last slash: "set.v2/hero" also tries
    // "set.v2/hero.png", but "hero.v2" does not.
    if ((dot == String::npos || (slash != String::npos && dot < slash)) &&
        std::filesystem::is_regular_file(file + ".png", ec))
        return file + ".png";
    return "";
}

bool TextureCache::exists(const String& path) {
    std::lock_guard<std::recursive_mutex> lock(cache_mutex());
    auto it = cache().find(path);
    // A cached entry decides without looking at the disk, so a file added after a failed load is
    // not seen until clear().
    if (it != cache().end()) return !it->second->is_missing();
    return !picture_file(path).empty() || (!path.empty() && GlyphTable::find(path).has_value());
}

// The lock is held through the read, so two threads asking for one path decode it once. The result
// is never null; callers can test is_missing().
Ref<Texture> TextureCache::load(const String& path) {
    std::lock_guard<std::recursive_mutex> lock(cache_mutex());
    auto it = cache().find(path);
    if (it != cache().end()) return it->second;
    ensure_image_started();
    Ref<Texture> t = Ref<Texture>::make();
    t->path_ = path;
    const String file = picture_file(path);
    SDL_Surface* loaded = nullptr;
    if (!file.empty()) {
        loaded = IMG_Load(file.c_str());
        if (!loaded) print_warning("[Texture] cannot read picture \"" + path + "\": " + IMG_GetError());
    } else if (std::optional<GlyphEntry> glyph = path.empty() ? std::nullopt : GlyphTable::find(path)) {
        loaded = GlyphTile::render(*glyph);
    } else {
        print_warning("[Texture] missing picture \"" + path + "\": no file and no glyph");
    }
    if (loaded) {
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        if (!conv) {
            print_error("[Texture] cannot convert \"" + path + "\": " + SDL_GetError());
        } else {
            t->surface_ = conv;
            pixel_bytes() += bytes_of(conv);
            t->width_ = conv->w;
            t->height_ = conv->h;
        }
    }
    // Failures are stored too, so a missing picture is searched for and warned about once, not on
    // each request.
    cache()[path] = t;
    return t;
}

// Drops only the cache's own references; a texture held elsewhere lives on, and a later load of
// its path makes a separate one.
void TextureCache::clear() {
    std::lock_guard<std::recursive_mutex> lock(cache_mutex());
    cache().clear();
}

// Has to run before the renderer is destroyed, since SDL frees a renderer's textures with it and
// the gpu_ pointers would dangle. The surfaces stay, so another renderer can upload them again.
void TextureCache::release_gpu(SDL_Renderer* renderer) {
    for (auto it = uploaded().begin(); it != uploaded().end();) {
        Texture* t = *it;
        if (t->gpu_owner_ == renderer) {
            // gpu_ is null here when the upload had failed, as the texture is listed before the
            // result is checked.
            if (t->gpu_) SDL_DestroyTexture(t->gpu_);
            t->gpu_ = nullptr;
            t->gpu_owner_ = nullptr;
            it = uploaded().erase(it);
        } else {
            ++it;
        }
    }
}

size_t TextureCache::size() {
    std::lock_guard<std::recursive_mutex> lock(cache_mutex());
    return cache().size();
}
