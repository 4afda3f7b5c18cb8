#include "framework/storage/PlatformFile.h"

#include "framework/document/WaitIndicator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// How long a file held by another program is waited for, and the first and the longest
// pause between tries (each next one twice as long).
constexpr qint64 kHeldWaitMs = 2000;
constexpr unsigned long kHeldFirstPauseMs = 20;
constexpr unsigned long kHeldLastPauseMs = 400;

CWaitIndicator* g_pHeldWaitIndicator = nullptr;

// The indicator for a wait on this thread: only the application's own thread shows one.
CWaitIndicator* HeldWaitIndicatorHere()
{
    const QCoreApplication* pApp = QCoreApplication::instance();
    return pApp != nullptr && QThread::currentThread() == pApp->thread() ? g_pHeldWaitIndicator : nullptr;
}

} // namespace

// What the file seam builds alike on every system from its system-specific calls.

std::unique_ptr<QFile> CPlatformFile::OpenForReading(const QString& strPath, Links links, Status* pStatus,
                                                     QString* pstrError)
{
    const Handle handle = OpenInput(strPath, links, pStatus, pstrError);
    if (handle == kNoHandle)
        return nullptr;
    // Unbuffered: the caller reads in pieces of its own, and Qt's read-ahead would only add a
    // read at the end.
    auto pFile = std::make_unique<QFile>();
    if (!pFile->open(handle, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        Close(handle);
        *pstrError = InOurWords(pFile->errorString());
        return nullptr;
    }
    return pFile;
}

bool CPlatformFile::RetryWhileHeld(const std::function<bool()>& attempt, const std::function<bool()>& held)
{
    QElapsedTimer waited;
    waited.start();
    std::optional<CWaitScope> shownWait;
    for (unsigned long nPauseMs = kHeldFirstPauseMs;; nPauseMs = qMin(nPauseMs * 2, kHeldLastPauseMs)) {
        if (attempt())
            return true;
        if (!held() || waited.elapsed() + qint64(nPauseMs) > kHeldWaitMs)
            return false;
        if (!shownWait)
            shownWait.emplace(HeldWaitIndicatorHere());
        QThread::msleep(nPauseMs);
    }
}

void CPlatformFile::SetHeldWaitIndicator(CWaitIndicator* pIndicator)
{
    g_pHeldWaitIndicator = pIndicator;
}

QString CPlatformFile::HeldText(const QString& strReason)
{
    QString strWords = strReason.trimmed();
    while (strWords.endsWith(u'.'))
        strWords.chop(1);
    return u"soubor drží otevřený jiný program (například antivirus), nic se neztratilo; %1"_s.arg(strWords);
}
