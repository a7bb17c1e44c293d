// The basic names of the engine's values: text, bytes and object ids.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using String = std::string;
using Bytes = std::vector<uint8_t>;
using ObjectID = uint64_t;
