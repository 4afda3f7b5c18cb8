// The number fields of the dialogs: any text either reads as a number or is refused.
// A float that was read formats to a text that reads back as exactly the same float;
// likewise an unsigned number. The input is tried as UTF-8 and as UTF-16.
#include "FuzzTarget.h"
#include "Utf16Input.h"

#include "framework/core/FieldParse.h"

#include <cmath>
#include <cstring>

namespace {

void CheckText(const QString& strText)
{
    if (const std::optional<float> f = CFieldParse::ParseFloat(strText)) {
        FUZZ_CHECK(std::isfinite(*f));
        const std::optional<float> again = CFieldParse::ParseFloat(CFieldParse::FormatFloat(*f));
        FUZZ_CHECK(again.has_value());
        FUZZ_CHECK(std::memcmp(&*again, &*f, sizeof(float)) == 0 || (*f == 0.0f && *again == 0.0f));
    }
    if (const std::optional<quint32> n = CFieldParse::ParseUnsigned(strText)) {
        const QString strFormatted = CFieldParse::FormatUnsigned(*n);
        FUZZ_CHECK(CFieldParse::ParseUnsigned(strFormatted) == n);
        FUZZ_CHECK(CFieldParse::ParseFloat(strText).has_value());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const char* pText = reinterpret_cast<const char*>(pData);
    CheckText(QString::fromUtf8(pText, static_cast<qsizetype>(nSize)));
    CheckText(Utf16Of(pData, nSize));
    return 0;
}
