// How a plan JSON's texts and numbers become the document's texts.
#include "planjson/PlanJsonValues.h"

#include <cinttypes>
#include <cstdio>
#include <unordered_map>

#include "text/gbk.h"

bool PlanTextGbk(const std::string& utf8, std::string* pGbk) {
    // Only texts that convert are kept; the cache is forgotten once it holds many.
    thread_local std::unordered_map<std::string, std::string> converted;
    if (auto it = converted.find(utf8); it != converted.end()) {
        *pGbk = it->second;
        return true;
    }
    std::string gbk;
    if (!Utf8ToGbk(utf8, &gbk) && !utf8.empty()) return false;
    if (converted.size() >= 4096) converted.clear();
    *pGbk = converted.emplace(utf8, std::move(gbk)).first->second;
    return true;
}

std::string PlanNumberText(uint64_t value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%" PRIu64, value);
    return buf;
}

std::string PlanNumberText(int64_t value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%" PRId64, value);
    return buf;
}

std::string PlanNumberText(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    return buf;
}
