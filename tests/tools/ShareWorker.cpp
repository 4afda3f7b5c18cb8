// One workstation of the network-folder stage (tests/scripts/network-share.sh): loads the
// code list, updates it, or opens and saves a statement under its lock, a given number of
// times, against a folder that other workers use at the same moment through other mounts.
//
//   share_worker load FOLDER N        loads the code list N times
//   share_worker update FOLDER N TAG  updates it N times ("Aktualizovat" after a look at it)
//   share_worker statement FILE N     opens FILE N times as the window does (its lock), and
//                                     where it gets the lock adds one to the counter in it
//   share_worker hold FILE MS         opens FILE once and keeps it open MS milliseconds
//
// Prints one line "KIND ok=… waited=… refused=… failed=… mixed=…" (waited: the operation
// showed the busy cursor and then succeeded; refused: an expected refusal, the folder
// really held by the other side, with its message; failed: any other message) and the
// first messages of each kind on standard error. A load whose list mixes two updates (a
// name of one with the price of another) counts as mixed.

#include "doc/CodeListUpdate.h"
#include "doc/Mekaro1Doc.h"
#include "framework/document/DocumentTexts.h"
#include "framework/document/MessageSink.h"
#include "framework/document/WaitIndicator.h"
#include "framework/storage/LockFile.h"
#include "framework/storage/PlatformFile.h"
#include "framework/storage/SourceFile.h"
#include "framework/ui/DocumentLocking.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QThread>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

class CountingWait : public CWaitIndicator
{
public:
    void BeginWait() override { ++m_nBegun; }
    void EndWait() override {}
    int m_nBegun = 0;
};

// Keeps every message; answers a question about a held statement "read-only".
class KeepingSink : public CMessageSink
{
public:
    int ShowMessage(const QString& strText, MessageIcon, MessageButtons) override
    {
        m_texts.append(strText);
        return IDOK; // "Otevřít jen pro čtení" where asked
    }
    QStringList m_texts;
};

struct Counts
{
    int nOk = 0, nWaited = 0, nRefused = 0, nFailed = 0, nMixed = 0;
    QStringList refusals, failures;
};

void Note(QStringList& list, const QString& strText)
{
    if (list.size() < 5)
        list.append(strText);
}

// A refusal the other side's work really explains: it held the folder beyond the wait, or
// it changed the list between our look and our write.
bool IsExpectedRefusal(const QString& strText)
{
    return strText.contains(u"mezitím změnil jiný program"_s) || strText.contains(u"právě používá jiný program"_s)
           || strText.contains(u"jiná pracovní stanice"_s) || strText.contains(u"má otevřený jiný program"_s);
}

void Tally(Counts& counts, bool bOk, int nWaitsBefore, const CountingWait& wait, const QStringList& texts)
{
    if (bOk && texts.isEmpty()) {
        ++(wait.m_nBegun > nWaitsBefore ? counts.nWaited : counts.nOk);
        return;
    }
    bool bExpected = !texts.isEmpty();
    for (const QString& strText : texts)
        bExpected = bExpected && IsExpectedRefusal(strText);
    if (bExpected) {
        ++counts.nRefused;
        Note(counts.refusals, texts.join(u" | "_s));
    } else {
        ++counts.nFailed;
        Note(counts.failures, texts.isEmpty() ? u"(failed without a message)"_s : texts.join(u" | "_s));
    }
}

// Every item of an updated list carries its update's number as its price and in its name.
bool IsMixed(const CCodeTables& tables)
{
    for (ItemCategory category : kAllCategories) {
        for (int i = 0; i < tables.Count(category); ++i) {
            const CCodeItem& item = tables.Item(category, i);
            if (!item.m_strName.startsWith("v"))
                continue; // the list as shipped, before the first update
            const QByteArray expected = "v" + QByteArray::number(qint64(item.m_fPrice)) + ' ';
            if (!item.m_strName.startsWith(expected))
                return true;
        }
    }
    return false;
}

void Report(const char* pszKind, const Counts& counts)
{
    std::printf("%s ok=%d waited=%d refused=%d failed=%d mixed=%d\n", pszKind, counts.nOk, counts.nWaited,
                counts.nRefused, counts.nFailed, counts.nMixed);
    for (const QString& strText : counts.refusals)
        std::fprintf(stderr, "%s refused: %s\n", pszKind, qPrintable(QString(strText).replace(u'\n', u' ')));
    for (const QString& strText : counts.failures)
        std::fprintf(stderr, "%s FAILED: %s\n", pszKind, qPrintable(QString(strText).replace(u'\n', u' ')));
    std::fflush(stdout);
}

int Load(const QDir& folder, int nTimes)
{
    Counts counts;
    CountingWait wait;
    CPlatformFile::SetHeldWaitIndicator(&wait);
    for (int i = 0; i < nTimes; ++i) {
        KeepingSink sink;
        CMekaro1Doc doc(sink, folder);
        doc.SetWaitIndicator(&wait);
        const int nBefore = wait.m_nBegun;
        const bool bOk = doc.OnNewDocument();
        if (bOk && IsMixed(doc.Tables()))
            ++counts.nMixed;
        Tally(counts, bOk, nBefore, wait, sink.m_texts);
    }
    Report("load", counts);
    return 0;
}

int Update(const QDir& folder, int nTimes, int nTag)
{
    Counts counts;
    CountingWait wait;
    CPlatformFile::SetHeldWaitIndicator(&wait);
    for (int i = 0; i < nTimes; ++i) {
        KeepingSink sink;
        CMekaro1Doc doc(sink, folder);
        doc.SetWaitIndicator(&wait);
        const int nBefore = wait.m_nBegun;
        CCodeListUpdate update(doc, &wait);
        QString strProblem;
        std::optional<CCodeTables> seen = update.ReadFolder(&strProblem);
        bool bOk = seen.has_value() && strProblem.isEmpty();
        if (!strProblem.isEmpty())
            sink.m_texts.append(strProblem);
        if (bOk) {
            // This update's number, in every price and name.
            const qint64 nVersion = qint64(nTag) * 100000 + i + 1;
            CCodeTables tables = *seen;
            for (ItemCategory category : kAllCategories) {
                for (int j = 0; j < tables.Count(category); ++j) {
                    CCodeItem& item = tables.Item(category, j);
                    item.m_fPrice = float(nVersion);
                    item.m_strName = "v" + QByteArray::number(nVersion) + ' ' + QByteArray::number(item.m_nCode);
                }
            }
            doc.ResetTables(tables, true);
            bOk = update.Run(&*seen);
        }
        Tally(counts, bOk, nBefore, wait, sink.m_texts);
    }
    Report("update", counts);
    return 0;
}

int Statement(const QString& strFile, int nTimes)
{
    Counts counts;
    CountingWait wait;
    CPlatformFile::SetHeldWaitIndicator(&wait);
    int nAdded = 0;
    int nReadOnly = 0;
    CDocumentTexts texts;
    for (int i = 0; i < nTimes; ++i) {
        KeepingSink sink;
        const int nBefore = wait.m_nBegun;
        std::optional<CDocumentLocking::OpenLock> lock = CDocumentLocking::LockForOpening(strFile, sink, texts);
        bool bOk = lock.has_value();
        if (bOk && lock->pLock) {
            // Ours: one more in the counter, written as a save writes (a new file renamed over).
            // Read as the program reads a statement.
            QString strError;
            const std::unique_ptr<QIODevice> pIn =
                CSourceFile::Open(strFile, 1024, CSourceFile::Input::FileOnly, &strError);
            bool bNumber = false;
            const qint64 nValue = pIn ? pIn->readAll().trimmed().toLongLong(&bNumber) : -1;
            if (!bNumber)
                sink.m_texts.append(u"counter not read: "_s + strError);
            QSaveFile out(strFile);
            lock->pLock->LetGuardedFileBeReplaced();
            bOk = bNumber && out.open(QIODevice::WriteOnly) && out.write(QByteArray::number(nValue + 1)) > 0
                  && out.commit();
            if (bOk)
                ++nAdded;
            else
                sink.m_texts.append(u"counter not written: "_s + out.errorString());
            lock->pLock->RenewGuard();
            lock->pLock->Unlock();
            // A moment before the next open, as a user takes: the other side gets its turns.
            QThread::msleep(QRandomGenerator::global()->bounded(5, 25));
        } else if (bOk) {
            ++nReadOnly; // the other workstation has it: the question came, read-only chosen
            if (sink.m_texts.size() == 1 && IsExpectedRefusal(sink.m_texts.first()))
                sink.m_texts.clear();
        }
        Tally(counts, bOk, nBefore, wait, sink.m_texts);
    }
    Report("statement", counts);
    std::printf("statement added=%d readonly=%d\n", nAdded, nReadOnly);
    return 0;
}

// Opens FILE as the window does and keeps it open for nMs: "hold locked" or "hold read-only".
int Hold(const QString& strFile, int nMs)
{
    KeepingSink sink;
    CDocumentTexts texts;
    std::optional<CDocumentLocking::OpenLock> lock = CDocumentLocking::LockForOpening(strFile, sink, texts);
    std::printf("hold %s\n", lock && lock->pLock ? "locked" : "read-only");
    std::fflush(stdout);
    for (const QString& strText : sink.m_texts)
        std::fprintf(stderr, "hold: %s\n", qPrintable(QString(strText).replace(u'\n', u' ')));
    QThread::msleep(nMs);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: share_worker load|update|statement PATH N [TAG]\n");
        return 2;
    }
    const QString& strMode = args.at(1);
    const int nTimes = args.at(3).toInt();
    if (strMode == u"load")
        return Load(QDir(args.at(2)), nTimes);
    if (strMode == u"update")
        return Update(QDir(args.at(2)), nTimes, args.value(4).toInt());
    if (strMode == u"statement")
        return Statement(args.at(2), nTimes);
    if (strMode == u"hold")
        return Hold(args.at(2), nTimes);
    std::fprintf(stderr, "unknown mode\n");
    return 2;
}
