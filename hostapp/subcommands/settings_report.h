// The drawing settings that a run could not save, told on standard error: a run that showed
// "无法保存绘图设置：" ends with status 1 even when every line matched.
#pragma once

#include <string>

class CScenarioPlayer;

// A path beside the host for people: UTF-8, the doubled separator before the file name shown
// once.
std::string ShownHostPath(std::string path);

// Prints "PROGRAM: the drawing settings could not be saved to PATH" for every such message
// the player answered (the path in UTF-8, a doubled separator shown once); true when it
// printed any.
bool ReportSettingsNotSaved(const char* program, const CScenarioPlayer& player);
