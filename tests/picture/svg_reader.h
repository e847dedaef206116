// A small XML reader for the pictures the tests write: elements with their attributes
// (entities undone), children and text, enough to find groups by class and data-*.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/types.h"

struct SvgNode {
    std::string name;
    std::map<std::string, std::string> attrs;
    std::vector<std::unique_ptr<SvgNode>> children;
    std::string text;  // the character data directly inside

    std::string Attr(const std::string& key) const {
        auto it = attrs.find(key);
        return it == attrs.end() ? std::string() : it->second;
    }
    bool Has(const std::string& key) const { return attrs.count(key) != 0; }
    // Every descendant (and this node) named `name`, in document order.
    void FindAll(const std::string& element, std::vector<const SvgNode*>& out) const;
};

// Parses a whole document; null with *pError set when it is not well-formed.
std::unique_ptr<SvgNode> ParseSvg(const std::string& xml, std::string* pError);

// The groups of the given class ("window", "cell", "pixels"), in document order.
std::vector<const SvgNode*> Groups(const SvgNode& root, const std::string& cls);
// "L,T,R,B" as a rectangle.
CRect ParseRect(const std::string& text);
// Writes the picture into the folder and converts it with rsvg-convert; "" when that
// worked, else what went wrong.
std::string RenderWithRsvg(const std::string& svg, const std::string& folder,
                           const std::string& name);
