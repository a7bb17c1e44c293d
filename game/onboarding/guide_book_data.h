// The guide book: the game's illustrated manual, an ordered list of tabs. The game shows the
// record resource/guide/guide_book_default.
#pragma once

#include <vector>

#include "game/onboarding/guide_tab_data.h"

class GuideBookData : public Resource {
    OBJ_CLASS(GuideBookData, Resource)

public:
    static constexpr const char* DEFAULT_BOOK = "resource/guide/guide_book_default";

    // Names the book for its authors; nothing reads it.
    String book_id = "guide_book_default";
    // GuideTabData records; empty entries kept in place.
    Array tabs;

    const Array& get_tabs() const { return tabs; }
    void set_tabs(const Array& list);

    // The tabs to show, in stored order: empty entries and tabs without a label key left out.
    std::vector<Ref<GuideTabData>> get_valid_tabs() const;

    // What is wrong with the book, one line each, naming the tab and the block index: tabs
    // without label, blocks of an unknown kind, pictures that name nothing. Empty when sound.
    std::vector<String> validate() const;

    static void bind_members(ClassBinder& b);
};

namespace guide_records {

// Entries of a list of sub-records of class cls: objects of that class kept, paths and inline
// records loaded; null entries, and entries that are neither or load as another class, become
// null entries (the latter with an error line naming origin and the index).
Array entries(const Array& list, const String& cls, const String& origin);

}  // namespace guide_records
