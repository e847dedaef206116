// The start that every checksummed data file shares: its magic, then the stored checksum,
// checked against the whole file before any content is taken.
#pragma once

#include "plan/CheckArchive.h"
#include "plan/DataFileReport.h"

// Reads the magic and the stored checksum and adds up the file, filling the report's head
// fields and its status (ok so far, otherMagic or badChecksum, with an error text). TRUE
// when the content that follows can be read: the magic matched and the checksum field was
// read, whether it matched or not.
BOOL ReadDataFileHead(CCheckArchive& ar, const char* magic, CDataFileReport* pReport);
