#pragma once

#include <QSaveFile>
#include <QString>

// A QSaveFile that fails the way a disk does, for fault injection through
// CDocument::SetSaveFileFactory:
//   OpenFails       open() refuses, as for a folder the user may not write in;
//   DiskFullAfter   writes stop after nBytes bytes ("No space left on device");
//   TargetBecomesFolder  the first write replaces the target path by a non-empty folder
//                   (its old file moves inside), so that the final rename must fail.
class FaultySaveFile : public QSaveFile
{
public:
    enum Fault { OpenFails, DiskFullAfter, TargetBecomesFolder };

    FaultySaveFile(const QString& strPathName, Fault fault, qint64 nBytes = 0);

    bool open(OpenMode mode) override;

protected:
    qint64 writeData(const char* pData, qint64 nLength) override;

private:
    void TurnTargetIntoFolder();

    QString m_strTarget;
    Fault m_fault;
    qint64 m_nBytesLeft;
    bool m_bTargetReplaced = false;
};
