// The code list loader: one input is split at its first NUL byte into a definitions file
// ("definice.xml") and a titles file ("titles.def"), which are written into a scratch
// folder and loaded as a new statement would load them. Any input either loads or is
// refused with a message; the tables stay within their 100 slots and a refused load
// leaves no half-built statement.
#include "FuzzTarget.h"
#include "SilentMessageSink.h"

#include "doc/Mekaro1Doc.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

// One scratch folder for the whole run, in memory where the system offers it.
const QTemporaryDir& ScratchDir()
{
    static const std::unique_ptr<QTemporaryDir> pDir = [] {
        const QString strShm = QStringLiteral("/dev/shm");
        if (QFile::exists(strShm))
            return std::make_unique<QTemporaryDir>(strShm + QStringLiteral("/mekaro-fuzz-XXXXXX"));
        return std::make_unique<QTemporaryDir>();
    }();
    if (!pDir->isValid())
        FuzzFail("no scratch folder");
    return *pDir;
}

void WriteFile(const QString& strPath, QByteArrayView bytes)
{
    QFile file(strPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes.data(), bytes.size()) != bytes.size())
        FuzzFail("cannot write a scratch file");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const QByteArrayView input(reinterpret_cast<const char*>(pData), static_cast<qsizetype>(nSize));
    const qsizetype nSplit = input.indexOf('\0');
    const QByteArrayView definitions = nSplit < 0 ? input : input.first(nSplit);
    const QByteArrayView titles = nSplit < 0 ? QByteArrayView() : input.sliced(nSplit + 1);

    const QDir dir(ScratchDir().path());
    WriteFile(dir.filePath(QStringLiteral("definice.xml")), definitions);
    WriteFile(dir.filePath(QStringLiteral("titles.def")), titles);

    SilentMessageSink messages;
    CMekaro1Doc doc(messages, dir);
    const bool bLoaded = doc.OnNewDocument();
    for (ItemCategory category : kAllCategories) {
        const int nCount = doc.Count(category);
        FUZZ_CHECK(nCount >= 0 && nCount <= CMekaro1Doc::kTableSize);
        if (!bLoaded)
            FUZZ_CHECK(nCount == 0);
        for (int i = 1; i < nCount; ++i)
            FUZZ_CHECK(doc.Items(category)[i - 1].m_nCode <= doc.Items(category)[i].m_nCode);
    }
    if (!bLoaded)
        FUZZ_CHECK(messages.m_nShown > 0);
    return 0;
}
