// Files between the person's machine and the home folder: uploads (a roadway CSV becomes a
// roadway file on the way in, with make-roadways' own reader) and downloads of files and of
// the map as dump, SVG, PNG and DXF.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "MakeRoadways.h"
#include "ServePaths.h"
#include "ServeSession.h"
#include "archive/file.h"
#include "common/SafeFile.h"
#include "plan/ListContentFile.h"

extern char** environ;

namespace {

// The largest file of home that the page downloads: more than any data file holds.
constexpr uint64_t kDownloadLimit = 256ull << 20;

bool EndsWithCsv(const std::string& name) {
    if (name.size() < 4) return false;
    std::string ext = name.substr(name.size() - 4);
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ext == ".csv";
}

CServeReply Refused(int status, const std::string& why) { return {status, "text/plain", why, ""}; }

// The SVG turned into PNG by rsvg-convert; empty when that fails.
std::string Png(const std::string& svg) {
    char dir[] = "/tmp/jxtp-serve-XXXXXX";
    if (!mkdtemp(dir)) return "";
    const std::string in = std::string(dir) + "/map.svg", out = std::string(dir) + "/map.png";
    std::string png;
    {
        std::ofstream f(in, std::ios::binary);
        f << svg;
    }
    const char* argv[] = {"rsvg-convert", "-o", out.c_str(), in.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "rsvg-convert", nullptr, nullptr, const_cast<char**>(argv), environ) ==
        0) {
        int status = 0;
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            std::ifstream f(out, std::ios::binary);
            png.assign(std::istreambuf_iterator<char>(f), {});
        }
    }
    unlink(in.c_str());
    unlink(out.c_str());
    rmdir(dir);
    return png;
}

}  // namespace

void CServeSession::Upload(const CServeInput& in) {
    CServeReply reply;
    std::string name = in.text;
    const bool csv = EndsWithCsv(name);
    if (csv) name = name.substr(0, name.size() - 4) + ".lui";
    std::string path, why;
    if (!ServeFile(m_home, in.what, name, &path, &why)) {
        reply = Refused(403, why);
    } else if (csv) {
        CListContent content;
        if (!RoadwaysFromCsv(in.body, &content, &why))
            reply = Refused(422, why);
        else if (!WriteListContentFile(path, content))
            reply = Refused(500, "cannot write " + name);
        else
            reply = {200, "application/json", "{\"name\":\"" + name + "\"}", ""};
    } else {
        const std::string& bytes = in.body;
        if (!WriteFileSafely(path, [&](CFile& f) {
                return bytes.empty() || f.Write(bytes.data(), bytes.size()) ? TRUE : FALSE;
            }))
            reply = Refused(500, "cannot write " + name);
        else
            reply = {200, "application/json", "{\"name\":\"" + name + "\"}", ""};
    }
    m_note = reply.status == 200 ? "uploaded " + name : reply.body;
    if (in.reply) in.reply->set_value(reply);
}

void CServeSession::Download(const CServeInput& in) {
    CServeReply reply;
    if (in.what == "dump") {
        reply = {200, "application/json", m_map.DumpJson(), "map.json"};
    } else if (in.what == "svg") {
        reply = {200, "image/svg+xml", m_map.RenderSvg(), "map.svg"};
    } else if (in.what == "dxf") {
        reply = {200, "application/dxf", m_map.RenderDxf(), "map.dxf"};
    } else if (in.what == "png") {
        std::string png = Png(m_map.RenderSvg());
        reply = png.empty() ? Refused(500, "rsvg-convert could not draw the map")
                            : CServeReply{200, "image/png", std::move(png), "map.png"};
    } else if (in.what == "file") {
        // in.text: the folder and the name, "sub/name" or "name".
        const size_t slash = in.text.find_last_of('/');
        const std::string folder = slash == std::string::npos ? "" : in.text.substr(0, slash);
        const std::string name = slash == std::string::npos ? in.text : in.text.substr(slash + 1);
        std::string path, why;
        if (!in.text.empty() && in.text[0] == '/') {
            reply = Refused(403, "an absolute path is not allowed");
        } else if (!ServeFile(m_home, folder, name, &path, &why)) {
            reply = Refused(403, why);
        } else {
            // Opened as every file is read: without blocking, a regular file only, and no more
            // than a download may hold.
            std::string bytes;
            switch (CFile::ReadAll(path, kDownloadLimit, &bytes)) {
                case CFile::ReadAllStatus::ok:
                    reply = {200, "application/octet-stream", std::move(bytes), name};
                    break;
                case CFile::ReadAllStatus::tooLarge:
                    reply = Refused(413, "the file is larger than a download may be");
                    break;
                default:
                    reply = Refused(404, "no such file");
                    break;
            }
        }
    } else {
        reply = Refused(400, "unknown download " + in.what);
    }
    if (in.reply) in.reply->set_value(std::move(reply));
}
