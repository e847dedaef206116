// How a plan JSON's texts and numbers become the document's texts, shared by both plan
// readers: a text in GBK, a number written as the plan editor's grid holds it.
#pragma once

#include <cstdint>
#include <string>

// The UTF-8 text in GBK into *pGbk. False when a text that is not empty cannot be written in
// GBK. Texts repeat from row to row (teams, lithologies, slopes, works run beside): each is
// converted once and kept, up to a few thousand.
bool PlanTextGbk(const std::string& utf8, std::string* pGbk);

// A number in a text field: "%" PRIu64 or "%" PRId64 for an integer, "%.15g" otherwise.
std::string PlanNumberText(uint64_t value);
std::string PlanNumberText(int64_t value);
std::string PlanNumberText(double value);
