// The skeleton converter: a skeleton JSON text of the older animation format brought to the newer
// one. Rotation keyframes get their angle as "value" and their curve as the four numbers of a
// Bezier between this keyframe and the next; the skeleton's format version becomes the new one.
//   contenttool skel-convert FILE   prints the converted document; writes nothing
#pragma once

#include "engine/core/variant.h"

namespace skel_convert {

// The format version the converted document names under "skeleton" / "version".
inline constexpr const char* NEW_VERSION = "4.2.22";

// Converts doc in place (file names the input in the warnings): walks every object from the root,
// converts each list under a "rotate" key and sets the skeleton's version. Each value dropped or
// read otherwise than written (a curve that is not a number, a keyframe without curve that loses
// its "c2".."c4", a field the keyframe format does not have) gives a warning naming the file,
// the keyframe and the field.
void convert(Variant& doc, const String& file);

// One run of the subcommand on its arguments; the process exit code.
int run(const std::vector<String>& args);

}  // namespace skel_convert
