// The current user, and "nobody", who fails every modal run at once.
#include "toolkit/users/user.h"

#include "toolkit/dialog.h"

namespace {

// Holds the installed user and answers for the case of none: CurrentUser falls back to a CNobody
// that throws from each of its methods.
class CNobody : public CUser {
public:
    void RunModal(CDialog& dialog) override {
        throw CUserFailure("no user to answer the dialog \"" + dialog.GetWindowTextString() + "\"");
    }
    int MessageBox(const CMessageBoxInfo& box) override {
        throw CUserFailure("no user to answer " + box.Describe());
    }
    bool FileDialog(const CFileDialogInfo& dialog, std::string*) override {
        throw CUserFailure("no user to answer the " + dialog.Describe());
    }
};

// Returned by reference, so the same function serves for reading and replacing the pointer; null
// means nobody.
CUser*& Current() {
    static CUser* current = nullptr;
    return current;
}

}  // namespace

CUser& CurrentUser() {
    static CNobody nobody;
    return Current() ? *Current() : nobody;
}

CUser* SetCurrentUser(CUser* pUser) {
    CUser* old = Current();
    Current() = pUser;
    return old;
}
