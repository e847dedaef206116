// Checks shared by the tests of the GIS stand-in's writers: texts of megabytes compared
// with a short message, and a sink that refuses one piece.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "gis/quokka.h"

// Equal texts; else where they first part, with a few bytes of each from there (gtest's own
// message would diff the whole texts).
inline testing::AssertionResult SameText(const std::string& actual, const std::string& expected) {
    if (actual == expected) return testing::AssertionSuccess();
    const size_t at = static_cast<size_t>(
        std::mismatch(actual.begin(), actual.begin() + std::min(actual.size(), expected.size()),
                      expected.begin())
            .first -
        actual.begin());
    return testing::AssertionFailure()
           << "the texts (" << actual.size() << " and " << expected.size()
           << " bytes) part at byte " << at << ": \"" << actual.substr(at, 40) << "\" against \""
           << expected.substr(at, 40) << "\"";
}

// A sink that takes pieces until the `refused`-th (1 for the first), which it refuses; it
// counts the calls and keeps what it took.
struct CRefusingSink {
    explicit CRefusingSink(int refusedCall) : refused(refusedCall) {}
    QoTextSink Sink() {
        return [this](std::string_view piece) {
            if (++calls == refused) return false;
            taken.append(piece);
            return true;
        };
    }
    int refused;
    int calls = 0;
    std::string taken;
};
