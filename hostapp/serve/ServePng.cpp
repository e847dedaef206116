// The map's PNG through rsvg-convert, fitted to the bounds.
#include "ServePng.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

extern char** environ;

namespace {

// The value of attribute `name` in the tag's text, or false.
bool Attribute(const std::string& tag, const std::string& name, std::string* pValue) {
    for (size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
        const char before = at ? tag[at - 1] : ' ';
        if (before != ' ' && before != '\n' && before != '\t' && before != '\r') continue;
        size_t i = at + name.size();
        while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\n')) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\n')) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        const size_t end = tag.find(tag[i], i + 1);
        if (end == std::string::npos) return false;
        *pValue = tag.substr(i + 1, end - i - 1);
        return true;
    }
    return false;
}

// A length in CSS pixels: a number and a unit of those rsvg-convert knows.
bool Pixels(const std::string& text, double* pPixels) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || !std::isfinite(v) || v <= 0.0) return false;
    const std::string unit(end);
    static const struct {
        const char* unit;
        double pixels;
    } kUnits[] = {{"", 1.0},           {"px", 1.0},         {"in", 96.0}, {"mm", 96.0 / 25.4},
                  {"cm", 96.0 / 2.54}, {"pt", 96.0 / 72.0}, {"pc", 16.0}};
    for (const auto& u : kUnits) {
        if (unit == u.unit) {
            *pPixels = v * u.pixels;
            return true;
        }
    }
    return false;
}

}  // namespace

bool ServeSvgSize(const std::string& svg, double* pWidth, double* pHeight) {
    size_t start = svg.find("<svg");
    while (start != std::string::npos && start + 4 < svg.size() && svg[start + 4] != ' ' &&
           svg[start + 4] != '\n' && svg[start + 4] != '\t' && svg[start + 4] != '\r')
        start = svg.find("<svg", start + 4);
    if (start == std::string::npos) return false;
    const size_t end = svg.find('>', start);
    if (end == std::string::npos) return false;
    const std::string tag = svg.substr(start + 4, end - start - 4);
    std::string w, h;
    return Attribute(tag, "width", &w) && Attribute(tag, "height", &h) && Pixels(w, pWidth) &&
           Pixels(h, pHeight);
}

void ServePngFit(double width, double height, int* pWidth, int* pHeight) {
    double scale = 1.0;
    const double longer = std::max(width, height);
    if (longer > kPngMaxSide) scale = kPngMaxSide / longer;
    if (width * height * scale * scale > kPngMaxPixels)
        scale = std::sqrt(kPngMaxPixels / (width * height));
    // Rounded down, so that neither bound is passed by a rounding.
    *pWidth = std::max(1, static_cast<int>(std::floor(width * scale)));
    *pHeight = std::max(1, static_cast<int>(std::floor(height * scale)));
}

EServePng ServePng(const std::string& svg, std::string* pPng, const std::string& rsvgConvert) {
    char dir[] = "/tmp/jxtp-serve-XXXXXX";
    if (!mkdtemp(dir)) return EServePng::failed;
    const std::string in = std::string(dir) + "/map.svg", out = std::string(dir) + "/map.png";
    {
        std::ofstream f(in, std::ios::binary);
        f << svg;
    }
    std::vector<std::string> args = {rsvgConvert};
    double w = 0.0, h = 0.0;
    if (ServeSvgSize(svg, &w, &h)) {
        int pw = 0, ph = 0;
        ServePngFit(w, h, &pw, &ph);
        // Only ever scaled down: a picture that fits is drawn at its own size. Both sides are
        // given as fitted (the aspect kept to the pixel), so that rsvg-convert's own fitting
        // rounds neither side again.
        if (pw < std::ceil(w) || ph < std::ceil(h))
            args.insert(args.end(),
                        {"--width", std::to_string(pw), "--height", std::to_string(ph)});
    }
    args.insert(args.end(), {"-o", out, in});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    EServePng result = EServePng::failed;
    pid_t pid = 0;
    const int spawned =
        posix_spawnp(&pid, rsvgConvert.c_str(), nullptr, nullptr, argv.data(), environ);
    if (spawned != 0) {
        result = EServePng::noConverter;
    } else {
        int status = 0;
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
            // posix_spawnp may report a program it cannot run as the child's exit 127.
            if (WEXITSTATUS(status) == 127) {
                result = EServePng::noConverter;
            } else if (WEXITSTATUS(status) == 0) {
                std::ifstream f(out, std::ios::binary);
                pPng->assign(std::istreambuf_iterator<char>(f), {});
                if (!pPng->empty()) result = EServePng::ok;
            }
        }
    }
    unlink(in.c_str());
    unlink(out.c_str());
    rmdir(dir);
    return result;
}
