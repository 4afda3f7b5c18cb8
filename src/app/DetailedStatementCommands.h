#pragma once

#include "doc/PracticeDetails.h"

class CWinApp;
class CMekaro1Doc;
class CPrintDialogs;
class QWidget;

// The work behind "Podrobný výkaz" and "Údaje o ordinaci": the practice kept in the
// settings, and the detailed statement of a statement printed and previewed on the
// application's printer.
class CDetailedStatementCommands
{
public:
    // Printing goes through printDialogs.
    CDetailedStatementCommands(CWinApp& app, QWidget* pWindow, CPrintDialogs& printDialogs);
    ~CDetailedStatementCommands();

    // The practice as the settings hold it.
    CPracticeDetails Practice() const;
    // "Údaje o ordinaci": edits the practice and keeps it when confirmed.
    void EditPractice();

    // The print dialog, then the detailed statement on the chosen printer.
    void Print(const CMekaro1Doc& doc);
    // The print preview of the detailed statement.
    void Preview(const CMekaro1Doc& doc);

private:
    CWinApp& m_app;
    QWidget* m_pWindow;
    CPrintDialogs& m_printDialogs;
};
