// The price list reader: any bytes are read as a CSV price list, with the columns found by
// the header or guessed, and again with columns chosen by hand. Either nothing is read (a
// reason is given) or every row it keeps has a line of the file, a code and a finite price
// that is not negative, and every refused row names its line. The plan against a statement
// with a few codes never fails on what the reader kept.
#include "FuzzTarget.h"

#include "doc/CodeTables.h"
#include "doc/PriceListCsv.h"
#include "doc/PriceListImport.h"

#include <QByteArray>

#include <cmath>

namespace {

const CCodeTables& SomeStatement()
{
    static const CCodeTables tables = [] {
        CCodeTables made;
        for (qint32 nCode : {101, 102, 103}) {
            CCodeItem item;
            item.m_nCode = nCode;
            item.m_strName = "Vykon";
            item.m_fPrice = 100.0f;
            made.AddItem(ItemCategory::Standard, item);
        }
        return made;
    }();
    return tables;
}

void Check(const QByteArray& bytes, const CPriceListCsv::Columns* pColumns)
{
    QString strError;
    const std::optional<CPriceListCsv> csv = CPriceListCsv::Read(bytes, pColumns, &strError);
    if (!csv) {
        FUZZ_CHECK(!strError.isEmpty());
        return;
    }
    const qsizetype nLines = bytes.count('\n') + 1;
    for (const CPriceListCsv::Row& row : csv->Rows()) {
        FUZZ_CHECK(row.nLine >= 1 && row.nLine <= nLines);
        FUZZ_CHECK(std::isfinite(row.fPrice) && row.fPrice >= 0.0f);
    }
    for (const CPriceListCsv::Problem& problem : csv->Problems()) {
        FUZZ_CHECK(problem.nLine >= 1 && problem.nLine <= nLines);
        FUZZ_CHECK(!problem.strWhy.isEmpty());
    }
    CPriceListImport::Plan(SomeStatement(), *csv);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const QByteArray bytes(reinterpret_cast<const char*>(pData), static_cast<qsizetype>(nSize));
    Check(bytes, nullptr);
    const CPriceListCsv::Columns chosen{1, 0, 2, 3};
    Check(bytes, &chosen);
    return 0;
}
