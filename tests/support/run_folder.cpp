// Every test program runs in a temporary folder of its own: TMPDIR points there for the
// program and the programs it starts, so what they leave in the temporary folder (a failed
// scenario's pictures, a test's scratch folders) never meets another run's. The folder goes
// when every test passed; after a failure it stays, and its path is printed.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "support/portable.h"

namespace {

// The variable that names the temporary folder (std::filesystem::temp_directory_path).
#ifdef _WIN32
constexpr const char* kTempVariable = "TMP";
#else
constexpr const char* kTempVariable = "TMPDIR";
#endif

class CRunFolder : public testing::Environment {
public:
    void SetUp() override {
        std::error_code ec;
        std::string tmpl =
            (std::filesystem::temp_directory_path(ec) / "jxtp-run-XXXXXX").string();
        if (ec || !testport::MakeTempFolder(&tmpl)) return;  // tests then use the system's folder
        m_path = tmpl;
        if (const char* old = std::getenv(kTempVariable)) m_old = old, m_hadOld = true;
        testport::SetEnv(kTempVariable, m_path.c_str());
    }
    void TearDown() override {
        if (m_path.empty()) return;
        if (m_hadOld)
            testport::SetEnv(kTempVariable, m_old.c_str());
        else
            testport::UnsetEnv(kTempVariable);
        if (!testing::UnitTest::GetInstance()->Passed()) {
            std::printf("this run's temporary files (pictures of failures): %s\n", m_path.c_str());
            return;
        }
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }

private:
    std::string m_path, m_old;
    bool m_hadOld = false;
};

testing::Environment* const g_runFolder = testing::AddGlobalTestEnvironment(new CRunFolder);

}  // namespace
