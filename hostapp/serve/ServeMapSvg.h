// The map SVG as the page gets it: the same picture in fewer bytes. Every text of a chart
// carries the same long font-family list; the page's copy names each list once, in a
// <style> at the head of the picture, and gives each text a class instead. The browser
// reads a map of 20,000 objects in a third of the bytes.
#pragma once

#include <string>

// The SVG (from RenderSvg) with each font-family attribute turned into a class
// ("jxtp-fN", N counting the lists in order of appearance) and a <style> holding the lists
// after the root's start tag. A list that CSS could not hold as it is (braces, semicolons,
// a backslash, a '<', a comment) stays an attribute; an SVG without a root start tag, or
// with a class already on a text, comes back as it is.
std::string PageMapSvg(const std::string& svg);
