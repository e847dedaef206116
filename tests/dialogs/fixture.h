// Fixture of the dialog tests: the module's resources in effect, a scripted user, a home
// folder of the test's own beside which the settings file lives, and a plan document with
// three teams.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "plan/ChartTracerDoc.h"
#include "resources/ModuleResources.h"
#include "support/testsupport.h"
#include "text/gbk.h"
#include "toolkit/toolkit.h"
#include "toolkit/users/scripted_user.h"

class DialogTest : public ::testing::Test {
protected:
    DialogTest();
    ~DialogTest() override;

    // Where the drawing settings dialog keeps its file.
    std::string SettingsPath() const { return home.path() + kPathSeparator + "TracerSet.cfg"; }
    std::string ReadFile(const std::string& path) const;
    void WriteFile(const std::string& path, const std::string& bytes) const;
    // What went wrong with the script, for messages.
    std::string Failure() const { return GbkToUtf8Lossy(user.Failure() + user.Pending()); }
    // Text and check state of a dialog's controls.
    static std::string Text(CDialogDriver& d, UINT id);
    static int Checked(CDialogDriver& d, UINT id);

    TempDir home;
    CChartTracerDoc doc;
    CScriptedUser user;

private:
    CResourceGuard m_guard{&ModuleResources()};
    CUserScope m_scope{&user};
};

// The settings file's bytes for these values, built independently of the dialog.
struct SettingsBytes {
    double charHeight = 5, rowSpacing = 6;
    int period = 2;
    double dayLength = 1;
    int year = 2006, endMonth = 12, startMonth = 1, startDay = 1;
    double nameHeight = 5;
    int remarkColumn = 1, remarkRow = 1;
    std::string magic = "ChartTracer - Set - 1.0";
    std::string Bytes() const;
};
