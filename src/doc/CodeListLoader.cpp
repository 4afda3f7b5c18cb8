#include "doc/CodeListLoader.h"

#include "doc/LeadingNumber.h"
#include "doc/Mekaro1Doc.h"

#include <QFile>

#include <array>

using namespace Qt::StringLiterals;

namespace {

const QString kDefinitionsFileName = u"definice.xml"_s;

// The category element's name as it stands in the definitions file, for messages.
QString CategoryElementName(ItemCategory category)
{
    switch (category) {
    case ItemCategory::Standard:
        return u"STANDARD"_s;
    case ItemCategory::Prosthetics:
        return u"PROTETIK"_s;
    case ItemCategory::Others:
        break;
    }
    return u"OTHERS"_s;
}

// Where the lines of a text file lie: one name per line whatever its length, without the
// line break (CR LF or LF). A last line without a line break is kept whole. Only the
// positions are kept, so a long titles file costs no allocation per line.
std::vector<std::pair<qsizetype, qsizetype>> FindLines(const QByteArray& content)
{
    std::vector<std::pair<qsizetype, qsizetype>> lines;
    qsizetype start = 0;
    while (start < content.size()) {
        qsizetype end = content.indexOf('\n', start);
        if (end < 0) {
            lines.emplace_back(start, content.size() - start);
            break;
        }
        qsizetype lineEnd = end;
        if (lineEnd > start && content[lineEnd - 1] == '\r')
            --lineEnd;
        lines.emplace_back(start, lineEnd - start);
        start = end + 1;
    }
    return lines;
}

// A file name taken from the definitions file must stay inside the code list's folder:
// no absolute path, no way up with "..". Backslashes count as separators too, as the
// definitions may come from Windows.
bool IsInsideFolder(const QString& strFileName)
{
    if (strFileName.isEmpty())
        return true; // opening it fails with the usual message
    QString strPath = strFileName;
    strPath.replace(u'\\', u'/');
    if (QDir::isAbsolutePath(strPath) || strPath.startsWith(u'/') || strPath.contains(u':'))
        return false;
    const QString strClean = QDir::cleanPath(strPath);
    return strClean != ".."_L1 && !strClean.startsWith("../"_L1);
}

} // namespace

CCodeListLoader::CCodeListLoader(CMekaro1Doc& doc, const QDir& codeListDir)
    : m_doc(doc), m_codeListDir(codeListDir)
{
}

CCodeListLoader::~CCodeListLoader()
{
    if (m_parser != nullptr)
        XML_ParserFree(m_parser);
}

bool CCodeListLoader::Load()
{
    QFile file(m_codeListDir.filePath(kDefinitionsFileName));
    if (!file.open(QIODevice::ReadOnly)) {
        m_doc.AfxMessageBox(u"Nemohu otevřít soubor definice2.xml"_s);
        return false;
    }
    m_parser = XML_ParserCreate(nullptr);
    if (m_parser == nullptr) {
        m_doc.AfxMessageBox(u"Není pamět pro alokaci XML parseru!"_s);
        return false;
    }
    XML_SetUserData(m_parser, this);
    XML_SetStartElementHandler(m_parser, &CCodeListLoader::OnXmlStartElement);
    XML_SetEndElementHandler(m_parser, &CCodeListLoader::OnXmlEndElement);
    XML_SetCharacterDataHandler(m_parser, &CCodeListLoader::OnXmlCharacterData);

    std::array<char, kBlockSize> buffer;
    for (;;) {
        const qint64 nRead = file.read(buffer.data(), kBlockSize);
        if (nRead < 0) {
            m_doc.AfxMessageBox(u"Chyba při čtení ze souboru definice2.xml!"_s);
            return false;
        }
        const bool bFinal = file.atEnd();
        if (XML_Parse(m_parser, buffer.data(), static_cast<int>(nRead), bFinal) == XML_STATUS_ERROR) {
            // A refusal has already been told; anything else is the parser's own complaint.
            if (m_strRefusal.isEmpty()) {
                m_doc.AfxMessageBox(u"Parse error at line %1:\n%2\n"_s.arg(
                    QString::number(XML_GetCurrentLineNumber(m_parser)),
                    QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(m_parser)))));
            }
            return false;
        }
        if (bFinal)
            return true;
    }
}

// --- Expat callbacks -----------------------------------------------------------------------

void XMLCALL CCodeListLoader::OnXmlStartElement(void* pUserData, const XML_Char* pszName,
                                                const XML_Char** ppszAttributes)
{
    static_cast<CCodeListLoader*>(pUserData)->StartElement(QByteArrayView(pszName), ppszAttributes);
}

void XMLCALL CCodeListLoader::OnXmlEndElement(void* pUserData, const XML_Char* pszName)
{
    static_cast<CCodeListLoader*>(pUserData)->EndElement(QByteArrayView(pszName));
}

void XMLCALL CCodeListLoader::OnXmlCharacterData(void* pUserData, const XML_Char* pText, int nLength)
{
    static_cast<CCodeListLoader*>(pUserData)->CharacterData(QByteArrayView(pText, nLength));
}

// --- Element handling ------------------------------------------------------------------------

// The tests are independent of each other and run in this order.
void CCodeListLoader::StartElement(QByteArrayView name, const XML_Char** ppszAttributes)
{
    if (m_bLoadAborted || !m_strRefusal.isEmpty())
        return;
    if (name == "Mekaro") {
        OpenTitles(ppszAttributes);
        if (m_bLoadAborted || !m_strRefusal.isEmpty())
            return;
    }
    if (name == "STANDARD")
        m_strLoadCategory = "ST";
    else if (name == "PROTETIK")
        m_strLoadCategory = "PR";
    else if (name == "OTHERS")
        m_strLoadCategory = "OT";
    if (name == "item") {
        StartItem(ppszAttributes);
        if (!m_strRefusal.isEmpty())
            return;
    }
    if (name == "code" || name == "charge") {
        if (m_nOpenItems == 0) {
            Refuse(u"Soubor %1 má na řádku %2 element %3 mimo položku (item)!"_s.arg(
                kDefinitionsFileName, QString::number(CurrentLine()), QString::fromUtf8(name)));
            return;
        }
        m_strLoadElement = name.toByteArray();
        m_strValueText.clear();
        m_bValueHasText = false;
    }
}

void CCodeListLoader::EndElement(QByteArrayView name)
{
    if (m_bLoadAborted || !m_strRefusal.isEmpty())
        return;
    if (name == "code" || name == "charge") {
        FinishValue();
        m_strLoadElement.clear();
    }
    if (name == "item")
        FinishItem();
    if (name == "STANDARD" || name == "PROTETIK" || name == "OTHERS")
        m_strLoadCategory.clear();
    if (name == "Mekaro") {
        m_titlesContent.clear();
        m_titleLines.clear();
        m_bTitlesOpen = false;
    }
}

// The text of one value may come in several pieces (a block boundary, an entity, a line
// break): the pieces are joined and converted once, at the value's end tag.
void CCodeListLoader::CharacterData(QByteArrayView text)
{
    if (m_bLoadAborted || !m_strRefusal.isEmpty() || m_strLoadElement.isEmpty())
        return;
    m_strValueText.append(text);
    m_bValueHasText = true;
}

void CCodeListLoader::OpenTitles(const XML_Char** ppszAttributes)
{
    if (ppszAttributes == nullptr || ppszAttributes[0] == nullptr) {
        Refuse(u"Soubor %1 neuvádí v elementu Mekaro soubor s názvy kódů!"_s.arg(kDefinitionsFileName));
        return;
    }
    const QString strFileName = QString::fromUtf8(ppszAttributes[1]);
    if (!IsInsideFolder(strFileName)) {
        Refuse(u"Soubor s názvy kódů „%1“ musí ležet ve složce souboru %2!"_s.arg(strFileName,
                                                                                 kDefinitionsFileName));
        return;
    }
    if (!ReadTitles(strFileName)) {
        m_doc.AfxMessageBox(u"Nemohu otevřít soubor s názvy kódů!"_s);
        m_bLoadAborted = true;
    }
}

// Reads the whole titles file once; every item then finds its name by line number.
bool CCodeListLoader::ReadTitles(const QString& strFileName)
{
    QString strPath = strFileName;
    strPath.replace(u'\\', u'/');
    QFile file(m_codeListDir.filePath(strPath));
    if (strFileName.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    m_titleLines = FindLines(content);
    m_titlesContent = content;
    m_bTitlesOpen = true;
    return true;
}

void CCodeListLoader::StartItem(const XML_Char** ppszAttributes)
{
    ++m_nOpenItems;
    const std::optional<ItemCategory> category = LoadCategory();
    if (!category)
        return; // an item outside any category creates nothing
    const int nLine = CurrentLine();
    if (m_pItem) {
        Refuse(u"Soubor %1 má na řádku %2 položku (item) uvnitř jiné položky!"_s.arg(kDefinitionsFileName)
                   .arg(nLine));
        return;
    }
    if (m_doc.Count(*category) >= CMekaro1Doc::kTableSize) {
        Refuse(u"Soubor %1 má v kategorii %2 více než %3 kódů!"_s.arg(kDefinitionsFileName,
                                                                   CategoryElementName(*category))
                   .arg(CMekaro1Doc::kTableSize));
        return;
    }
    if (ppszAttributes == nullptr || ppszAttributes[0] == nullptr) {
        Refuse(u"Položka na řádku %1 souboru %2 nemá číslo názvu!"_s.arg(nLine).arg(kDefinitionsFileName));
        return;
    }
    const qint32 nTitle = LeadingInt(QByteArrayView(ppszAttributes[1]));
    if (nTitle < 0) {
        Refuse(u"Položka na řádku %1 souboru %2 má záporné číslo názvu (%3)!"_s.arg(nLine)
                   .arg(kDefinitionsFileName)
                   .arg(nTitle));
        return;
    }
    if (!m_bTitlesOpen) {
        Refuse(u"Položka na řádku %1 souboru %2 neleží v elementu Mekaro, který určuje soubor s názvy kódů!"_s
                   .arg(nLine)
                   .arg(kDefinitionsFileName));
        return;
    }
    m_pItem = std::make_unique<CCodeItem>();
    m_pItem->m_strName = TitleName(nTitle);
    m_itemCategory = *category;
}

// The item is counted in its table. A figure the statement has not got yet starts at zero.
void CCodeListLoader::FinishItem()
{
    if (m_nOpenItems > 0)
        --m_nOpenItems;
    if (!m_pItem || !LoadCategory())
        return;
    if (m_itemCategory == ItemCategory::Others)
        m_pItem->m_fQuantity = 0.0f;
    else
        m_pItem->m_nCount = 0;
    int& nCount = m_doc.Count(m_itemCategory);
    m_doc.Items(m_itemCategory)[nCount] = std::move(m_pItem);
    ++nCount;
}

// A value outside a category, or in an item outside a category, is ignored.
void CCodeListLoader::FinishValue()
{
    if (!m_pItem || !LoadCategory() || !m_bValueHasText)
        return;
    if (m_strLoadElement == "code")
        m_pItem->SetCode(LeadingInt(m_strValueText));
    else if (m_strLoadElement == "charge")
        m_pItem->m_fPrice = static_cast<float>(LeadingDouble(m_strValueText));
}

// Title N is line N of the titles file (0 = first line); a number past the last line
// gives the last line, an empty file an empty name.
QByteArray CCodeListLoader::TitleName(qint32 nTitle) const
{
    if (m_titleLines.empty())
        return {};
    const size_t index = qMin(static_cast<size_t>(nTitle), m_titleLines.size() - 1);
    const auto [start, length] = m_titleLines[index];
    return m_titlesContent.mid(start, length);
}

std::optional<ItemCategory> CCodeListLoader::LoadCategory() const
{
    if (m_strLoadCategory == "ST")
        return ItemCategory::Standard;
    if (m_strLoadCategory == "PR")
        return ItemCategory::Prosthetics;
    if (m_strLoadCategory == "OT")
        return ItemCategory::Others;
    return std::nullopt;
}

void CCodeListLoader::Refuse(const QString& strMessage)
{
    if (!m_strRefusal.isEmpty())
        return;
    m_strRefusal = strMessage;
    m_doc.AfxMessageBox(strMessage);
    XML_StopParser(m_parser, XML_FALSE);
}

int CCodeListLoader::CurrentLine() const
{
    return static_cast<int>(XML_GetCurrentLineNumber(m_parser));
}
