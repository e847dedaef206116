// The chart's body rows and the per-row lookups of the chart builder.
#include "chart/ChartRows.h"

#include <cassert>
#include <climits>
#include <cstdint>

namespace {
// ParallelsOf returns a reference, so its empty answer needs an object that outlives the call.
const std::vector<int> kNone;
}  // namespace

// Mixes the two hashes unevenly, so that (a, b) and (b, a) do not collide by construction.
size_t CChartRows::KeyHash::operator()(const Key& k) const {
    const size_t a = std::hash<std::string_view>()(k.first);
    const size_t b = std::hash<std::string_view>()(k.second);
    return a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
}

// Two passes: the first numbers the pairs and groups rows by parallel text, the second resolves
// each row against the finished maps. A row's parallels may come later in the plan, so one pass
// would miss them. m_names keeps addresses, not copies: the document's names must stay in place
// while Name is in use.
CChartRows::CChartRows(const CChartTracerDoc& doc) {
    const int rows = static_cast<int>(doc.m_aRows.size());
    m_bodyRow.resize(static_cast<size_t>(rows));
    m_continuation.resize(static_cast<size_t>(rows));
    m_parallels.assign(static_cast<size_t>(rows), -1);

    std::unordered_map<Key, Pair, KeyHash> pairs;
    std::unordered_map<Key, int, KeyHash> parallelIndex;  // (parallel text, team) -> list
    pairs.reserve(static_cast<size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        const std::string& name = doc.GetRowName(i);
        const std::string& team = doc.GetRowTeam(i);
        auto [it, added] = pairs.try_emplace(Key{name, team}, Pair{0, i});
        if (added && !name.empty()) {
            m_names.push_back(&name);
            // Taken after the push, so body rows count from 1 and 0 still means none.
            it->second.bodyRow = static_cast<int>(m_names.size());
        }
        const bool segment = static_cast<size_t>(i) < doc.m_aSegment.size() &&
                             doc.m_aSegment[static_cast<size_t>(i)] != 0;
        // Three flagged rows of one pair give false, true, true: the first has nothing to
        // continue.
        m_continuation[static_cast<size_t>(i)] = segment && !added;

        const std::string& parallel = doc.GetRowText(i, doc.m_nColParallel);
        auto [pit, padded] = parallelIndex.try_emplace(Key{parallel, team},
                                                       static_cast<int>(m_parallelLists.size()));
        if (padded) m_parallelLists.emplace_back();
        m_parallelLists[static_cast<size_t>(pit->second)].push_back(i);
    }
    // Body rows are known only once every pair has been seen.
    const int below = Count();
    for (int i = 0; i < rows; ++i) {
        const Key key{doc.GetRowName(i), doc.GetRowTeam(i)};
        const auto pair = pairs.find(key);
        assert(pair != pairs.end());  // every row's pair was seen above
        const int r = pair->second.bodyRow;
        assert(r >= 0 && r < below);
        // With two named pairs Count() is 3: they take rows 1 and 2, and unnamed rows take 3.
        m_bodyRow[static_cast<size_t>(i)] = r > 0 ? r : below;
        // The same key is looked up here as (parallel text, team), which joins a work to the rows
        // naming it.
        auto pit = parallelIndex.find(key);
        if (pit != parallelIndex.end()) m_parallels[static_cast<size_t>(i)] = pit->second;
    }
}

const std::vector<int>& CChartRows::ParallelsOf(int i) const {
    const int list = m_parallels[static_cast<size_t>(i)];
    return list < 0 ? kNone : m_parallelLists[static_cast<size_t>(list)];
}

int ParseDays(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Stopping one past INT_MAX lets "-2147483648" through exactly, while value stays far
        // inside 64 bits however many digits follow.
        if (value > static_cast<int64_t>(INT_MAX) + 1) break;  // clamped below either way
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}
