#pragma once

#include <memory>

class CPrintDialogProvider;

// The print dialog and print preview the main window's printing commands go through (the
// report's and the detailed statement's): Qt's own, made on first use, unless others were
// set (tests answer them).
class CPrintDialogs
{
public:
    CPrintDialogs();
    ~CPrintDialogs();

    CPrintDialogProvider& Get();
    // Uses pPrintDialogs from now on (null: Qt's own again); not owned.
    void Set(CPrintDialogProvider* pPrintDialogs) { m_pSet = pPrintDialogs; }

private:
    CPrintDialogProvider* m_pSet = nullptr;
    std::unique_ptr<CPrintDialogProvider> m_pQtDialogs;
};
