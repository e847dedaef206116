// The magic and checksum at the start of every checksummed data file.
#include "plan/DataFileHead.h"

namespace {

// The longest first string worth reading: anything longer is not a magic of ours.
constexpr uint64_t kMagicReadLimit = 255;

}  // namespace

BOOL ReadDataFileHead(CCheckArchive& ar, const char* magic, CDataFileReport* pReport) {
    CDataFileReport& r = *pReport;
    // A first string over the limit counts as another magic. One that was read but differs stays
    // in strMagic for the report.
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
    // On failure the computed sum in the report stays unset and bChecksumComputed tells so. A read
    // error is reported as cannotOpen, not as a mismatch.
    r.bChecksumComputed = ar.SumFile(r.nStoredChecksum, &r.nComputedChecksum);
    if (!r.bChecksumComputed) {
        r.status = DataFileStatus::cannotOpen;
        r.strError = "the file cannot be read to its end";
        return FALSE;
    }
    // A mismatch still ends in TRUE, with badChecksum in the status. The caller decides:
    // ReadDataFile stops there, ReadDataFileReport reads on.
    if (r.nComputedChecksum != r.nStoredChecksum) {
        r.status = DataFileStatus::badChecksum;
        r.strError = "checksum mismatch";
    } else {
        r.status = DataFileStatus::ok;
    }
    return TRUE;
}

DataFileStatus ReadDataFile(const std::string& path, const char* magic,
                            const DataFileBodyReader& readBody) {
    // Declared before the archive, so the file is destroyed after it and outlives it.
    CFile file;
    if (!file.Open(path, CFile::modeRead)) return DataFileStatus::cannotOpen;
    CCheckArchive ar(&file, CArchive::load);
    CDataFileReport report;
    // Nothing is taken from a file whose checksum fails.
    if (!ReadDataFileHead(ar, magic, &report)) return report.status;
    // Needed besides the test above, because the head also returns TRUE on a checksum mismatch.
    if (report.status != DataFileStatus::ok) return report.status;
    int fields = 0;
    std::string error;
    // The field count and error text are dropped; a caller who wants them uses ReadDataFileReport.
    return readBody(ar, &fields, &error) ? DataFileStatus::ok : DataFileStatus::malformed;
}

DataFileStatus ReadDataFileReport(const std::string& path, const char* magic,
                                  const DataFileBodyReader& readBody, CDataFileReport* pReport) {
    *pReport = CDataFileReport{};
    CFile file;
    if (!file.Open(path, CFile::modeRead)) {
        pReport->strError = "cannot open the file";
        // The status is still cannotOpen, the default of the report reset above.
        return pReport->status;
    }
    CCheckArchive ar(&file, CArchive::load);
    if (!ReadDataFileHead(ar, magic, pReport)) return pReport->status;
    std::string error;
    if (!readBody(ar, &pReport->nFieldsRead, &error)) {
        // After a mismatch the status stays badChecksum and the body's error is appended, as in
        // "checksum mismatch; ...". Malformed is kept for files that pass their checksum.
        if (pReport->status == DataFileStatus::ok) {
            pReport->status = DataFileStatus::malformed;
            pReport->strError = error;
        } else {
            pReport->strError += "; " + error;
        }
        return pReport->status;
    }
    // Counted only once the whole body was read; trailing bytes leave the status as it is.
    pReport->nTrailingBytes = ar.BytesRemaining();
    return pReport->status;
}
