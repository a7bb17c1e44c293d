// How content decides and what designers write in table cells: condition expressions evaluated
// against a context, and the short cell notations (rewards, picks, key-values, condition maps,
// chances, id tokens and id lists) that the generators turn into record dictionaries.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/variant.h"

class ExpressionUtils {
public:
    ExpressionUtils() = delete;

    // True when condition holds for context, whose keys (in order) are the only variables. The
    // empty condition holds; a parse or evaluation error writes a console line and is false.
    static bool parse_condition(const String& condition, const Dictionary& context);

    // Reward notation: "group1".. per bracketed group (name -> {"amount", "chance",
    // "condition"?}), then plain entries name -> number (default_value without one).
    static Dictionary convert_s_to_dict(const String& s, const Variant& default_value = 1,
                                        const Variant& default_chance = 1);
    // Pick notation: like the reward notation, but a group is "P/T [...]" and its dictionary
    // starts with "pick_amount" = P and "total_amount" = T.
    static Dictionary convert_s_to_dict4(const String& s, const Variant& default_value = 1,
                                         const Variant& default_chance = 1);
    // Key-value notation: "key: value" pairs; values become ints, reals or texts.
    static Dictionary convert_s_to_dict2(const String& s);
    // Condition map notation: "'condition': digits" pairs; values become reals.
    static Dictionary convert_s_to_dict3(const String& s);
    // Chance notation: bare numbers give "default" (the last wins), "'condition': number" pairs
    // give condition -> real.
    static Dictionary convert_s_to_conditioned_chance(const String& s);

    // Whether a and b differ by at most epsilon.
    static bool compare_float_equal(double a, double b, double epsilon = 0.1);

    // A kind of record that cells may name by token: prefix + id becomes folder + file name + id.
    struct IdTokenKind {
        String prefix;
        String folder;
        String file_name;
    };
    // The token kinds with their default folders: courseid, jobid, travelid, date_sceneid,
    // investmentid.
    static const std::vector<IdTokenKind>& id_token_kinds();
    // The record path of one id: folder (a separator added when missing), file name, id.
    static String record_path(const String& folder, const String& file_name, const String& id);
    // Replaces every token of the kind with this prefix (only the first when first_only) by its
    // record path; the id is the longest run of ASCII letters, digits and underscores after the
    // prefix. An empty folder means the kind's default. Unknown prefixes change nothing.
    static String replace_id_tokens(const String& text, const String& prefix, const String& folder = "",
                                    bool first_only = false);
    // Id list: the comma-separated ids of a cell as record paths, in order; empty pieces are
    // skipped and pieces are not trimmed.
    static Array convert_id_list(const String& s, const String& folder, const String& file_name);

    // While one lives, the notation readers above (convert_s_to_dict .. convert_id_list) on its
    // thread hand its sink one note per comma-separated piece of a cell that they drop
    // (`entry "'x':-1" dropped`) or read other than written (`entry "2  gold" read as gold 1`).
    // What they return does not change. Scopes nest; the innermost receives.
    class NotationNotes {
    public:
        using Sink = std::function<void(const String& note)>;
        explicit NotationNotes(Sink sink);
        ~NotationNotes();
        NotationNotes(const NotationNotes&) = delete;
        NotationNotes& operator=(const NotationNotes&) = delete;

        // The innermost scope of this thread; null when none is open.
        static NotationNotes* current();
        void note(const String& text) const { sink_(text); }

    private:
        Sink sink_;
        NotationNotes* outer_;
    };
};
