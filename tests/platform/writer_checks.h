// Checks shared by the tests of the GIS stand-in's writers: texts of megabytes compared
// with a short message.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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
