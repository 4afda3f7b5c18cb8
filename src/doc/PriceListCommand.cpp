// "Načíst ceník ze souboru…": a price list from a CSV file, previewed and applied to the
// statement as one undo step ("načtení ceníku").
#include "doc/InputLimits.h"
#include "doc/Mekaro1Doc.h"
#include "doc/PriceListImport.h"
#include "framework/storage/SourceFile.h"
#include "doc/PriceListPreview.h"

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
    std::optional<CPriceListPreview> preview = CPriceListPreview::Start(pFile->readAll(), m_tables, &strError);
    if (!preview) {
        AfxMessageBox(u"Ceník %1:\n%2"_s.arg(strFile, strError));
        return;
    }
    // The preview may have read the file again with columns the user chose.
    if (m_pDialogs->ConfirmPriceList(*preview) && preview->CanApply())
        ReplaceCodeList(u"načtení ceníku"_s, preview->Plan()->Result());
}
