#pragma once

#include "framework/storage/FileStamp.h"

#include <QDateTime>
#include <QString>

// One recovery copy: a statement's own file bytes ("ID.mkr") and a small sidecar
// ("ID.json") with what is needed to offer it again.
struct CRecoveryCopy
{
    QString strId;          // "mekaro-PID-RANDOM-N": the program that wrote it, then a number
    QString strTitle;       // the statement's title when it was written
    QString strPathName;    // its own file, empty for a statement never saved: a hint only
    CFileStamp source;      // what that file held when the statement last opened or saved it
    bool bSourceChanged = false; // the file holds something else now (found when offered)
    QString strCodeListDir; // the code list folder it was made from
    QDateTime lastChange;
    bool bDamaged = false;  // the copy cannot be read: offered for deletion only
};
