// A clip for the video player: a list of frames, each a picture path, a caption (a translation
// key) and how long it shows in seconds. No codec: a "video" is its pictures in turn. Records of
// record_type "VideoClip".
#pragma once

#include <vector>

#include "engine/scene/resource.h"

class VideoClip : public Resource {
    OBJ_CLASS(VideoClip, Resource)

public:
    // {"picture": path, "caption": key, "duration": seconds}, in playing order.
    Array frames;

    // The sum of the frames' display times (a frame without a positive duration counts 0).
    double get_length() const;
    // The frame showing at time t (0 from the start); -1 for a clip without frames or t past
    // the end.
    int frame_at(double t) const;
    // What is wrong with the clip, in words.
    std::vector<String> validate() const;

    static void bind_members(ClassBinder& b);
};
