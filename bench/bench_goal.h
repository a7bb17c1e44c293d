// How a benchmark states its headline figure against a goal.
#pragma once

namespace bench_goal {

// Printed beside each figure: only an optimised build's figures count.
inline const char* build_kind() {
#ifdef NDEBUG
    return "optimised build";
#else
    return "debug build, not representative";
#endif
}

inline const char* verdict(bool met) { return met ? "met" : "NOT met"; }

}  // namespace bench_goal
