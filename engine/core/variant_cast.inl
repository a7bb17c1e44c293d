// Conversions between Variant and the C++ types that reflected members use.
#pragma once

template <>
struct VariantCast<Variant> {
    static Variant from(const Variant& v) { return v; }
    static Variant to(const Variant& v) { return v; }
};
template <>
struct VariantCast<bool> {
    static bool from(const Variant& v) { return v.to_bool(); }
    static Variant to(bool v) { return Variant(v); }
};
template <>
struct VariantCast<int> {
    static int from(const Variant& v) { return int(v.to_int()); }
    static Variant to(int v) { return Variant(v); }
};
template <>
struct VariantCast<uint32_t> {
    static uint32_t from(const Variant& v) { return uint32_t(v.to_int()); }
    static Variant to(uint32_t v) { return Variant(int64_t(v)); }
};
template <>
struct VariantCast<int64_t> {
    static int64_t from(const Variant& v) { return v.to_int(); }
    static Variant to(int64_t v) { return Variant(v); }
};
template <>
struct VariantCast<double> {
    static double from(const Variant& v) { return v.to_float(); }
    static Variant to(double v) { return Variant(v); }
};
template <>
struct VariantCast<float> {
    static float from(const Variant& v) { return float(v.to_float()); }
    static Variant to(float v) { return Variant(double(v)); }
};
template <>
struct VariantCast<String> {
    static String from(const Variant& v) { return v.to_string(); }
    static Variant to(const String& v) { return Variant(v); }
};
template <>
struct VariantCast<Vector2> {
    static Vector2 from(const Variant& v) { return v.as_vector2(); }
    static Variant to(const Vector2& v) { return Variant(v); }
};
template <>
struct VariantCast<Vector2i> {
    static Vector2i from(const Variant& v) { return v.as_vector2i(); }
    static Variant to(const Vector2i& v) { return Variant(v); }
};
template <>
struct VariantCast<Rect2> {
    static Rect2 from(const Variant& v) { return v.as_rect2(); }
    static Variant to(const Rect2& v) { return Variant(v); }
};
template <>
struct VariantCast<Color> {
    static Color from(const Variant& v) { return v.as_color(); }
    static Variant to(const Color& v) { return Variant(v); }
};
template <>
struct VariantCast<NodePath> {
    static NodePath from(const Variant& v) { return v.is_string() ? NodePath(v.as_string()) : v.as_node_path(); }
    static Variant to(const NodePath& v) { return Variant(v); }
};
template <>
struct VariantCast<Array> {
    static Array from(const Variant& v) { return v.as_array(); }
    static Variant to(const Array& v) { return Variant(v); }
};
template <>
struct VariantCast<Dictionary> {
    static Dictionary from(const Variant& v) { return v.as_dict(); }
    static Variant to(const Dictionary& v) { return Variant(v); }
};
template <>
struct VariantCast<Callable> {
    static Callable from(const Variant& v) { return v.as_callable(); }
    static Variant to(const Callable& v) { return Variant(v); }
};
template <>
struct VariantCast<Bytes> {
    static Bytes from(const Variant& v) { return v.as_bytes(); }
    static Variant to(const Bytes& v) { return Variant(v); }
};

// A list of values travels as an Array.
template <typename T>
struct VariantCast<std::vector<T>> {
    static std::vector<T> from(const Variant& v) {
        std::vector<T> out;
        for (const Variant& e : v.as_array()) out.push_back(VariantCast<T>::from(e));
        return out;
    }
    static Variant to(const std::vector<T>& list) {
        Array a;
        for (const T& e : list) a.push_back(VariantCast<T>::to(e));
        return a;
    }
};
