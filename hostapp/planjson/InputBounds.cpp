// Bounds on the outside text that jxtp-host parses.
#include "planjson/InputBounds.h"

#include <cstdio>

#include "archive/file.h"

// Guards the reading and writing of files named by the user, and the nesting of JSON text. Both
// readers go through CFile::ReadAll with a size limit and differ in how they report:
// ReadBoundedFile returns a message, ReadInputFile prints one with the program's name.
// JsonDepthWithin is meant to run before a recursive parser, and OutputIsInput before the output
// is written.
bool ReadBoundedFile(const std::string& path, std::string* pBytes, std::string* pError,
                     uint64_t maxBytes, const char* maxText) {
    std::string openError;
    switch (CFile::ReadAll(path, maxBytes, pBytes, &openError)) {
        case CFile::ReadAllStatus::ok:
            return true;
        case CFile::ReadAllStatus::tooLarge:
            *pError = std::string("the file is larger than ") + maxText;
            return false;
        case CFile::ReadAllStatus::cannotOpen:
            // What is there but is no file to read is named; anything else keeps its text.
            *pError = openError.rfind(CFile::kNotRegularText, 0) == 0 ? openError
                                                                      : "cannot read the file";
            return false;
        // Leaves the switch for the message below; the other cases return by themselves.
        case CFile::ReadAllStatus::readError:
            break;
    }
    *pError = "cannot read the file";
    return false;
}

// One pass with a counter and no recursion, so deep text costs no stack here. With maxDepth 2,
// "[[1]]" passes and "[[[" fails at its third bracket.
bool JsonDepthWithin(const std::string& text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Without this skip, the quote in \" would seem to end the string and brackets after
            // it would be counted.
            if (c == '\\')
                ++i;  // the escaped character cannot end the string
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The count stops at 0, so stray closing brackets in invalid text cannot offset the
            // depth of what follows.
            --depth;
        }
    }
    return true;
}

bool OutputIsInput(const char* program, const std::vector<std::string>& inputs,
                   const std::string& out) {
    // These name no file, so they are not compared with the inputs.
    if (out.empty() || out == "-") return false;
    for (const std::string& in : inputs) {
        if (!CFile::SameFile(in, out)) continue;
        std::fprintf(stderr, "%s: %s is the input file %s, not written over\n", program,
                     out.c_str(), in.c_str());
        return true;
    }
    return false;
}

// Prints the fault itself, so a caller only has to stop on false. The limit is fixed at
// kMaxInputBytes.
bool ReadInputFile(const char* program, const std::string& path, std::string* pBytes) {
    std::string openError;
    switch (CFile::ReadAll(path, kMaxInputBytes, pBytes, &openError)) {
        case CFile::ReadAllStatus::ok:
            return true;
        case CFile::ReadAllStatus::cannotOpen:
            // The not-a-regular-file text already explains itself and is printed as it stands;
            // another reason is put in brackets after the general message.
            if (openError.rfind(CFile::kNotRegularText, 0) == 0)
                std::fprintf(stderr, "%s: %s: %s\n", program, path.c_str(), openError.c_str());
            else
                std::fprintf(stderr, "%s: %s: cannot read the file (%s)\n", program, path.c_str(),
                             openError.c_str());
            return false;
        case CFile::ReadAllStatus::tooLarge:
            std::fprintf(stderr, "%s: %s: the file is larger than %s\n", program, path.c_str(),
                         kMaxInputText);
            return false;
        case CFile::ReadAllStatus::readError:
            break;
    }
    std::fprintf(stderr, "%s: %s: cannot read the file\n", program, path.c_str());
    return false;
}
