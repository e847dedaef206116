// The page's copy of the map SVG: font-family lists named once, in a <style>.
#include "ServeMapSvg.h"

#include <string_view>
#include <vector>

namespace {

// The leading space and the opening quote belong to the match, so a list starts right behind it
// and runs to the next double quote.
constexpr std::string_view kAttr = " font-family=\"";

// A list CSS reads back as the same list inside a rule.
bool CssSafe(std::string_view v) {
    // A brace or semicolon would end the declaration early. An escaped quote such as &quot; holds
    // a semicolon, so a list with one stays an attribute.
    return v.find_first_of("{};\\<") == std::string_view::npos &&
           v.find("/*") == std::string_view::npos;
}

}  // namespace

std::string PageMapSvg(const std::string& svg) {
    const size_t root = svg.find("<svg");
    const size_t rootEnd = root == std::string::npos ? root : svg.find('>', root);
    // A second class attribute on one element would make the XML malformed.
    if (rootEnd == std::string::npos || svg.find(" class=\"") != std::string::npos) return svg;
    // The views point into svg, which must stay unchanged until the style is written.
    std::vector<std::string_view> lists;
    std::string body;
    body.reserve(svg.size() / 2);
    const std::string_view all(svg);
    // The first byte of the input not yet copied to body; each turn moves it past a closing quote.
    size_t from = rootEnd + 1;
    for (size_t at = all.find(kAttr, from); at != std::string_view::npos;
         at = all.find(kAttr, from)) {
        const size_t start = at + kAttr.size();
        const size_t end = all.find('"', start);
        if (end == std::string_view::npos) break;
        const std::string_view list = all.substr(start, end - start);
        if (!CssSafe(list)) {
            body.append(all.substr(from, end + 1 - from));
            from = end + 1;
            continue;
        }
        // Lists A, B, A get the classes 0, 1, 0.
        size_t n = 0;
        while (n < lists.size() && lists[n] != list) ++n;
        if (n == lists.size()) lists.push_back(list);
        body.append(all.substr(from, at - from));
        body.append(" class=\"jxtp-f").append(std::to_string(n)).append("\"");
        from = end + 1;
    }
    if (lists.empty()) return svg;
    body.append(all.substr(from));
    std::string out(all.substr(0, rootEnd + 1));
    out.append("<style>");
    for (size_t n = 0; n < lists.size(); ++n)
        out.append(".jxtp-f")
            .append(std::to_string(n))
            .append("{font-family:")
            .append(lists[n])
            .append("}");
    out.append("</style>");
    out.append(body);
    return out;
}
