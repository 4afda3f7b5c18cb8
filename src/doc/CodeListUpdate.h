#pragma once

#include "framework/core/FolderCommit.h"

class CMekaro1Doc;
class CWaitIndicator;

// Writes a statement's code list back as the practice's code list ("Aktualizovat"):
// "definice2.txt", "titles.def" and "definice.xml" are replaced together under the code
// list folder's lock (CCodeListLock, CFolderCommit), so every program sees either the old
// list or the new one whole. Any failure leaves the old files, tells the user which file
// failed and keeps the code list marked as changed.
class CCodeListUpdate
{
public:
    CCodeListUpdate(CMekaro1Doc& doc, CWaitIndicator* pWait);

    // For tests that stop the process at a step of the replacement.
    void SetStepHook(CFolderCommit::StepHook hook) { m_stepHook = std::move(hook); }

    bool Run();

private:
    CMekaro1Doc& m_doc;
    CWaitIndicator* m_pWait;
    CFolderCommit::StepHook m_stepHook;
};
