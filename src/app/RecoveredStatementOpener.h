#pragma once

#include <QString>

class CDocument;

// Where the offer at start opens a recovery copy: as a statement in a window of its own,
// read from the copy's file, which is no file the user opened (the recent files stay as
// they were). The application implements it.
class CRecoveredStatementOpener
{
public:
    virtual ~CRecoveredStatementOpener() = default;

    // The statement read from strCopyPath, or null after the reading has told why.
    virtual CDocument* OpenRecoveredCopy(const QString& strCopyPath) = 0;
};
