// The magic and checksum at the start of every checksummed data file.
#include "plan/DataFileHead.h"

namespace {

// The longest first string worth reading: anything longer is not a magic of ours.
constexpr uint64_t kMagicReadLimit = 255;

}  // namespace

BOOL ReadDataFileHead(CCheckArchive& ar, const char* magic, CDataFileReport* pReport) {
    CDataFileReport& r = *pReport;
    if (!ar.ReadString(&r.strMagic, kMagicReadLimit) || r.strMagic != magic) {
        r.status = DataFileStatus::otherMagic;
        r.strError = "not a file of this kind: another first string";
        return FALSE;
    }
    if (!ar.ReadUInt(&r.nStoredChecksum)) {
        r.status = DataFileStatus::badChecksum;
        r.strError = "the file ends inside its checksum field";
        return FALSE;
    }
    r.bChecksumRead = TRUE;
    r.bChecksumComputed = ar.SumFile(r.nStoredChecksum, &r.nComputedChecksum);
    if (!r.bChecksumComputed) {
        r.status = DataFileStatus::cannotOpen;
        r.strError = "the file cannot be read to its end";
        return FALSE;
    }
    if (r.nComputedChecksum != r.nStoredChecksum) {
        r.status = DataFileStatus::badChecksum;
        r.strError = "checksum mismatch";
    } else {
        r.status = DataFileStatus::ok;
    }
    return TRUE;
}
