// The table of hostile inputs: for every reader of outside input, named inputs with the
// outcome each must give (see ReaderOutcome for its form).
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "hostile/hostile_readers.h"

struct HostileCase {
    std::string name;
    Reader reader;
    std::string bytes;
    std::string outcome;
};

inline void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

// Every case: files cut after each of their fields, magics with one letter's case flipped,
// and the hand-made cases.
std::vector<HostileCase> HostileCases();
