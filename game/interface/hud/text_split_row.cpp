/*
 * Spreads a text over the label children found in _ready, one decoded character each.
 */
#include "game/interface/hud/text_split_row.h"

#include "engine/ui/label.h"
#include "engine/ui/utf8_text.h"

void TextSplitRow::_ready() {
    labels_.clear();
    for (Node* c : get_children())
        if (auto* l = dynamic_cast<Label*>(c)) labels_.emplace_back(l);
}

void TextSplitRow::set_ui(const String& text) {
    const std::u32string chars = utf8::decode(text);
    // Runs over the labels, so surplus characters are dropped: "1234" on three labels shows 1, 2
    // and 3.
    for (size_t i = 0; i < labels_.size(); ++i)
        if (Label* l = labels_[i].get()) l->set_text(i < chars.size() ? utf8::encode(chars[i]) : String());
}

void TextSplitRow::bind_members(ClassBinder& b) { b.method("set_ui", &TextSplitRow::set_ui); }

REGISTER_CLASS(TextSplitRow);
