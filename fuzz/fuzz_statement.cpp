// The statement file reader: any bytes either become a statement or are refused with a
// message; never a crash, never a table beyond its 100 slots. A statement that was read
// must write out and read back to the same bytes. Read through a pipe (a sequential device
// that gives a few bytes at a time), the same bytes give the same statement or a refusal.
#include "FuzzTarget.h"
#include "PipeDevice.h"
#include "SilentMessageSink.h"

#include "doc/Mekaro1Doc.h"

#include <QBuffer>

namespace {

void CheckTables(const CMekaro1Doc& doc)
{
    for (ItemCategory category : kAllCategories) {
        const int nCount = doc.Count(category);
        FUZZ_CHECK(nCount >= 0 && nCount <= CMekaro1Doc::kTableSize);
    }
}

QByteArray Written(CMekaro1Doc& doc)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString strError;
    FUZZ_CHECK(doc.WriteTo(buffer, &strError));
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    QByteArray input(reinterpret_cast<const char*>(pData), static_cast<qsizetype>(nSize));
    QBuffer buffer(&input);
    buffer.open(QIODevice::ReadOnly);

    SilentMessageSink messages;
    CMekaro1Doc doc(messages);
    QString strError;
    const bool bRead = doc.ReadFrom(buffer, &strError);
    CheckTables(doc);

    PipeDevice pipe(input);
    CMekaro1Doc piped(messages);
    QString strPipeError;
    const bool bPipeRead = piped.ReadFrom(pipe, &strPipeError);
    CheckTables(piped);
    FUZZ_CHECK(bPipeRead == bRead);
    if (!bRead) {
        FUZZ_CHECK(!strError.isEmpty());
        FUZZ_CHECK(!strPipeError.isEmpty());
        return 0;
    }
    FUZZ_CHECK(Written(piped) == Written(doc));

    // Written once, the file is in its canonical form (short length prefixes, floats
    // widened): reading and writing that again changes nothing.
    QByteArray first = Written(doc);
    QBuffer again(&first);
    again.open(QIODevice::ReadOnly);
    CMekaro1Doc reread(messages);
    FUZZ_CHECK(reread.ReadFrom(again, &strError));
    FUZZ_CHECK(again.atEnd());
    FUZZ_CHECK(Written(reread) == first);
    return 0;
}
