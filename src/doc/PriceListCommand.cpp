#include "doc/PriceListCommand.h"

#include "doc/DocumentDialogs.h"
#include "doc/InputLimits.h"
#include "doc/Mekaro1Doc.h"
#include "doc/PriceListImport.h"
#include "doc/PriceListPreview.h"
#include "framework/storage/SourceFile.h"

#include <QIODevice>

using namespace Qt::StringLiterals;

CPriceListCommand::CPriceListCommand(CMekaro1Doc& doc, CDocumentDialogs& dialogs)
    : m_doc(doc), m_dialogs(dialogs)
{
}

void CPriceListCommand::Run()
{
    const std::optional<QString> path = m_dialogs.ChoosePriceListFile();
    if (!path)
        return;
    const QString strFile = QDir::toNativeSeparators(*path);
    QString strError;
    const std::unique_ptr<QIODevice> pFile =
        CSourceFile::Open(*path, InputLimits::kPriceListBytes, CSourceFile::Input::FileOnly, &strError);
    if (!pFile) {
        m_doc.AfxMessageBox(u"Ceník %1 nelze načíst:\n%2"_s.arg(strFile, strError));
        return;
    }
    // The preview shares the bytes the file was read into (a copy would hold the file twice
    // while the preview is open).
    std::optional<CPriceListPreview> preview =
        CPriceListPreview::Start(CSourceFile::ContentsOf(*pFile), m_doc.Tables(), &strError);
    if (!preview) {
        m_doc.AfxMessageBox(u"Ceník %1:\n%2"_s.arg(strFile, strError));
        return;
    }
    // The preview may have read the file again with columns the user chose.
    if (m_dialogs.ConfirmPriceList(*preview) && preview->CanApply())
        m_doc.ReplaceCodeList(u"načtení ceníku"_s, preview->Plan()->Result());
}
