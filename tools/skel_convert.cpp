/*
 * Walks a parsed skeleton document, rewrites the keyframes of each "rotate" list it reaches, then
 * sets the skeleton's version. run() reads the document, has convert() edit it and prints the
 * result. Arrays and dictionaries are taken out of their variants and changed with nothing stored
 * back, so the work relies on these copies sharing their contents with doc. The input must be in
 * the older format: a "curve" that is already a list is no number, so it would read as 0 and be
 * replaced.
 */
#include "tools/skel_convert.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/json.h"
#include "engine/core/print.h"
#include "tools/skel_json.h"
#include "tools/subcommands.h"

namespace skel_convert {

namespace {

constexpr const char* TOOL = "skel-convert";

// The fields an older rotation keyframe has; "value" is the one the conversion writes.
constexpr std::array<std::string_view, 7> KEYFRAME_FIELDS = {"time", "angle", "curve", "c2", "c3", "c4", "value"};

// Holds the file name by reference, so a Walker must not outlive the string it was built from.
struct Walker {
    const String& file;

    void warn(const String& entry, const String& what) const { skel_json::warn(TOOL, file, entry, what); }

    // The number under key, fallback when missing; a value that is no number reads as fallback
    // with a warning.
    double number(const Dictionary& kf, const char* key, double fallback, const String& entry) const {
        const Variant* v = kf.getptr(key);
        if (!v) return fallback;
        if (v->is_num()) return v->to_float();
        warn(entry, "field \"" + String(key) + "\" " + v->stringify() + " is not a number, read as " +
                        Variant(fallback).stringify());
        return fallback;
    }

    // The list must be taken front to back: a curve needs the next keyframe's "angle", which is
    // erased once that keyframe has had its own turn.
    void convert_rotate(Array& frames, const String& where) const {
        for (size_t i = 0; i < frames.size(); ++i) {
            const String entry = where + " keyframe " + std::to_string(i + 1);
            if (!frames[i].is_dict()) {
                warn(entry, "not an object, left as it is");
                continue;
            }
            Dictionary kf = frames[i].as_dict();
            for (const auto& [key, value] : kf)
                if (std::find(KEYFRAME_FIELDS.begin(), KEYFRAME_FIELDS.end(), key.to_string()) == KEYFRAME_FIELDS.end())
                    warn(entry, "unknown field \"" + key.to_string() + "\", kept unconverted");
            if (kf.has("angle")) {
                if (kf.has("value")) warn(entry, "field \"value\" replaced by \"angle\"");
                kf.set("value", kf.get("angle"));
            }
            if (kf.has("curve")) {
                // Fields left out default to the control points (0, 0) and (1, 1), given as
                // fractions of the step to the next keyframe.
                const double c1 = number(kf, "curve", 0.0, entry);
                const double c2 = number(kf, "c2", 0.0, entry);
                const double c3 = number(kf, "c3", 1.0, entry);
                const double c4 = number(kf, "c4", 1.0, entry);
                const double t0 = number(kf, "time", 0.0, entry);
                const double a0 = number(kf, "angle", 0.0, entry);
                // Without a following object to read, the curve ends at time 10 and angle 0: from
                // time 4, a "curve" of 0.5 gives 4 + (10 - 4) * 0.5 = 7.
                double t1 = 10.0;
                double a1 = 0.0;
                if (i + 1 < frames.size() && frames[i + 1].is_dict()) {
                    const Dictionary next = frames[i + 1].as_dict();
                    const String next_entry = where + " keyframe " + std::to_string(i + 2);
                    t1 = number(next, "time", 10.0, next_entry);
                    a1 = number(next, "angle", 0.0, next_entry);
                }
                // Turns the fractions into absolute times and angles. From time 0, angle 10 to
                // time 2, angle 30, the fractions 0.25, 0, 0.75, 1 give [0.5, 10, 1.5, 30].
                kf["curve"] = Array{t0 + (t1 - t0) * c1, a0 + (a1 - a0) * c2, t0 + (t1 - t0) * c3, a0 + (a1 - a0) * c4};
            } else {
                for (const char* key : {"c2", "c3", "c4"})
                    if (kf.has(key)) warn(entry, "no \"curve\", field \"" + String(key) + "\" dropped");
            }
            // Comes last because the curve above still reads these fields.
            for (const char* key : {"angle", "c2", "c3", "c4"}) kf.erase(key);
        }
    }

    void walk(const Dictionary& obj, const String& where) const {
        for (const auto& [key, value] : obj.entries()) {
            const String name = key.to_string();
            const String path = where.empty() ? name : where + "/" + name;
            // Matched by name at any depth; a "rotate" value is not searched further, whatever it
            // holds.
            if (name == "rotate") {
                if (!value.is_array()) {
                    warn(path, "not a list of keyframes, left as it is");
                    continue;
                }
                Array frames = value.as_array();
                convert_rotate(frames, path);
            } else if (value.is_dict()) {
                walk(value.as_dict(), path);
            } else if (value.is_array()) {
                const Array items = value.as_array();
                // Objects in a list are walked, lists directly inside a list are not. Positions
                // here count from 0, as in "skins[0]", while keyframes in the warnings count from
                // 1.
                for (size_t i = 0; i < items.size(); ++i)
                    if (items[i].is_dict()) walk(items[i].as_dict(), path + "[" + std::to_string(i) + "]");
            }
        }
    }
};

}  // namespace

void convert(Variant& doc, const String& file) {
    if (!doc.is_dict()) {
        skel_json::warn(TOOL, file, "document", "not an object, nothing converted");
        return;
    }
    Dictionary root = doc.as_dict();
    Walker{file}.walk(root, "");
    // Tested after the walk, so a document without this object still keeps its converted
    // keyframes.
    if (!root.get("skeleton").is_dict()) {
        skel_json::warn(TOOL, file, "skeleton", "no \"skeleton\" object, format version not set");
        return;
    }
    Dictionary skeleton = root["skeleton"].as_dict();
    skeleton["version"] = NEW_VERSION;
}

int run(const std::vector<String>& args) {
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
        print_error("usage: contenttool skel-convert FILE");
        return 2;
    }
    Variant doc;
    if (!skel_json::read(args[0], "path not valid", doc)) return 1;
    convert(doc, args[0]);
    print_line(JSON::stringify(doc, "\t"));
    return 0;
}

}  // namespace skel_convert

int run_skel_convert(const SubcommandArgs& args) { return skel_convert::run(args); }
