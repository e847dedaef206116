// The chart's body rows and the lookups the builder makes per plan row, indexed once per
// chart so that a pass over the plan costs linear time.
//
// Body rows: one per distinct (work name, team) pair, in the order the pairs first appear;
// rows with an empty work name get none. Every plan row with a work name lies in the body
// row of its own pair, so a work done by several teams, and segments of one work by one
// team mixed with another team's segments, each stay on their own row. A plan row with an
// empty work name lies just below the last body row.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "plan/ChartTracerDoc.h"

class CChartRows {
public:
    explicit CChartRows(const CChartTracerDoc& doc);

    // Number of table rows: the header plus one per body row.
    int Count() const { return static_cast<int>(m_names.size()) + 1; }
    // Work name of body row r (1 .. Count() - 1).
    const std::string& Name(int r) const { return *m_names[static_cast<size_t>(r) - 1]; }
    // Body row of plan row i; Count() for a row with an empty work name.
    int BodyRow(int i) const { return m_bodyRow[static_cast<size_t>(i)]; }
    // Plan row i has its segment flag set and an earlier row has its work name and team.
    bool IsContinuation(int i) const { return m_continuation[static_cast<size_t>(i)] != 0; }
    // Plan rows, in plan order, whose parallel-work text is row i's work name and whose team
    // is row i's team. Row i itself may be among them; the caller passes over it.
    const std::vector<int>& ParallelsOf(int i) const;

private:
    struct Key {
        std::string_view first;
        std::string_view second;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Pair {
        int bodyRow;   // 0 while the pair has no body row (empty work name)
        int firstRow;  // first plan row of the pair
    };

    std::vector<const std::string*> m_names;  // work name per body row
    std::vector<int> m_bodyRow;               // per plan row
    std::vector<char> m_continuation;         // per plan row
    std::vector<std::vector<int>> m_parallelLists;
    std::vector<int> m_parallels;  // per plan row: index into m_parallelLists, or -1
};

// Days of a duration text as the C library's atoi reads its leading integer (leading white
// space, an optional sign, digits; 0 when there are none), clamped to the range of int
// instead of overflowing.
int ParseDays(const std::string& text);
