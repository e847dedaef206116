// The readers of outside input, each fed bytes and giving its outcome as one line: what it
// refused with, or a summary of what it read. A reader that refuses must leave its output
// as it was; the line says so when it did not.
#pragma once

#include <string>

enum class Reader {
    listFile,       // a list content file (team, roadway and companion files)
    planFile,       // a plan file
    settingsFile,   // the drawing settings file
    planJson,       // plan JSON with the default bounds
    planJsonSmall,  // plan JSON with a bound of 64 bytes on its size
    roadwayCsv,     // the roadway CSV import
    planInput,      // make-plan's plan CSV or plan JSON
    scenario,       // a scenario file's text
};

// Feeds the bytes to the reader (through a file in a temporary folder where it reads
// files) and returns its outcome:
//   list and plan files  "ok: <content>" or "<status>: <what is wrong>"
//   settings file        "ok", "shortFile: <values read>" or "otherMagic"
//   JSON, CSV, scenario  "ok: <content>" or "refused: <message>"
std::string ReaderOutcome(Reader reader, const std::string& bytes);

// Checks what the reader must keep on any input besides not crashing, and returns what
// broke (empty when nothing did):
//   - a reader that refuses says why;
//   - a refusing file reader leaves its output as it was, and its report agrees;
//   - a list, plan or settings file that reads whole writes out as the same bytes (the
//     input may go on past the last field read), or else as a file that reads back as the
//     same content;
//   - plan JSON that reads writes out as plan JSON that reads back as the same plan;
//   - plan JSON that the direct reader takes, the checking reader reads as the same plan;
//   - the list a roadway CSV gives saves as a roadway file that reads back as that list;
//   - the plan make-plan reads makes a plan file and companion that save and read back as
//     they were made.
std::string ReaderFault(Reader reader, const std::string& bytes);
