// Hostile inputs for every reader of outside input, in one table: each case names the
// outcome, what the reader refuses with or what it reads.
#include <gtest/gtest.h>

#include "hostile/hostile_cases.h"

namespace {

class HostileInput : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileInput, GivesItsOutcome) {
    const HostileCase& c = GetParam();
    EXPECT_EQ(ReaderOutcome(c.reader, c.bytes), c.outcome);
}

INSTANTIATE_TEST_SUITE_P(Readers, HostileInput, testing::ValuesIn(HostileCases()),
                         [](const testing::TestParamInfo<HostileCase>& info) {
                             return info.param.name;
                         });

}  // namespace
