// The map's PNG: its SVG drawn by rsvg-convert, scaled down to fit a bound that keeps the
// picture below rsvg-convert's own limit (32,767 pixels a side) and its memory sane.
#pragma once

#include <string>

// The longest side and the most pixels of a PNG the page downloads: 16,384 and 2^26 pixels
// (256 MiB of RGBA while it is drawn).
constexpr int kPngMaxSide = 16384;
constexpr double kPngMaxPixels = 67108864.0;

// The size of an SVG's picture in CSS pixels (96 per inch, as rsvg-convert draws it), from
// its root's width and height (px, mm, cm, in, pt, pc or none); false when there is none.
bool ServeSvgSize(const std::string& svg, double* pWidth, double* pHeight);

// The PNG's size for a picture of width x height pixels: the same when it fits the bounds,
// else scaled down keeping the aspect (each side at least 1).
void ServePngFit(double width, double height, int* pWidth, int* pHeight);

enum class EServePng { ok, noConverter, failed };

// The SVG drawn as PNG into *pPng, fitted to the bounds; rsvgConvert is the program, looked
// up on PATH when it has no slash.
EServePng ServePng(const std::string& svg, std::string* pPng,
                   const std::string& rsvgConvert = "rsvg-convert");
