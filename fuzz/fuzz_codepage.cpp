// Code page 1250: every byte string survives the way to Unicode and back unchanged; a
// Unicode text (the input read as UTF-16) either converts completely and comes back the
// same, or names a character the code page cannot hold; the lossy form keeps the length.
#include "FuzzTarget.h"
#include "Utf16Input.h"

#include "framework/text/CodePage1250.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const QByteArray bytes(reinterpret_cast<const char*>(pData), static_cast<qsizetype>(nSize));
    const QString strUnicode = CCodePage1250::ToUnicode(bytes);
    FUZZ_CHECK(strUnicode.size() == bytes.size());
    FUZZ_CHECK(CCodePage1250::FromUnicode(strUnicode) == bytes);
    FUZZ_CHECK(CCodePage1250::FromUnicodeLossy(strUnicode) == bytes);

    const QString strWide = Utf16Of(pData, nSize);
    QChar chUnmappable;
    const std::optional<QByteArray> narrow = CCodePage1250::FromUnicode(strWide, &chUnmappable);
    const QByteArray lossy = CCodePage1250::FromUnicodeLossy(strWide);
    FUZZ_CHECK(lossy.size() == strWide.size());
    if (narrow) {
        FUZZ_CHECK(*narrow == lossy);
        FUZZ_CHECK(CCodePage1250::ToUnicode(*narrow) == strWide);
    } else {
        FUZZ_CHECK(strWide.contains(chUnmappable));
        FUZZ_CHECK(!CCodePage1250::FromUnicode(chUnmappable).has_value());
    }
    return 0;
}
