#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QFile;
class QSaveFile;
class CAnchoredFolder;

// Replaces several files of one folder together, so that a crash at any moment leaves
// either all old files or all new ones:
//   1. every new file is written whole under a staged name (".definice.xml.mekaro-new"),
//      created exclusively (a link or leftover there is removed, never followed),
//   2. a small commit marker naming the staged files and their targets is written,
//   3. each old file is moved aside (".definice.xml.mekaro-old") and its staged file renamed
//      to its name,
//   4. the marker and the old files are removed.
// A commit may also keep a backup of the files it replaces: their current bytes are copied
// into a staged folder inside the backup folder before the marker is written, and that
// folder is renamed to its own name as the first step of 3. So a crash leaves the old files
// without the backup, or the new files with it, never one without the other.
// Whoever next holds the folder's lock and finds a marker finishes step 3 before reading
// (CompletePending, or PutInOrder): by then every staged file is whole on disk. The folder
// is synced after each step, so the renames survive a power cut too.
//
// The caller holds the folder's lock for the whole commit, the completion and the removal
// of scratch files.
class CFolderCommit
{
public:
    // The points a commit passes, for tests that stop a process there.
    enum class Step {
        BackupStaged,  // the backup of the old files is whole under its staged folder name
        Writing,       // a staged file's bytes are written, not yet in place (nIndex: which)
        Staged,        // a staged file is whole under its staged name
        MarkerWritten, // the marker names every staged file
        Replaced,      // a staged file has replaced its target (nIndex -1: the backup is in place)
        Done,          // the marker is gone
        Removing,      // a folder being removed (a staged or an old backup) is held, what it holds
                       // not yet removed (nIndex: how deep, 0 for the folder named)
    };
    using StepHook = std::function<void(Step step, int nIndex)>;
    using SaveFileFactory = std::function<std::unique_ptr<QSaveFile>(const QString& strPathName)>;

    // targets: the plain file names the commit may replace, in the order they are replaced.
    // The folder is held from here on (CAnchoredFolder): renamed or replaced by a link
    // meanwhile, the commit still writes, renames and removes inside the folder it was given.
    CFolderCommit(const QDir& dir, const QString& strMarkerName, const QStringList& targets);
    ~CFolderCommit();
    CFolderCommit(CFolderCommit&&) noexcept;
    CFolderCommit& operator=(CFolderCommit&&) noexcept;

    static QString StagedName(const QString& strTarget);

    void SetStepHook(StepHook hook);
    // Tests only: staged files are then written through the QSaveFile the factory makes (to
    // make a write fail part-way). Without it every staged file and the marker are created
    // exclusively under their names, so that no link there is ever written through.
    void SetSaveFileFactory(SaveFileFactory factory) { m_saveFileFactory = std::move(factory); }

    // The subfolder (a plain name) where StageBackup keeps backups; set before any commit
    // or completion that may meet one.
    void SetBackupFolder(const QString& strFolder) { m_strBackupFolder = strFolder; }
    static QString StagedBackupName(const QString& strName);
    // Copies every target that exists into the backup folder under the staged name of
    // strName (a plain name not starting with "."), synced; Commit renames it to strName.
    // False with *pstrError when the backup folder cannot be made or written: nothing of
    // the commit is in place then and Abandon removes what was staged. Call it first.
    bool StageBackup(const QString& strName, QString* pstrError);

    // Writes bytes whole under the staged name of strTarget (one of the targets).
    bool Stage(const QString& strTarget, const QByteArray& bytes, QString* pstrError);
    // Marker, renames, marker removal; needs every target staged. Each old file is moved
    // aside before its new one takes its name. When a file cannot be replaced (another
    // program holds it beyond the wait), the files replaced so far are put back and the
    // staged ones removed: the folder holds the old files whole. Only where that fails too
    // the marker stays (LeftPending) and the next CompletePending finishes the replacement.
    bool Commit(QString* pstrError);
    // Whether the last failed Commit left its replacement to the next completion; it then
    // leaves a note beside the marker ("MARKER.pending"), so that the completion can say that
    // the update the user was told of is finished.
    bool LeftPending() const { return m_bLeftPending; }
    // Whether the pending replacement is one a failed Commit told the user of (its note is
    // there); PutInOrder removes the note with the other scratch files.
    bool PendingWasAnnounced() const;
    // Removes the staged files of a commit given up before its marker was written.
    void Abandon();

    // The folder as held since the commit was made, for removals that go with the commit
    // (old backups); its removals report Step::Removing to the step hook.
    const CAnchoredFolder& Folder() const { return *m_pFolder; }

    // The file a failed Stage, Commit or CompletePending was working on.
    const QString& FailedTarget() const { return m_strFailedTarget; }

    bool HasPendingMarker() const;
    // Finishes a replacement a stopped commit left. A marker that names anything but our
    // own staged files and targets is not ours to act on: it is removed, nothing renamed.
    bool CompletePending(QString* pstrError);
    // CompletePending, then removes the staged files and the scratch files of the marker and
    // of the staged files that a killed commit left (never anything else). False with
    // *pstrError when a pending replacement cannot be finished; nothing is removed then.
    bool PutInOrder(QString* pstrError);

private:
    struct Pair
    {
        QString strStaged;
        QString strTarget;
    };
    QStringList OwnNames() const;
    bool IsScratchName(const QStringList& ours, const QString& strName) const;
    bool IsOurBackupPair(const Pair& pair) const;
    bool CopyIntoBackup(const QString& strTarget, const CAnchoredFolder& staged, const QDir& stagedDir,
                        QString* pstrError) const;
    static bool CopyIntoNewFile(QFile& source, const CAnchoredFolder& staged, const QString& strCopy,
                                QString* pstrError);
    bool CopyThroughSaveFile(QFile& source, const QString& strCopy, QString* pstrError) const;
    void RemoveScratchAmong(const QStringList& names);
    void RemoveStagedBackups() const;
    bool StageThroughSaveFile(const QString& strStaged, const QByteArray& bytes, int nIndex, QString* pstrError);
    bool ReadMarker(std::vector<Pair>* pPairs) const;
    static QString OldName(const QString& strTarget);
    QString NoticeName() const;
    bool ReplaceTargets(const std::vector<Pair>& pairs, QString* pstrError, std::vector<Pair>* pDone);
    bool RollBack(const std::vector<Pair>& done);
    void RemoveOldFiles(const std::vector<Pair>& pairs) const;
    bool RemoveMarker(QString* pstrError);
    void Reached(Step step, int nIndex = 0) const;

    QDir m_dir;
    std::unique_ptr<CAnchoredFolder> m_pFolder; // m_dir, held
    QString m_strMarkerName;
    QStringList m_targets;
    QString m_strFailedTarget;
    QStringList m_staged; // targets staged by this commit, in the order of m_targets
    QString m_strBackupFolder;
    QString m_strBackupName; // the backup staged by this commit, if any
    StepHook m_stepHook;
    SaveFileFactory m_saveFileFactory;
    bool m_bLeftPending = false;
};
