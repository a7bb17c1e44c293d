// Small value types of the 2D world: points, integer points, rectangles and colours, and the 3D
// point that designer data may carry.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// Components are doubles, which the binary encoding relies on: its number writer accepts only
// 8-byte fields.
struct Vector2 {
    double x = 0.0;
    double y = 0.0;

    constexpr Vector2() = default;
    constexpr Vector2(double px, double py) : x(px), y(py) {}

    Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    Vector2 operator*(double s) const { return {x * s, y * s}; }
    Vector2 operator*(const Vector2& o) const { return {x * o.x, y * o.y}; }
    Vector2 operator/(double s) const { return {x / s, y / s}; }
    Vector2 operator-() const { return {-x, -y}; }
    Vector2& operator+=(const Vector2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(const Vector2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(double s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison without tolerance, so results of different calculations may differ in the
    // last bits, and a NaN component makes a vector unequal to itself.
    bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vector2& o) const { return !(*this == o); }

    double length() const { return std::sqrt(x * x + y * y); }
    // Enough for comparing distances, and it saves the square root.
    double length_squared() const { return x * x + y * y; }
    double distance_to(const Vector2& o) const { return (*this - o).length(); }
    double dot(const Vector2& o) const { return x * o.x + y * o.y; }
    // In radians from -pi to pi, measured from the positive x axis: (0, 1) gives pi / 2.
    double angle() const { return std::atan2(y, x); }
    Vector2 normalized() const {
        double l = length();
        // A zero vector comes back as zero instead of dividing 0 by 0. (3, 4) has length 5 and
        // gives (0.6, 0.8).
        return l > 0.0 ? Vector2{x / l, y / l} : Vector2{};
    }
    Vector2 rotated(double radians) const {
        double c = std::cos(radians), s = std::sin(radians);
        return {x * c - y * s, x * s + y * c};
    }
    // t is not clamped: from (0, 0) to (10, 20), 0.25 gives (2.5, 5) and 1.5 overshoots to (15,
    // 30).
    Vector2 lerp(const Vector2& to, double t) const { return *this + (to - *this) * t; }
};

// Sums and differences must fit in int64_t, since signed overflow is undefined.
struct Vector2i {
    int64_t x = 0;
    int64_t y = 0;

    constexpr Vector2i() = default;
    constexpr Vector2i(int64_t px, int64_t py) : x(px), y(py) {}

    Vector2i operator+(const Vector2i& o) const { return {x + o.x, y + o.y}; }
    Vector2i operator-(const Vector2i& o) const { return {x - o.x, y - o.y}; }
    bool operator==(const Vector2i& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vector2i& o) const { return !(*this == o); }
    // Exact up to 2^53 in magnitude; larger integers may be rounded.
    Vector2 to_vector2() const { return {double(x), double(y)}; }
};

// A point in space; only carried as data (the world itself is 2D).
struct Vector3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    constexpr Vector3() = default;
    constexpr Vector3(double px, double py, double pz) : x(px), y(py), z(pz) {}

    bool operator==(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const Vector3& o) const { return !(*this == o); }
};

// Stored as a corner and a size, not as two corners. Sizes are not checked or normalised, and the
// tests below expect them not to be negative.
struct Rect2 {
    Vector2 position;
    Vector2 size;

    constexpr Rect2() = default;
    constexpr Rect2(double x, double y, double w, double h) : position(x, y), size(w, h) {}
    constexpr Rect2(Vector2 pos, Vector2 sz) : position(pos), size(sz) {}

    Vector2 end() const { return position + size; }
    Vector2 center() const { return position + size * 0.5; }
    bool has_point(const Vector2& p) const {
        // The near edges are inside and the far edges outside, so of two tiles side by side only
        // one claims a point on the shared edge. With position (0, 0) and size (10, 10), (0, 0) is
        // in and (10, 5) is out.
        return p.x >= position.x && p.y >= position.y && p.x < position.x + size.x && p.y < position.y + size.y;
    }
    bool intersects(const Rect2& o) const {
        // Strict comparisons: rectangles that merely touch, such as x 0 to 10 and x 10 to 20, do
        // not intersect.
        return position.x < o.position.x + o.size.x && o.position.x < position.x + size.x &&
               position.y < o.position.y + o.size.y && o.position.y < position.y + size.y;
    }
    // Moves every edge outward and keeps the centre: (10, 10, 20, 20) grown by 5 is (5, 5, 30,
    // 30). A negative amount shrinks, with no stop at size zero.
    Rect2 grow(double by) const { return {position.x - by, position.y - by, size.x + 2 * by, size.y + 2 * by}; }
    // The smallest rectangle holding both.
    Rect2 merge(const Rect2& o) const {
        // An empty rectangle still counts by its position: merging a default Rect2 with (10, 10,
        // 5, 5) gives (0, 0, 15, 15). Start a running merge from the first real rectangle.
        const double x0 = std::min(position.x, o.position.x), y0 = std::min(position.y, o.position.y);
        const double x1 = std::max(position.x + size.x, o.position.x + o.size.x);
        const double y1 = std::max(position.y + size.y, o.position.y + o.size.y);
        return {x0, y0, x1 - x0, y1 - y0};
    }
    bool operator==(const Rect2& o) const { return position == o.position && size == o.size; }
    bool operator!=(const Rect2& o) const { return !(*this == o); }
};

// Channels run from 0 to 1 by convention but are not clamped, so arithmetic may leave that range
// until the 8-bit getters cut it off. The default is opaque black.
struct Color {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 1.0;

    constexpr Color() = default;
    constexpr Color(double pr, double pg, double pb, double pa = 1.0) : r(pr), g(pg), b(pb), a(pa) {}

    static Color from_rgba8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0, g / 255.0, b / 255.0, a / 255.0};
    }
    // Parses "#rgb", "#rrggbb" or "#rrggbbaa" (the "#" is optional); returns fallback on bad text.
    static Color from_html(const char* text, Color fallback = Color(1, 1, 1, 1));

    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    Color lerp(const Color& to, double t) const {
        return {r + (to.r - r) * t, g + (to.g - g) * t, b + (to.b - b) * t, a + (to.a - a) * t};
    }
    uint8_t r8() const { return to8(r); }
    uint8_t g8() const { return to8(g); }
    uint8_t b8() const { return to8(b); }
    uint8_t a8() const { return to8(a); }
    bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color& o) const { return !(*this == o); }

private:
    static uint8_t to8(double v) {
        // Clamping comes first because converting an out-of-range number to uint8_t would wrap.
        // Inside the range it rounds to nearest: 0.5 gives 127.5 and so 128.
        if (v <= 0.0) return 0;
        if (v >= 1.0) return 255;
        return uint8_t(std::lround(v * 255.0));
    }
};
