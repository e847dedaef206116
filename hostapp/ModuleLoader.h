// Loads the command module as the host does: dlopen (LoadLibraryW on Windows), then the
// thirteen exports by name.
#pragma once

#include <cstdint>
#include <string>

#include "toolkit/types.h"

class CWnd;

struct CommandModule {
    void (*GetCommandName)(char*) = nullptr;
    void (*GetCommandTranslateName)(char*) = nullptr;
    void (*GetGroupName)(char*) = nullptr;
    void (*GetToolBarName)(char*) = nullptr;
    int32_t (*GetCommandType)() = nullptr;
    uint32_t (*GetBmp)() = nullptr;
    void* (*GetTheApp)() = nullptr;
    void (*AttachQoMap)(CWnd*) = nullptr;
    void (*SetQoAction)(int32_t) = nullptr;
    void (*SetQoStatus)(int32_t) = nullptr;
    void (*SetQoUserCmdID)(int32_t) = nullptr;
    BOOL (*LaunchCommand)() = nullptr;
    void (*MouseStatus)(int32_t, intptr_t, intptr_t) = nullptr;
};

class ModuleLoader {
public:
    ModuleLoader() = default;
    ~ModuleLoader();
    ModuleLoader(const ModuleLoader&) = delete;
    ModuleLoader& operator=(const ModuleLoader&) = delete;

    // Loads the module at `path` and resolves every export. False with a message in *error
    // when the file cannot be loaded or an export is missing.
    bool Load(const std::string& path, std::string* error);
    const CommandModule& Exports() const { return m_exports; }

    // The module built beside this executable.
    static std::string DefaultPath();
    // The file `name` in the folder of this executable ("./name" when it cannot be read).
    static std::string BesideExecutable(const std::string& name);

private:
    void* m_handle = nullptr;
    CommandModule m_exports;
};
