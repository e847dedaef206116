// The start that every checksummed data file shares: its magic, then the stored checksum,
// checked against the whole file before any content is taken.
#pragma once

#include <functional>
#include <string>

#include "plan/CheckArchive.h"
#include "plan/DataFileReport.h"

// Reads the magic and the stored checksum and adds up the file, filling the report's head
// fields and its status (ok so far, otherMagic or badChecksum, with an error text). TRUE
// when the content that follows can be read: the magic matched and the checksum field was
// read, whether it matched or not.
BOOL ReadDataFileHead(CCheckArchive& ar, const char* magic, CDataFileReport* pReport);

// Reads the body of a data file after its head: TRUE when the whole body was read. It
// counts the fields it read whole in *pFields and says in *pError what stopped it.
using DataFileBodyReader =
    std::function<BOOL(CCheckArchive& ar, int* pFields, std::string* pError)>;

// All or nothing: opens the file, reads its head and, only when the magic and the checksum
// match, its body. ok, cannotOpen, otherMagic, badChecksum, or malformed when the body fails.
DataFileStatus ReadDataFile(const std::string& path, const char* magic,
                            const DataFileBodyReader& readBody);
// As far as it goes, for showing a damaged file: reads the head and then the body also after
// a checksum mismatch, and fills the report (status, checksums, fields read, what is wrong,
// trailing bytes).
DataFileStatus ReadDataFileReport(const std::string& path, const char* magic,
                                  const DataFileBodyReader& readBody, CDataFileReport* pReport);
