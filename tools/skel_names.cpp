/*
 * Lists the skin and animation names of a skeleton, on the console and optionally in text files.
 * run() sorts the arguments into one input and up to two output paths, loads the input through
 * skel_json::read(), and picks the pair of listing functions that fits the kind of input. A
 * section of the wrong shape gives a warning and an empty list, not a failure, so the exit code
 * can still be 0.
 */
#include "tools/skel_names.h"

#include "engine/core/file_access.h"
#include "engine/core/print.h"
#include "engine/runtime/figure_skeleton.h"
#include "tools/skel_json.h"
#include "tools/subcommands.h"

namespace skel_names {

namespace {

constexpr const char* TOOL = "skel-names";
constexpr const char* USAGE = "usage: contenttool skel-names FILE|--record PATH [--skins-out F] [--animations-out F]";

String list_text(const std::vector<String>& names) {
    Array list;
    for (const String& n : names) list.push_back(n);
    return Variant(list).stringify();
}

// Writes the names one a line over the file's content; false with an error line on failure.
bool export_names(const std::vector<String>& names, const String& out) {
    // Every name ends in a line break, the last one included; an empty list writes an empty text.
    String text;
    for (const String& n : names) text += n + "\n";
    String reason;
    if (FileAccess::write_text(out, text, &reason)) return true;
    print_error("[" + String(TOOL) + "] cannot write " + out + ": " + reason);
    return false;
}

}  // namespace

std::vector<String> skin_names(const Variant& doc, const String& file) {
    std::vector<String> out;
    const Variant skins = doc.as_dict().get("skins");
    if (!skins.is_array()) {
        skel_json::warn(TOOL, file, "skins", "no list of skins");
        return out;
    }
    const Array list = skins.as_array();
    for (size_t i = 0; i < list.size(); ++i) {
        const Variant name = list[i].as_dict().get("name");
        if (name.is_string())
            out.push_back(name.as_string());
        else
            skel_json::warn(TOOL, file, "skins[" + std::to_string(i) + "]", "no text \"name\", skipped");
    }
    return out;
}

std::vector<String> animation_names(const Variant& doc, const String& file) {
    std::vector<String> out;
    const Variant animations = doc.as_dict().get("animations");
    if (!animations.is_dict()) {
        skel_json::warn(TOOL, file, "animations", "no object of animations");
        return out;
    }
    // Only the keys matter here: an animation's value is not looked at, whatever its type.
    for (const auto& [key, value] : animations.as_dict()) out.push_back(key.to_string());
    return out;
}

std::vector<String> definition_skin_names(const Variant& doc, const String& file) {
    std::vector<String> out;
    if (!doc.is_dict()) {
        skel_json::warn(TOOL, file, "document", "not an object of skins");
        return out;
    }
    for (const auto& [key, value] : doc.as_dict()) {
        if (value.is_dict())
            out.push_back(key.to_string());
        else
            skel_json::warn(TOOL, file, key.to_string(), "not an object of slots, skipped");
    }
    return out;
}

// Takes no document: with --record the input supplies the skins alone, and the animations come
// from the shared figure skeleton.
std::vector<String> figure_animation_names() {
    std::vector<String> out;
    for (const auto& [name, animation] : FigureSkeleton::shared()->animations) out.push_back(name);
    return out;
}

int run(const std::vector<String>& args) {
    String file, record, skins_out, animations_out;
    for (size_t i = 0; i < args.size(); ++i) {
        const String& a = args[i];
        // The three options that take a value share one path: target points at the variable to
        // fill, and is null for anything else. A repeated option overwrites its earlier value.
        String* target = a == "--record"           ? &record
                         : a == "--skins-out"      ? &skins_out
                         : a == "--animations-out" ? &animations_out
                                                   : nullptr;
        if (target) {
            // Empty values are refused because an empty string later means that the option was not
            // given.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                print_error(USAGE);
                return 2;
            }
            *target = args[++i];
        } else if (a.empty() || a[0] == '-' || !file.empty()) {
            print_error(USAGE);
            return 2;
        } else {
            file = a;
        }
    }
    // Equal when both are given or both are missing, so exactly one input gets past this test.
    if (file.empty() == record.empty()) {
        print_error(USAGE);
        return 2;
    }

    const String& input = record.empty() ? file : record;
    Variant doc;
    if (!skel_json::read(input, "path not valid " + input, doc)) return 1;
    // From here on an empty record selects the skeleton file's own lists. Both calls must use the
    // same test, or skins and animations would come from different kinds of input.
    const std::vector<String> skins = record.empty() ? skin_names(doc, input) : definition_skin_names(doc, input);
    const std::vector<String> animations = record.empty() ? animation_names(doc, input) : figure_animation_names();
    print_line(list_text(skins));
    print_line(list_text(animations));
    bool written = true;
    // The call stands before "&& written" so that the second file is still attempted when the
    // first one fails; either failure makes the exit code 1.
    if (!skins_out.empty()) written = export_names(skins, skins_out) && written;
    if (!animations_out.empty()) written = export_names(animations, animations_out) && written;
    return written ? 0 : 1;
}

}  // namespace skel_names

int run_skel_names(const SubcommandArgs& args) { return skel_names::run(args); }
