/*
 * Produces the three code list files from a statement's tables: a text file with codes, names and
 * prices, an XML file with codes and prices, and a titles file with the names. The XML refers to a
 * name by its line number in the titles file, so XmlDefinitions and Titles must walk the same
 * categories and slots in the same order. Names go out as the bytes the items hold, without
 * conversion. The Write methods build a whole text and pass it to WriteAll.
 */
#include "doc/DefinitionsWriter.h"

#include "doc/CategoryInfo.h"
#include "doc/Mekaro1Doc.h"
#include "doc/NumberText.h"

#include <QIODevice>

namespace {

constexpr char kLineEnd[] = "\r\n";

void AppendLine(QByteArray& text, const QByteArray& line)
{
    text += line;
    text += kLineEnd;
}

// A name is one line of the titles file. A line break inside a name (possible only from a
// statement file) would move every later name to another title number, so it becomes a blank.
QByteArray NameLine(const QByteArray& name)
{
    if (!name.contains('\r') && !name.contains('\n'))
        return name;
    QByteArray line = name;
    // Each byte is replaced separately, so a CR LF pair turns into two blanks and the name keeps
    // its length.
    line.replace('\r', ' ').replace('\n', ' ');
    return line;
}

} // namespace

CDefinitionsWriter::CDefinitionsWriter(const CMekaro1Doc& doc)
    : m_doc(doc)
{
}

QByteArray CDefinitionsWriter::TextDefinitions() const
{
    QByteArray text;
    AppendLine(text, "//SOUBOR definic pro program mekaro");
    AppendLine(text, "//velikost radku je maximalne 256 znaku");
    AppendLine(text, {});
    for (ItemCategory category : kAllCategories) {
        const CCategoryInfo& info = CCategoryInfo::Of(category);
        AppendLine(text, info.pszTextStart);
        const CMekaro1Doc::Table& items = m_doc.Items(category);
        // Each item takes exactly three lines, code, name and price; a line break left in the name
        // would add a fourth and shift what follows.
        for (int i = 0; i < m_doc.Count(category); ++i) {
            AppendLine(text, CNumberText::Integer(items[i].m_nCode));
            AppendLine(text, NameLine(items[i].m_strName));
            AppendLine(text, CNumberText::Fixed2(items[i].m_fPrice));
        }
        AppendLine(text, info.pszTextEnd);
        AppendLine(text, {});
    }
    AppendLine(text, "END DEFFILE");
    AppendLine(text, {});
    return text;
}

QByteArray CDefinitionsWriter::XmlDefinitions() const
{
    QByteArray text;
    AppendLine(text, "<?xml version=\"1.0\"?>");
    AppendLine(text, "<!-- SOUBOR definic pro program mekaro -->");
    AppendLine(text, "<Mekaro names=\"titles.def\">");
    int nTitle = 0; // title numbers run on across the categories: an item's line in titles.def
    for (ItemCategory category : kAllCategories) {
        const QByteArray element = CCategoryInfo::Of(category).pszXmlElement;
        AppendLine(text, '<' + element + '>');
        const CMekaro1Doc::Table& items = m_doc.Items(category);
        // nTitle starts at 0 and is not reset per category: after two standard items with titles 0
        // and 1, the first prosthetics item gets title 2.
        for (int i = 0; i < m_doc.Count(category); ++i, ++nTitle) {
            AppendLine(text, "<item title=\"" + CNumberText::Integer(nTitle) + "\">");
            // Only numbers are written as element content, so no XML escaping is needed; a name
            // placed here would need it.
            AppendLine(text, "  <code>" + CNumberText::Integer(items[i].m_nCode) + "</code>");
            AppendLine(text, "  <charge>" + CNumberText::Fixed2(items[i].m_fPrice) + "</charge>");
            AppendLine(text, " </item>");
        }
        AppendLine(text, "</" + element + '>');
        if (category != kAllCategories[kCategoryCount - 1]) // no empty line before the root's end
            AppendLine(text, {});
    }
    AppendLine(text, "</Mekaro>");
    return text;
}

QByteArray CDefinitionsWriter::Titles() const
{
    QByteArray text;
    for (ItemCategory category : kAllCategories) {
        const CMekaro1Doc::Table& items = m_doc.Items(category);
        // An empty name still gets its own line. Skipping it would make every later title number
        // in the XML point to the wrong name.
        for (int i = 0; i < m_doc.Count(category); ++i)
            AppendLine(text, NameLine(items[i].m_strName));
    }
    return text;
}

bool CDefinitionsWriter::WriteTextDefinitions(QIODevice& device, QString* pstrError) const
{
    return WriteAll(device, TextDefinitions(), pstrError);
}

bool CDefinitionsWriter::WriteXmlDefinitions(QIODevice& device, QString* pstrError) const
{
    return WriteAll(device, XmlDefinitions(), pstrError);
}

bool CDefinitionsWriter::WriteTitles(QIODevice& device, QString* pstrError) const
{
    return WriteAll(device, Titles(), pstrError);
}

bool CDefinitionsWriter::WriteAll(QIODevice& device, const QByteArray& text, QString* pstrError)
{
    // Success means that the device took every byte; a partial write returns false with the
    // device's error text, and what was already written stays in the device.
    if (device.write(text) == text.size())
        return true;
    if (pstrError != nullptr)
        *pstrError = device.errorString();
    return false;
}
