// The plan editor's roadway state: the hidden roadway list, which holds the rows of the
// roadway file read last, and the roadway names, column 1 of its rows in row order. Two rows
// of the same name count as one roadway: the name is there once, and the first row gives
// its fields; the list keeps every row, so that a companion file holds the file as read.
//
// A roadway file (".lui") and a plan's companion roadway file (".lub") are list content
// files. Columns by index: 1 name, 2 quantity (metres, decimal text), 3 lithology, 4 slope;
// other columns are carried along unread.
#pragma once

#include <string>
#include <vector>

#include "controls/GridListCtrl.h"

class CWnd;

// Control id and place of the hidden roadway list (1 x 1 pixel at (10, 10) in its parent).
constexpr UINT kRoadwayListId = 1;

// The path of a plan's companion roadway file: the plan path with its file name's extension
// replaced by "lub" ("a.lup" -> "a.lub", "a." -> "a.lub"). A file name without a dot gets
// ".lub" appended ("d.x/plan" -> "d.x/plan.lub"); dots in folder names play no part.
std::string CompanionPath(const std::string& strPlanPath);

// What a plan row takes from a roadway: the roadway row's columns 2, 3 and 4.
struct CRoadwayFields {
    std::string strQuantity;
    std::string strLithology;
    std::string strSlope;
};

class CRoadwayInfo {
public:
    // The list is made, when first needed, as a child of pParent (the editor dialog), whose
    // window must exist by then. The parent is borrowed.
    explicit CRoadwayInfo(CWnd* pParent);
    ~CRoadwayInfo();
    CRoadwayInfo(const CRoadwayInfo&) = delete;
    CRoadwayInfo& operator=(const CRoadwayInfo&) = delete;

    // Makes the hidden report list when it does not exist yet. FALSE when it cannot be made
    // (the parent has no window).
    BOOL CreateList();

    // FALSE, nothing changed, for an empty path, a path where no file exists, or when the
    // list cannot be made. Otherwise loads the file into the list with StoreObject, whose
    // outcome is not looked at (a file it refuses leaves the list as it was), rebuilds the
    // names from the list and returns TRUE.
    BOOL ReadRoadwayFile(const std::string& strPath);

    // Writes the list to the path with StoreObject (making an empty list first when there
    // is none); its result.
    BOOL WriteCompanionFile(const std::string& strPath);

    // The fields of the first row named exactly strName; columns the list lacks give empty
    // texts. FALSE, *pFields untouched, when no row has that name.
    BOOL FindRoadway(const std::string& strName, CRoadwayFields* pFields) const;

    // Deletes the list's rows (its columns stay) and empties the names.
    void ClearRows();

    // The roadway names, each once, in the order of their first rows.
    const std::vector<std::string>& GetNames() const { return m_aNames; }
    // The list; its window exists only after CreateList or a read.
    CGridListCtrl& GetList() { return m_list; }
    const CGridListCtrl& GetList() const { return m_list; }
    int GetRowCount() const;

private:
    void RebuildNames();

    CWnd* m_pParent;
    CGridListCtrl m_list;
    std::vector<std::string> m_aNames;
};
