// The skin lister: the skin names and animation names of a skeleton, printed as lists and, on
// request, written to text files one name a line.
//   contenttool skel-names FILE [--skins-out F] [--animations-out F]
//       a skeleton JSON file: the "name" of each object of its "skins" list, the keys of its
//       "animations" object
//   contenttool skel-names --record PATH [--skins-out F] [--animations-out F]
//       the figure's skeleton: the skins of a skin-definition file (its keys, in order) and the
//       figure's built-in animations
#pragma once

#include <vector>

#include "engine/core/variant.h"

namespace skel_names {

// The names found, in file order; file names the input in the warnings. An entry that is not
// an object with a text "name" is skipped with a warning naming it.
std::vector<String> skin_names(const Variant& doc, const String& file);
std::vector<String> animation_names(const Variant& doc, const String& file);
// The skins a skin-definition file defines (its keys whose value is an object of slots).
std::vector<String> definition_skin_names(const Variant& doc, const String& file);
// The figure rig's animation names.
std::vector<String> figure_animation_names();

// One run of the subcommand on its arguments; the process exit code.
int run(const std::vector<String>& args);

}  // namespace skel_names
