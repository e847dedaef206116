// Dialog data exchange of the toolkit stand-in: moving member values into a dialog's fields
// and back, with the standard checks.
//
// Reading (m_bSaveAndValidate TRUE) goes field by field in the order DoDataExchange names
// them and stops at the first field that fails: the standard message is shown (OK button,
// exclamation icon, the application's title), the focus goes to that field with its text
// selected, and UpdateData answers FALSE. Members of earlier fields keep their new values;
// a value that parses but lies out of range is already in its member (the range check
// follows the exchange); later members keep their previous values.
//
// Choices:
//  - Numbers are read with leading and trailing blanks allowed; integers in decimal;
//    an empty field is not a number.
//  - Doubles are shown with "%.15g" (5.0 as "5"), integers with "%d" / "%u" / "%ld".
//  - Standard messages (GBK):
//      not an integer   "请输入一个整数。"
//      not a number     "请输入一个数字。"
//      integer range    "请输入一个介于 MIN 和 MAX 之间的整数。"
//      number range     "请输入一个介于 MIN 和 MAX 之间的数字。" (bounds with %.15g)
//      too long         "请输入不超过 N 个字符。"
#pragma once

#include <string>

#include "toolkit/types.h"

class CWnd;

// Thrown by CDataExchange::Fail; UpdateData catches it.
struct CDataExchangeFailure {};

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Gives the focus to the last prepared field (selecting an edit's text) and stops.
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;
};

void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value);
// Check box state 0, 1 or 2.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// Index of the checked radio of the group that starts at nIDC (-1 when none).
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// Binds a control object to the dialog's control (subclassing it the first time).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal);
void DDV_MinMaxFloat(CDataExchange* pDX, float const& value, float minVal, float maxVal);
void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int nChars);
