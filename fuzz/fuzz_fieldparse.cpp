// The number fields of the dialogs: any text either reads as a number or is refused.
// A float that was read formats to a text that reads back as exactly the same float;
// likewise an unsigned number. The filling dialog's "code*N" shorthand never takes a text
// that reads as a plain code, and a shorthand it accepts reads back the same when written
// out again. The input is tried as UTF-8 and as UTF-16.
#include "FuzzTarget.h"
#include "Utf16Input.h"

#include "doc/FillShorthand.h"
#include "framework/text/FieldParse.h"

#include <cmath>
#include <cstring>

namespace {

void CheckNumbers(const QString& strText)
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

void CheckShorthand(const QString& strText)
{
    const std::optional<CFillShorthand> shorthand = CFillShorthand::Parse(strText);
    if (!shorthand)
        return;
    // A text that works as a plain code today keeps that meaning.
    FUZZ_CHECK(!CFieldParse::ParseUnsigned(strText).has_value());
    if (shorthand->GetProblem() != CFillShorthand::Problem::None)
        return;
    FUZZ_CHECK(std::isfinite(shorthand->Quantity()) && shorthand->Quantity() > 0.0f);
    FUZZ_CHECK(!shorthand->IsWhole() || shorthand->Count() >= 1);
    const QString strMultiplier = shorthand->IsWhole() ? CFieldParse::FormatUnsigned(shorthand->Count())
                                                       : CFieldParse::FormatFloat(shorthand->Quantity());
    const std::optional<CFillShorthand> again =
        CFillShorthand::Parse(CFieldParse::FormatUnsigned(shorthand->Code()) + u'*' + strMultiplier);
    FUZZ_CHECK(again.has_value() && again->GetProblem() == CFillShorthand::Problem::None);
    FUZZ_CHECK(again->Code() == shorthand->Code() && again->Quantity() == shorthand->Quantity());
    // A count stays the same count ("1e3" may come back as the count "1000").
    FUZZ_CHECK(!shorthand->IsWhole() || (again->IsWhole() && again->Count() == shorthand->Count()));
}

void CheckText(const QString& strText)
{
    CheckNumbers(strText);
    CheckShorthand(strText);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const char* pText = reinterpret_cast<const char*>(pData);
    CheckText(QString::fromUtf8(pText, static_cast<qsizetype>(nSize)));
    CheckText(Utf16Of(pData, nSize));
    return 0;
}
