/*
 * Holds the book's tabs and turns raw lists into typed records. Both the book's and the tabs' list
 * setters go through guide_records::entries, which gives one output entry for each input entry, so
 * an index in an error line or in validate matches the stored list. Readers therefore have to skip
 * empty entries, as get_valid_tabs and validate do.
 */
#include "game/onboarding/guide_book_data.h"

#include "engine/core/print.h"
#include "engine/render/texture.h"

REGISTER_CLASS(GuideBookData);

namespace guide_records {

Array entries(const Array& list, const String& cls, const String& origin) {
    Array out;
    for (size_t i = 0; i < list.size(); ++i) {
        const Variant& entry = list[i];
        Object* obj = entry.as_object();
        if (entry.is_nil()) {
            out.push_back(Variant());
        } else if (obj && obj->is_class(cls)) {
            // An object of the right class is kept; the branch below takes only values that are
            // not objects, such as paths and inline records.
            out.push_back(entry);
        } else if (!obj) {
            const String where = origin + "[" + std::to_string(i) + "]";
            Ref<Resource> r = ResourceLoader::record_from_value(entry, where);
            // A record that loads as another class is reported and emptied. With origin "book" and
            // the fourth entry, the line starts with "book[3]".
            if (r.is_valid() && !r->is_class(cls)) {
                print_error(where + ": a " + r->get_class() + " record where a " + cls + " belongs; left empty");
                r = Ref<Resource>();
            }
            out.push_back(r.is_valid() ? Variant(r.ptr()) : Variant());
        } else {
            print_error(origin + "[" + std::to_string(i) + "]: a " + obj->get_class() + " where a " + cls +
                        " belongs; left empty");
            out.push_back(Variant());
        }
    }
    return out;
}

}  // namespace guide_records

void GuideBookData::set_tabs(const Array& list) { tabs = guide_records::entries(list, "GuideTabData", get_path()); }

std::vector<Ref<GuideTabData>> GuideBookData::get_valid_tabs() const {
    std::vector<Ref<GuideTabData>> out;
    for (const Variant& v : tabs)
        if (Ref<GuideTabData> tab = Ref<GuideTabData>(v); tab.is_valid() && tab->is_valid_tab()) out.push_back(tab);
    return out;
}

std::vector<String> GuideBookData::validate() const {
    std::vector<String> problems;
    for (size_t t = 0; t < tabs.size(); ++t) {
        const Ref<GuideTabData> tab = Ref<GuideTabData>(tabs[t]);
        if (tab.is_null()) continue;
        const String where = format("tab %d (\"%s\")", int64_t(t), tab->tab_id);
        // There is no skip here: the blocks of a tab that is not shown are still checked.
        if (!tab->is_valid_tab()) problems.push_back(where + ": no tab_label_key, the tab is not shown");
        for (size_t b = 0; b < tab->blocks.size(); ++b) {
            const Ref<GuideBlockData> block = tab->block_at(b);
            if (block.is_null()) continue;
            const String at = where + format(" block %d", int64_t(b));
            if (!block->has_known_type()) {
                problems.push_back(at + format(": unknown block_type %d, the block is skipped", block->block_type));
                // Which picture field applies depends on the kind, so an unknown kind ends the
                // checks for this block.
                continue;
            }
            // Image blocks are checked by image and icon lines by icon; other kinds give an empty
            // path and pass. An empty path is no problem either, since the views simply hide the
            // picture.
            const String picture = block->block_type == GuideBlockData::IMAGE       ? block->image
                                   : block->block_type == GuideBlockData::ICON_TEXT ? block->icon
                                                                                    : String();
            if (!picture.empty() && !TextureCache::exists(picture))
                problems.push_back(at + ": picture \"" + picture + "\" names no picture");
        }
    }
    return problems;
}

void GuideBookData::bind_members(ClassBinder& b) {
    b.property("book_id", &GuideBookData::book_id);
    b.property("tabs", &GuideBookData::get_tabs, &GuideBookData::set_tabs);
}
