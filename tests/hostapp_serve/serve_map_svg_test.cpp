// The page's copy of the map SVG: each font-family list named once in a <style>, the texts
// given its class, everything else byte for byte; what CSS could not hold left as it was.
#include <gtest/gtest.h>

#include "ServeMapSvg.h"

namespace {

// Feeds PageMapSvg a table of SVG texts and compares each result whole. Lists are numbered by
// first appearance and a repeat reuses its class, so 'A', 'B', 'A' gives jxtp-f0, jxtp-f1,
// jxtp-f0. The style sits directly after the root's opening tag, before any line break there. A
// list left in place uses up no number: after 'A}b' and &quot;C&quot; are passed over, 'D' still
// gets jxtp-f0. When no list is replaced, no style is added.
TEST(ServeMapSvg, FontListsBecomeClassesOfOneStyle) {
    const std::string head = "<?xml version=\"1.0\"?>\n<svg a=\"1\">";
    struct Case {
        const char* what;
        std::string svg, page;
    } cases[] = {
        {"two texts of one list, one of another",
         head + "\n<text x=\"1\" font-family=\"'A', serif\" fill=\"#000000\">p</text>\n"
                "<line x1=\"0\"/>\n<text font-family=\"'B'\">q</text>\n"
                "<text font-family=\"'A', serif\">r</text>\n</svg>\n",
         head + "<style>.jxtp-f0{font-family:'A', serif}.jxtp-f1{font-family:'B'}</style>\n"
                "<text x=\"1\" class=\"jxtp-f0\" fill=\"#000000\">p</text>\n"
                "<line x1=\"0\"/>\n<text class=\"jxtp-f1\">q</text>\n"
                "<text class=\"jxtp-f0\">r</text>\n</svg>\n"},
        {"a list CSS could not hold stays",
         head + "<text font-family=\"'A}b'\">p</text><text font-family=\"&quot;C&quot;\">q</text>"
                "<text font-family=\"'D'\">r</text></svg>",
         head +
             "<style>.jxtp-f0{font-family:'D'}</style><text font-family=\"'A}b'\">p</text>"
             "<text font-family=\"&quot;C&quot;\">q</text><text class=\"jxtp-f0\">r</text></svg>"},
        {"words in a text are not an attribute",
         head + "<text font-family=\"'A'\"> font-family=&quot;x&quot;</text></svg>",
         head + "<style>.jxtp-f0{font-family:'A'}</style><text class=\"jxtp-f0\"> "
                "font-family=&quot;x&quot;</text></svg>"},
        {"no texts", head + "<line x1=\"0\"/></svg>", head + "<line x1=\"0\"/></svg>"},
        {"a class already there", head + "<text class=\"k\" font-family=\"'A'\">p</text></svg>",
         head + "<text class=\"k\" font-family=\"'A'\">p</text></svg>"},
        {"no root", "<text font-family=\"'A'\">p</text>", "<text font-family=\"'A'\">p</text>"},
    };
    // Whole strings are compared, so a changed space or line break outside the font lists fails
    // too; the label tells which case did.
    for (const Case& c : cases) EXPECT_EQ(PageMapSvg(c.svg), c.page) << c.what;
}

}  // namespace
