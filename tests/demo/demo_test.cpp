// The demo session (samples/demo/demo.txt) played by jxtp-host run against the module, as
// scripts/main.sh plays it: the placed chart must be the chart that jxtp-host chart draws
// from the same plan written as JSON (samples/demo/demo-plan.json), object for object.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/testsupport.h"

namespace {

int Shell(const std::string& cmd) {
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(Demo, ThePlacedChartIsTheChartOfThePlanInJson) {
    TempDir home;
    const std::string host = JXTP_HOST_PATH;
    const std::string samples = JXTP_SAMPLES;
    const std::string h = home.path();
    ASSERT_EQ(Shell(host + " make-roadways " + samples + "/roadways-sample.csv " + h +
                    "/roads.lui >/dev/null"),
              0);
    ASSERT_EQ(Shell(host + " --module " + JXTP_MODULE_PATH + " --home " + h + " run " + samples +
                    "/demo/demo.txt 2>" + h + "/err.txt"),
              0)
        << Read(h + "/err.txt");
    ASSERT_EQ(Shell(host + " chart " + samples + "/demo/demo-plan.json --json " + h +
                    "/plan-chart.json >/dev/null"),
              0);

    nlohmann::json placed = nlohmann::json::parse(Read(h + "/demo-map.json"));
    nlohmann::json drawn = nlohmann::json::parse(Read(h + "/plan-chart.json"));
    ASSERT_FALSE(placed.at("objects").empty());
    // Committed to the map by the click; the chart subcommand leaves its objects as drawn.
    for (nlohmann::json& o : placed.at("objects")) {
        EXPECT_TRUE(o.at("committed").get<bool>()) << o;
        o.erase("committed");
    }
    for (nlohmann::json& o : drawn.at("objects")) o.erase("committed");
    EXPECT_EQ(placed.at("layers"), drawn.at("layers"));
    ASSERT_EQ(placed.at("objects").size(), drawn.at("objects").size());
    for (size_t i = 0; i < placed.at("objects").size(); ++i)
        ASSERT_EQ(placed["objects"][i], drawn["objects"][i]) << "object " << i;
    EXPECT_TRUE(placed.at("map").at("modified").get<bool>());
    EXPECT_EQ(placed.at("map").at("command_status").at("status"), 0);
    EXPECT_NE(Read(h + "/demo-chart.svg").find("<svg"), std::string::npos);
}

}  // namespace
