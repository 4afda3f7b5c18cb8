#pragma once

#include <QString>

class CDocument;
class CMDIChildWnd;
class QPrinter;

// What a child window asks of the program that keeps its document: whether it may close
// (the save question when it is the document's last window), Save and Save As, and the
// printer its view prints on.
class CDocumentHost
{
public:
    // True when pFrame may close: it is not its document's last window, the document is
    // unmodified, or the save question let it go (Cancel and a failed save keep it).
    virtual bool CanCloseFrame(const CMDIChildWnd* pFrame) = 0;
    // Saves under strPathName, or asks for a name when it is empty (Save As).
    virtual bool DoSave(CDocument* pDocument, const QString& strPathName) = 0;
    // Save: the document's own file, or Save As when it has none yet.
    virtual bool DoFileSave(CDocument* pDocument) = 0;
    // The one printer of the program, which keeps the user's choices from job to job.
    virtual QPrinter& GetPrinter() = 0;

protected:
    ~CDocumentHost() = default;
};
