// The one entry of libjxtp_serve.so, the library that holds jxtp-host serve with its HTTP
// server. jxtp-host loads the library only when the serve subcommand runs
// (ServeSubcommand.cpp), so that no other run loads the HTTP, TLS and compression libraries
// it needs.
#pragma once

#include <string>
#include <vector>

#include "ModuleLoader.h"

// The serve subcommand: the arguments after its name and the loaded module; returns the exit
// status (0 after a session, 1 when the server cannot start, 2 for bad usage).
int RunServeCommand(const std::vector<std::string>& args, const CommandModule& module);

// The library's entry, found by this name with dlsym: RunServeCommand on argv[0..argc), with
// no exception leaving it (one that would is reported on standard error and gives 1).
extern "C" int JxtpServeMain(int argc, const char* const* argv, const CommandModule* module);
using JxtpServeMainFn = int (*)(int argc, const char* const* argv, const CommandModule* module);
inline constexpr const char* kServeEntryName = "JxtpServeMain";
inline constexpr const char* kServeLibraryName = "libjxtp_serve.so";
