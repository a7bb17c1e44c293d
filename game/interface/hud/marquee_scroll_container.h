// The news ticker: one line of texts scrolling from right to left, each text translated and
// joined by ";   ". Incidents and the scratch-card booths add and remove their lines.
#pragma once

#include <vector>

#include "engine/scene/coroutine.h"
#include "engine/ui/scroll_container.h"

class MarqueeScrollContainer : public ScrollContainer {
    OBJ_CLASS(MarqueeScrollContainer, ScrollContainer)

public:
    static constexpr const char* SEPARATOR = ";   ";

    double scroll_speed = 400.0;  // pixels per second

    MarqueeScrollContainer();

    void add_content_to_list(const String& text);
    // Removes the first entry equal to the text.
    void remove_content_to_list(const String& text);
    // The label's text: one text on its own.
    void set_marquee_content(const String& text);
    const Array& content_list() const { return list_; }
    // The texts of the list, translated and joined.
    String joined_content() const;
    double scroll_limit() const { return limit_; }

    void _ready() override;
    void _process(double delta) override;
    static void bind_members(ClassBinder& b);

private:
    void show_list();
    Task measure();

    Array list_;
    double offset_ = 0.0;
    double limit_ = 0.0;
};
