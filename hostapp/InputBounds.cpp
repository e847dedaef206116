// Bounds on the outside text that jxtp-host parses.
#include "InputBounds.h"

#include <filesystem>
#include <fstream>

bool ReadBoundedFile(const std::string& path, std::string* pBytes, std::string* pError,
                     uint64_t maxBytes, const char* maxText) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        *pError = "cannot read the file";
        return false;
    }
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        *pError = "cannot read the file";
        return false;
    }
    if (size > maxBytes) {
        *pError = std::string("the file is larger than ") + maxText;
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *pError = "cannot read the file";
        return false;
    }
    // The size found, in one read; then whatever the file may have grown by since.
    pBytes->resize(static_cast<size_t>(size));
    in.read(pBytes->data(), static_cast<std::streamsize>(size));
    pBytes->resize(static_cast<size_t>(in.gcount()));
    char more[4096];
    while (in && pBytes->size() <= maxBytes) {
        in.read(more, sizeof more);
        pBytes->append(more, static_cast<size_t>(in.gcount()));
    }
    // A file that grew while it was read is held to the same bound.
    if (in.bad() || pBytes->size() > maxBytes) {
        pBytes->clear();
        *pError =
            in.bad() ? "cannot read the file" : std::string("the file is larger than ") + maxText;
        return false;
    }
    return true;
}

bool JsonDepthWithin(const std::string& text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;  // the escaped character cannot end the string
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}
