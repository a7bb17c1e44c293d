/*
 * Works out a clip's length, the frame due at a given time and a list of data problems straight
 * from the frame dictionaries, with one shared reading of a duration that counts missing or
 * negative values as 0.
 */
#include "engine/runtime/video_clip.h"

#include <algorithm>

REGISTER_CLASS(VideoClip);

namespace {

double duration_of(const Variant& frame) { return std::max(0.0, frame.as_dict().get("duration", 0.0).to_float()); }

}  // namespace

double VideoClip::get_length() const {
    double total = 0.0;
    for (const Variant& f : frames) total += duration_of(f);
    return total;
}

// Each frame owns the time from its start up to, but not including, its end: with durations 2 and
// 3, t = 2 gives frame 1 and t = 5 gives -1. A frame of duration 0 is passed over once t is 0 or
// more.
int VideoClip::frame_at(double t) const {
    if (t < 0) return frames.empty() ? -1 : 0;
    double start = 0.0;
    for (size_t i = 0; i < frames.size(); ++i) {
        start += duration_of(frames[i]);
        if (t < start) return int(i);
    }
    return -1;
}

std::vector<String> VideoClip::validate() const {
    std::vector<String> problems;
    if (frames.empty()) problems.push_back("no frames");
    for (size_t i = 0; i < frames.size(); ++i) {
        const Dictionary f = frames[i].as_dict();
        const String at = "frame " + std::to_string(i + 1);
        if (!frames[i].is_dict()) {
            problems.push_back(at + " is not a dictionary");
            continue;
        }
        if (f.get("picture", "").to_string().empty()) problems.push_back(at + " has no picture");
        if (duration_of(frames[i]) <= 0) problems.push_back(at + " has no positive duration");
    }
    return problems;
}

void VideoClip::bind_members(ClassBinder& b) { b.property("frames", &VideoClip::frames); }
