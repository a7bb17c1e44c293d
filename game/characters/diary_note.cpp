/*
 * Converts a diary note to and from the dictionary of the save record and tells its kind.
 * serialise and create_from_data both walk FIELDS and go through the generic get and set, so its
 * entries have to match the names bound in bind_members.
 */
#include "game/characters/diary_note.h"

#include <ctime>

#include "engine/core/paths.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(DiaryNote);

namespace {
// The two path fields must stay first: create_from_data picks out the paths to check by position.
constexpr const char* FIELDS[] = {"text_content_path", "pic_content_path", "text_content", "content_author",
                                  "note_date"};
}  // namespace

String DiaryNote::today() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &local);
    return buf;
}

Ref<DiaryNote> DiaryNote::create_from_data(const Dictionary& data) {
    Ref<DiaryNote> note = Ref<DiaryNote>::make();
    // Set first as a fallback; a note_date text in data replaces it.
    note->note_date = today();
    for (const char* field : FIELDS) {
        const Variant v = data.get(field, Variant());
        if (!v.is_string()) continue;
        // Comparing pointers is enough, because field is taken from FIELDS itself.
        const bool names_content = field == FIELDS[0] || field == FIELDS[1];
        if (names_content && !v.as_string().empty() && !Paths::stays_in_content(v.as_string())) {
            Logger::warn("[DiaryNote] %s \"%s\" is not inside the content folder, dropped", field, v);
            continue;
        }
        note->set(field, v);
    }
    return note;
}

Dictionary DiaryNote::serialise() const {
    Dictionary out;
    for (const char* field : FIELDS) out[field] = get(field);
    return out;
}

void DiaryNote::set_text_author(const String& text, const String& author) {
    text_content = text;
    content_author = author;
}

// The first filled path decides: a note with both paths is DIALOGUE, and one with neither is
// MESSAGE even if its text is empty.
DiaryNote::Kind DiaryNote::kind() const {
    if (!text_content_path.empty()) return DIALOGUE;
    if (!pic_content_path.empty()) return PICTURE;
    return MESSAGE;
}

void DiaryNote::bind_members(ClassBinder& b) {
    b.property("text_content_path", &DiaryNote::text_content_path);
    b.property("pic_content_path", &DiaryNote::pic_content_path);
    b.property("text_content", &DiaryNote::text_content);
    b.property("content_author", &DiaryNote::content_author);
    b.property("note_date", &DiaryNote::note_date);
    b.method("serialise", &DiaryNote::serialise);
    b.method("set_text_author", &DiaryNote::set_text_author);
}
