// The batch runner batch_create_all: finds contenttool's generators by their names (beginning
// with "create_", ending with "_tres", the runner itself left out), runs each in turn in name
// order and prints the totals with the time taken.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/variant.h"

class BatchRunner {
public:
    static constexpr const char* SCRIPT_PREFIX = "create_";
    static constexpr const char* SCRIPT_SUFFIX = "_tres";
    static constexpr const char* EXCLUDE_SCRIPT = "batch_create_all";

    // A generator as contenttool holds it. run is empty for one that cannot be run; it answers
    // false when the generator stopped on an error of its own or a row failed.
    struct Generator {
        String name;
        std::function<bool()> run;
    };
    // Every generator contenttool holds, those the runner does not run included.
    static const std::vector<Generator>& registered();

    // The generators the name rule takes, sorted by code point.
    static std::vector<const Generator*> discover(const std::vector<Generator>& generators);
    // Runs the discovered generators; true when there were some and none failed. A generator
    // that cannot be run, or whose run failed, counts as a failure.
    static bool run(const std::vector<Generator>& generators);
};
