// Bounds on the outside text that jxtp-host parses (plan JSON, scenario files, CSV), so that
// hostile input gets a clear refusal instead of exhausting memory or the stack.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The largest input file read, and its size written for messages.
constexpr uint64_t kMaxInputBytes = uint64_t{256} << 20;
constexpr const char* kMaxInputText = "256 MiB";
// The deepest nesting of JSON arrays and objects read.
constexpr int kMaxJsonDepth = 64;

// Reads the whole file at `path` into *pBytes when it holds at most `maxBytes` bytes. False
// with *pError "cannot read the file", "not a regular file (a FIFO)" (a folder, a device,
// ...: never opened to block or read without end) or "the file is larger than 256 MiB"
// (the size given by `maxText`); the bound holds for the bytes read, not the size claimed.
bool ReadBoundedFile(const std::string& path, std::string* pBytes, std::string* pError,
                     uint64_t maxBytes = kMaxInputBytes, const char* maxText = kMaxInputText);

// ReadBoundedFile for a subcommand's input file, its fault told on standard error as
// "PROGRAM: PATH: not a regular file (a FIFO)", "... cannot read the file (WHY)", "... the
// file is larger than 256 MiB" or "... cannot read the file".
bool ReadInputFile(const char* program, const std::string& path, std::string* pBytes);

// True when no array or object of the JSON text lies deeper than `maxDepth` levels (the
// outermost is level 1). Brackets inside strings do not count; the text need not be valid.
bool JsonDepthWithin(const std::string& text, int maxDepth = kMaxJsonDepth);

// True when `out` names the same existing file as one of `inputs` (links resolved), after
// the message "PROGRAM: OUT is the input file IN, not written over" on standard error. "-"
// (standard output) and an empty path are never an input.
bool OutputIsInput(const char* program, const std::vector<std::string>& inputs,
                   const std::string& out);
