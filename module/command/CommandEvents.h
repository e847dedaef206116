// The events of the command's MouseStatus entry, by name: the module, the scenario player
// and the page's server all speak them, so that no seam carries a bare number.
#pragma once

#include <cstdint>

namespace cmdevent {
constexpr int32_t kClick = 0, kMove = 6, kKey = 7, kRepaint = 9, kEnd = 11, kStart = 18,
                  kCommandText = 21;
constexpr intptr_t kKeyEscape = 27;
}  // namespace cmdevent
