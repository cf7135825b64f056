#pragma once

#include <cstdio>
#include <exception>

namespace orvo {

// Runs a program's body; an error that escapes it is reported on standard error and ends the
// program with status 1 instead of an abort.
template <typename Body>
int runGuarded(const char* program, Body&& body) {
    try {
        return body();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", program, e.what());
    } catch (...) {
        std::fprintf(stderr, "%s: unexpected error\n", program);
    }
    return 1;
}

}  // namespace orvo
