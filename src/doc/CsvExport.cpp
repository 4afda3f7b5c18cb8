#include "doc/CsvExport.h"

#include "doc/CategoryInfo.h"
#include "doc/ItemAmount.h"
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

// A number as a Czech spreadsheet reads it: decimal comma, no grouping.
QByteArray DecimalComma(double d)
{
    return CNumberText::Fixed2(d).replace('.', ',');
}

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

QString CCsvExport::Header(Dialect dialect)
{
    return dialect == Dialect::Spreadsheet ? QStringLiteral(u"Kategorie;Kód;Název;Počet;Množství;Cena za jednotku;Částka")
                                           : QStringLiteral(u"category,code,name,count,quantity,price,amount");
}

QChar CCsvExport::DecimalMark(Dialect dialect)
{
    return dialect == Dialect::Spreadsheet ? QChar(u',') : QChar(u'.');
}

QByteArray CCsvExport::Text() const
{
    return m_dialect == Dialect::Spreadsheet ? SpreadsheetText() : PlainText();
}

QByteArray CCsvExport::SpreadsheetText() const
{
    constexpr char kSeparator = ';';
    QByteArray text = QByteArrayLiteral("\xEF\xBB\xBF");
    text += Header(Dialect::Spreadsheet).toUtf8();
    text += kLineEnd;
    for (ItemCategory category : kAllCategories) {
        const QByteArray categoryField = QuoteField(CCategoryInfo::Of(category).Title().toUtf8(), kSeparator);
        const CMekaro1Doc::Table& items = m_doc.Items(category);
        for (int i = 0; i < m_doc.Count(category); ++i) {
            const CCodeItem& item = items[i];
            for (const CItemAmount::Line& line : CItemAmount::LinesOf(item, category, CItemAmount::CurrentPrice::Always)) {
                const QList<QByteArray> fields = {
                    categoryField,
                    CNumberText::Integer(item.GetCode()),
                    TextField(CCodePage1250::ToUnicode(item.m_strName).toUtf8(), kSeparator),
                    CNumberText::Integer(line.nCount),
                    DecimalComma(line.dQuantity),
                    CNumberText::ExactPrice(line.fPrice, ','),
                    line.amount.CommaText(),
                };
                text += fields.join(kSeparator);
                text += kLineEnd;
            }
        }
    }
    return text;
}

QByteArray CCsvExport::PlainText() const
{
    QByteArray text = Header(Dialect::Plain).toUtf8();
    text += kLineEnd;
    for (ItemCategory category : kAllCategories) {
        const CMekaro1Doc::Table& items = m_doc.Items(category);
        for (int i = 0; i < m_doc.Count(category); ++i) {
            const CCodeItem& item = items[i];
            for (const CItemAmount::Line& line : CItemAmount::LinesOf(item, category, CItemAmount::CurrentPrice::Always)) {
                const QList<QByteArray> fields = {
                    QByteArray(CCategoryInfo::Of(category).pszCsvName),
                    CNumberText::Integer(item.GetCode()),
                    TextField(CCodePage1250::ToUnicode(item.m_strName).toUtf8()),
                    CNumberText::Integer(line.nCount),
                    CNumberText::Fixed2(line.dQuantity),
                    CNumberText::ExactPrice(line.fPrice, '.'),
                    line.amount.PointText(),
                };
                text += fields.join(',');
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
    if (pstrError != nullptr)
        *pstrError = strError;
    return false;
}
