// "Načíst ceník ze souboru…": a price list from a CSV file, previewed and applied to the
// statement as one undo step ("načtení ceníku").
#include "doc/InputLimits.h"
#include "doc/Mekaro1Doc.h"
#include "doc/PriceListImport.h"
#include "framework/storage/SourceFile.h"

#include <QIODevice>

using namespace Qt::StringLiterals;

void CMekaro1Doc::OnPricesImport()
{
    if (m_pDialogs == nullptr)
        return;
    const std::optional<QString> path = m_pDialogs->ChoosePriceListFile();
    if (!path)
        return;
    const QString strFile = QDir::toNativeSeparators(*path);
    QString strError;
    const std::unique_ptr<QIODevice> pFile =
        CSourceFile::Open(*path, InputLimits::kPriceListBytes, CSourceFile::Input::FileOnly, &strError);
    if (!pFile) {
        AfxMessageBox(u"Ceník %1 nelze načíst:\n%2"_s.arg(strFile, strError));
        return;
    }
    const std::optional<CPriceListCsv> csv = CPriceListCsv::Read(pFile->readAll(), nullptr, &strError);
    if (!csv) {
        AfxMessageBox(u"Ceník %1:\n%2"_s.arg(strFile, strError));
        return;
    }
    const CPriceListImport plan = CPriceListImport::Plan(m_tables, *csv);
    if (m_pDialogs->ConfirmPriceList(*csv, plan) && plan.CanApply())
        ReplaceCodeList(u"načtení ceníku"_s, plan.Result());
}
