# Turns the page into a C++ source holding its bytes (not a string literal: the sources are
# compiled with a GBK execution character set, and the page is UTF-8).
file(READ ${IN} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE ${OUT} "// Generated from index.html.\n#include \"ServePage.h\"\n\n"
     "namespace {\nconst unsigned char kPage[] = {${bytes}};\n}  // namespace\n\n"
     "const std::string& ServePageHtml() {\n"
     "    static const std::string page(reinterpret_cast<const char*>(kPage), sizeof kPage);\n"
     "    return page;\n}\n")
