#include "doc/CsvExport.h"

#include "doc/CategoryInfo.h"
#include "doc/Insurers.h"
#include "doc/ItemAmount.h"
#include "doc/ItemFields.h"
#include "doc/Mekaro1Doc.h"
#include "doc/NumberText.h"
#include "doc/StatementReport.h"

#include "framework/text/CodePage1250.h"
#include "framework/storage/SafeSave.h"

#include <QFileDevice>
#include <QIODevice>

#include <algorithm>
#include <iterator>

namespace {

constexpr char kLineEnd[] = "\r\n";

} // namespace

CCsvExport::CCsvExport(const CMekaro1Doc& doc, Dialect dialect)
    : m_doc(doc), m_dialect(dialect)
{
}

QByteArray CCsvExport::QuoteField(const QByteArray& field, char separator)
{
    // Blanks at either end are kept inside quotes (a reader trims them outside).
    const bool bEdgeBlank = !field.isEmpty() && (field.front() == ' ' || field.front() == '\t' || field.back() == ' '
                                                 || field.back() == '\t');
    const bool bNeedsQuotes = bEdgeBlank || field.contains(separator) || field.contains('"') || field.contains('\r')
                              || field.contains('\n');
    if (!bNeedsQuotes)
        return field;
    QByteArray quoted = field;
    quoted.replace("\"", "\"\"");
    return '"' + quoted + '"';
}

QByteArray CCsvExport::TextField(const QByteArray& text, char separator)
{
    // Line breaks become blanks (a name is one line; the price list reader refuses one
    // spread over several); every other byte is kept, tabs and control characters too.
    QByteArray field = text;
    for (char& c : field) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    // A leading apostrophe is doubled, so that the reader, which takes the defence's
    // apostrophe off, gives the name back with its own.
    static constexpr char kFormulaStarts[] = {'=', '+', '-', '@', '\t', '\r', '\''};
    if (!field.isEmpty() && std::find(std::begin(kFormulaStarts), std::end(kFormulaStarts), field.front())
                               != std::end(kFormulaStarts))
        field.prepend('\'');
    return QuoteField(field, separator);
}

QString CCsvExport::Header(Dialect dialect, int nExport)
{
    const bool bSpreadsheet = dialect == Dialect::Spreadsheet;
    QStringList headings;
    for (const CItemField& field : ItemFields::All()) {
        if (field.pszPlainHeading == nullptr || field.nSinceExport > nExport)
            continue;
        headings.append(bSpreadsheet ? QString::fromUtf16(field.pszSpreadsheetHeading)
                                     : QString::fromLatin1(field.pszPlainHeading));
    }
    return headings.join(bSpreadsheet ? u';' : u',');
}

QString CCsvExport::Header(Dialect dialect)
{
    return Header(dialect, ItemFields::NewestExport());
}

QString CCsvExport::IdentityHeader()
{
    return QStringLiteral(u"Pojišťovna;IČZ;IČP;Odbornost");
}

QChar CCsvExport::DecimalMark(Dialect dialect)
{
    return dialect == Dialect::Spreadsheet ? QChar(u',') : QChar(u'.');
}

QByteArray CCsvExport::Text() const
{
    const bool bSpreadsheet = m_dialect == Dialect::Spreadsheet;
    const char separator = bSpreadsheet ? ';' : ',';
    QByteArray text = bSpreadsheet ? QByteArrayLiteral("\xEF\xBB\xBF") : QByteArray();
    text += Header(m_dialect).toUtf8();
    // The spreadsheet form says on every line whom the statement is billed to.
    QList<QByteArray> identityFields;
    if (bSpreadsheet) {
        text += ';' + IdentityHeader().toUtf8();
        const CStatementIdentity& identity = m_doc.Properties().identity;
        identityFields = {TextField(CInsurers::Text(identity.nInsurer).toUtf8(), separator),
                          identity.strIcz.toLatin1(), identity.strIcp.toLatin1(), identity.strSpecialty.toLatin1()};
    }
    text += kLineEnd;
    for (ItemCategory category : kAllCategories) {
        const CMekaro1Doc::Table& items = m_doc.Items(category);
        for (int i = 0; i < m_doc.Count(category); ++i) {
            const CCodeItem& item = items[i];
            for (const CItemAmount::Line& line : CItemAmount::LinesOf(item, category, CItemAmount::CurrentPrice::Always)) {
                QList<QByteArray> fields;
                for (const CItemField& field : ItemFields::All()) {
                    const CItemField::CsvCell cell = bSpreadsheet ? field.SpreadsheetCell : field.PlainCell;
                    if (cell != nullptr)
                        fields.append(cell(item, category, line));
                }
                text += (fields + identityFields).join(separator);
                text += kLineEnd;
            }
        }
    }
    return text;
}

bool CCsvExport::Write(QIODevice& device, QString* pstrError) const
{
    const QByteArray text = Text();
    QString strError;
    // A file names the system's reason, also for a write it took only in part.
    if (auto* pFile = qobject_cast<QFileDevice*>(&device); pFile != nullptr) {
        if (CSafeSave::Write(*pFile, text, &strError))
            return true;
    } else if (device.write(text) == text.size()) {
        return true;
    } else {
        strError = device.errorString();
    }
    // The caller's string is set only on failure; after a success it keeps its earlier content.
    if (pstrError != nullptr)
        *pstrError = strError;
    return false;
}
