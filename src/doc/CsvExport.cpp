#include "doc/CsvExport.h"

#include "doc/CategoryInfo.h"
#include "doc/Mekaro1Doc.h"
#include "doc/NumberText.h"
#include "doc/StatementReport.h"

#include "framework/core/CodePage1250.h"

#include <QIODevice>

#include <algorithm>
#include <iterator>

namespace {

constexpr char kLineEnd[] = "\r\n";

} // namespace

CCsvExport::CCsvExport(const CMekaro1Doc& doc)
    : m_doc(doc)
{
}

QByteArray CCsvExport::QuoteField(const QByteArray& field)
{
    const bool bNeedsQuotes = field.contains(',') || field.contains('"') || field.contains('\r') || field.contains('\n');
    if (!bNeedsQuotes)
        return field;
    QByteArray quoted = field;
    quoted.replace("\"", "\"\"");
    return '"' + quoted + '"';
}

QByteArray CCsvExport::TextField(const QByteArray& text)
{
    QByteArray field = text;
    for (char& c : field) {
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    }
    static constexpr char kFormulaStarts[] = {'=', '+', '-', '@', '\t', '\r'};
    if (!text.isEmpty() && std::find(std::begin(kFormulaStarts), std::end(kFormulaStarts), text.front())
                               != std::end(kFormulaStarts))
        field.prepend('\'');
    return QuoteField(field);
}

QByteArray CCsvExport::Text() const
{
    QByteArray text = QByteArrayLiteral("category,code,name,count,quantity,price,amount");
    text += kLineEnd;
    for (ItemCategory category : kAllCategories) {
        const CMekaro1Doc::Table& items = m_doc.Items(category);
        for (int i = 0; i < m_doc.Count(category); ++i) {
            const CCodeItem& item = items[i];
            const QList<QByteArray> fields = {
                QByteArray(CCategoryInfo::Of(category).pszCsvName),
                CNumberText::Integer(item.GetCode()),
                TextField(CCodePage1250::ToUnicode(item.m_strName).toUtf8()),
                CNumberText::Integer(item.GetCount()),
                CNumberText::Fixed2(item.GetQuantity()),
                CNumberText::Fixed2(item.m_fPrice),
                CNumberText::Fixed2(CStatementReport::LineAmount(item, category)),
            };
            text += fields.join(',');
            text += kLineEnd;
        }
    }
    return text;
}

bool CCsvExport::Write(QIODevice& device, QString* pstrError) const
{
    const QByteArray text = Text();
    if (device.write(text) == text.size())
        return true;
    if (pstrError != nullptr)
        *pstrError = device.errorString();
    return false;
}
