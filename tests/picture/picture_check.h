// What every picture test does with a picture: it must parse, and rsvg-convert must render
// it without a complaint; the parsed document is what the test looks at.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "picture/svg_reader.h"
#include "support/testsupport.h"

class PictureCheck {
public:
    // Parses the picture and renders it into the check's folder as NAME.png.
    std::unique_ptr<SvgNode> Take(const std::string& svg, const std::string& name) {
        std::string error;
        auto root = ParseSvg(svg, &error);
        EXPECT_TRUE(root) << name << ": " << error;
        EXPECT_EQ(RenderWithRsvg(svg, m_dir.path(), name), "") << name;
        return root ? std::move(root) : std::make_unique<SvgNode>();
    }

private:
    TempDir m_dir;
};

// The window group of a control by its id (null when there is none).
inline const SvgNode* ControlGroup(const SvgNode& root, int id) {
    for (const SvgNode* g : Groups(root, "window"))
        if (g->Attr("data-ctrl-id") == std::to_string(id)) return g;
    return nullptr;
}

// The fill colours of the texts inside a group.
inline std::vector<std::string> TextFills(const SvgNode& g) {
    std::vector<const SvgNode*> texts;
    g.FindAll("text", texts);
    std::vector<std::string> fills;
    for (const SvgNode* t : texts) fills.push_back(t->Attr("fill"));
    return fills;
}
