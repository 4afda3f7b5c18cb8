// The code list loader: one input is split at its first NUL byte into a definitions file
// ("definice.xml") and a titles file ("titles.def"), which are written into a scratch
// folder and read by the code list loader, then sorted as a new statement sorts them. Any
// input either loads or is refused with a message; the tables stay within their 100 slots
// and come out in order of code. The document's lock around a load reads nothing of the
// input and has tests of its own: leaving it out makes each run about twice as fast.
#include "FuzzTarget.h"
#include "SilentMessageSink.h"

#include "doc/CodeListLoader.h"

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
    CCodeListLoader loader(messages, dir);
    std::optional<CCodeTables> tables = loader.Load();
    if (!tables) {
        FUZZ_CHECK(messages.m_nShown > 0);
        return 0;
    }
    for (ItemCategory category : kAllCategories) {
        tables->SortTable(category);
        const int nCount = tables->Count(category);
        FUZZ_CHECK(nCount >= 0 && nCount <= CCodeTables::kTableSize);
        for (int i = 1; i < nCount; ++i)
            FUZZ_CHECK(tables->Items(category)[i - 1].m_nCode <= tables->Items(category)[i].m_nCode);
    }
    return 0;
}
