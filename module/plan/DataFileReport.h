// What reading a checksummed data file (list content file, plan file) found: the outcome,
// the magic and both checksums, and for a damaged file what is wrong with it.
#pragma once

#include <cstdint>
#include <string>

#include "toolkit/types.h"

enum class DataFileStatus {
    ok,
    cannotOpen,   // missing or unreadable
    otherMagic,   // another first string (or none): not a file of this kind
    badChecksum,  // the stored checksum does not match the bytes, or the file ends inside it
    malformed,    // passes its checksum, but a count, a length or a record runs past the end
};

struct CDataFileReport {
    DataFileStatus status = DataFileStatus::cannotOpen;
    std::string strMagic;            // the first string, as far as it could be read
    BOOL bChecksumRead = FALSE;      // the stored checksum field was read
    uint32_t nStoredChecksum = 0;    //   and holds this
    BOOL bChecksumComputed = FALSE;  // the file's bytes were added up
    uint32_t nComputedChecksum = 0;  //   the sum of all bytes but the checksum field's
    int nFieldsRead = 0;             // fields after the checksum read whole, in file order
    std::string strError;            // what is wrong, in English; empty when ok
    uint64_t nTrailingBytes = 0;     // bytes after the content, which readers ignore
};
