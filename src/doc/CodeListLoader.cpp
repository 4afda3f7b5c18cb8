#include "doc/CodeListLoader.h"

#include "doc/CategoryInfo.h"
#include "doc/InputLimits.h"
#include "doc/LeadingNumber.h"
#include "framework/document/MessageSink.h"

#include "framework/storage/PlatformFile.h"
#include "framework/storage/SourceFile.h"

#include <QIODevice>

#include <array>
#include <utility>
#include <cstring>
#include <limits>
#include <new>

using namespace Qt::StringLiterals;

namespace {

const QString kDefinitionsFileName = u"definice.xml"_s;

// The lines of a text file: one name per line whatever its length, without the line
// break (CR LF or LF). A last line without a line break is kept whole. The lines are views
// into content, which must outlive them.
std::vector<QByteArrayView> SplitLines(const QByteArray& content)
{
    std::vector<QByteArrayView> lines;
    const QByteArrayView all(content);
    qsizetype start = 0;
    while (start < all.size()) {
        const qsizetype end = all.indexOf('\n', start);
        if (end < 0) {
            lines.push_back(all.sliced(start));
            break;
        }
        qsizetype lineEnd = end;
        if (lineEnd > start && all[lineEnd - 1] == '\r')
            --lineEnd;
        lines.push_back(all.sliced(start, lineEnd - start));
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

CCodeListLoader::CCodeListLoader(CMessageSink& messages, const QDir& codeListDir)
    : m_messages(messages), m_codeListDir(codeListDir)
{
}

void CCodeListLoader::Tell(const QString& strMessage)
{
    m_messages.ShowMessage(strMessage, MessageIcon::Error, MessageButtons::Ok);
}

std::optional<CCodeTables> CCodeListLoader::Load()
{
    if (!Parse())
        return std::nullopt;
    // What loads must also save, recover and write back within the bounds it is read with.
    if (m_tables.NameBytes() > InputLimits::kNamesTotalBytes) {
        Tell(u"Soubor %1 nelze načíst jako číselník:\nnázvy položek mají dohromady více než povolených %2"_s.arg(
            kDefinitionsFileName, CSourceFile::SizeText(InputLimits::kNamesTotalBytes)));
        return std::nullopt;
    }
    return std::move(m_tables); // a loader reads once: its tables go to the caller whole
}

CCodeListLoader::~CCodeListLoader()
{
    if (m_parser != nullptr)
        XML_ParserFree(m_parser);
}

bool CCodeListLoader::Parse()
{
    const std::unique_ptr<QIODevice> pFile = OpenDefinitions();
    if (!pFile)
        return false;
    m_parser = XML_ParserCreate(nullptr);
    if (m_parser == nullptr) {
        Tell(u"Není pamět pro alokaci XML parseru!"_s);
        return false;
    }
    XML_SetUserData(m_parser, this);
    XML_SetStartElementHandler(m_parser, &CCodeListLoader::OnXmlStartElement);
    XML_SetEndElementHandler(m_parser, &CCodeListLoader::OnXmlEndElement);
    XML_SetCharacterDataHandler(m_parser, &CCodeListLoader::OnXmlCharacterData);

    // The file is in memory already (read whole within its bound): parsed in one go.
    const QByteArray& bytes = CSourceFile::ContentsOf(*pFile);
    static_assert(InputLimits::kDefinitionsBytes <= std::numeric_limits<int>::max());
    if (XML_Parse(m_parser, bytes.constData(), static_cast<int>(bytes.size()), XML_TRUE) == XML_STATUS_ERROR) {
        // A refusal has already been told; anything else is the parser's own complaint.
        if (m_strRefusal.isEmpty()) {
            Tell(u"Parse error at line %1:\n%2\n"_s.arg(
                QString::number(XML_GetCurrentLineNumber(m_parser)),
                QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(m_parser)))));
        }
        return false;
    }
    return true;
}

void CCodeListLoader::NoteIfThereButUnread(const QString& strPath, CSourceFile::Failure failure)
{
    // Not opened or not read (a busy network folder may give either for a moment).
    if (failure != CSourceFile::Failure::Refused
        && CPlatformFile::StatusOf(strPath, CPlatformFile::Links::Follow).kind != CFileKind::Kind::Missing)
        m_bUnreadFileThere = true;
}

// Only a regular file within its limit is read; nothing of it is read before that is known.
std::unique_ptr<QIODevice> CCodeListLoader::OpenDefinitions()
{
    QString strError;
    CSourceFile::Failure failure = CSourceFile::Failure::CannotOpen;
    std::unique_ptr<QIODevice> pFile =
        CSourceFile::Open(m_codeListDir.filePath(kDefinitionsFileName), InputLimits::kDefinitionsBytes,
                          CSourceFile::Input::FileOnly, &strError, &failure);
    if (pFile)
        return pFile;
    NoteIfThereButUnread(m_codeListDir.filePath(kDefinitionsFileName), failure);
    switch (failure) {
    case CSourceFile::Failure::Refused:
        Tell(u"Soubor %1 nelze načíst jako číselník:\n%2"_s.arg(kDefinitionsFileName, strError));
        break;
    case CSourceFile::Failure::ReadFailed:
        Tell(u"Chyba při čtení ze souboru definice2.xml!"_s);
        break;
    case CSourceFile::Failure::CannotOpen:
        Tell(u"Nemohu otevřít soubor definice2.xml"_s);
        break;
    }
    return nullptr;
}

// --- Expat callbacks -----------------------------------------------------------------------
// No exception may pass through the parser's C code: a failed allocation stops the load.

void XMLCALL CCodeListLoader::OnXmlStartElement(void* pUserData, const XML_Char* pszName,
                                                const XML_Char** ppszAttributes)
{
    auto* pLoader = static_cast<CCodeListLoader*>(pUserData);
    try {
        pLoader->StartElement(pszName, ppszAttributes);
    } catch (const std::bad_alloc&) {
        pLoader->RefuseForMemory();
    }
}

void XMLCALL CCodeListLoader::OnXmlEndElement(void* pUserData, const XML_Char* pszName)
{
    auto* pLoader = static_cast<CCodeListLoader*>(pUserData);
    try {
        pLoader->EndElement(pszName);
    } catch (const std::bad_alloc&) {
        pLoader->RefuseForMemory();
    }
}

void XMLCALL CCodeListLoader::OnXmlCharacterData(void* pUserData, const XML_Char* pText, int nLength)
{
    auto* pLoader = static_cast<CCodeListLoader*>(pUserData);
    try {
        pLoader->CharacterData(pText, nLength);
    } catch (const std::bad_alloc&) {
        pLoader->RefuseForMemory();
    }
}

void CCodeListLoader::RefuseForMemory()
{
    m_pItem.reset();
    m_valueText = std::string();
    Refuse(u"Nedostatek paměti při čtení souboru %1!"_s.arg(kDefinitionsFileName));
}

// --- Element handling ------------------------------------------------------------------------

// Names are compared exactly, case included; *pCategory receives a category element's table.
// The three names of every item are told apart by their first letter before they are
// compared: they are nearly all the elements of a code list.
CCodeListLoader::Element CCodeListLoader::ClassifyElement(const char* pszName, ItemCategory* pCategory)
{
    switch (pszName[0]) {
    case 'c':
        if (std::strcmp(pszName, "code") == 0)
            return Element::Code;
        if (std::strcmp(pszName, "charge") == 0)
            return Element::Charge;
        break;
    case 'i':
        if (std::strcmp(pszName, "item") == 0)
            return Element::Item;
        break;
    default:
        break;
    }
    if (const std::optional<ItemCategory> category = CCategoryInfo::FromXmlElement(pszName)) {
        *pCategory = *category;
        return Element::Category;
    }
    if (std::strcmp(pszName, "Mekaro") == 0)
        return Element::Root;
    return Element::Other; // every other element is ignored
}

void CCodeListLoader::StartElement(const char* pszName, const XML_Char** ppszAttributes)
{
    if (m_bLoadAborted || !m_strRefusal.isEmpty())
        return;
    ItemCategory category = ItemCategory::Standard;
    switch (ClassifyElement(pszName, &category)) {
    case Element::Root:
        OpenTitles(ppszAttributes);
        break;
    case Element::Category:
        m_loadCategory = category;
        break;
    case Element::Item:
        StartItem(ppszAttributes);
        break;
    case Element::Code:
    case Element::Charge:
        StartValue(pszName);
        break;
    case Element::Other:
        break;
    }
}

void CCodeListLoader::EndElement(const char* pszName)
{
    if (m_bLoadAborted || !m_strRefusal.isEmpty())
        return;
    ItemCategory category = ItemCategory::Standard;
    switch (ClassifyElement(pszName, &category)) {
    case Element::Root:
        m_titles.clear();
        m_titlesContent.clear();
        m_bTitlesOpen = false;
        break;
    case Element::Category:
        m_loadCategory.reset(); // any category's end tag leaves the category
        break;
    case Element::Item:
        FinishItem();
        break;
    case Element::Code:
    case Element::Charge:
        FinishValue();
        m_loadElement = Element::Other;
        break;
    case Element::Other:
        break;
    }
}

// The text of one value may come in several pieces (a block boundary, an entity, a line
// break): the pieces are joined and converted once, at the value's end tag.
void CCodeListLoader::CharacterData(const char* pText, int nLength)
{
    if (m_bLoadAborted || !m_strRefusal.isEmpty() || m_loadElement == Element::Other)
        return;
    m_valueText.append(pText, static_cast<size_t>(nLength));
    m_bValueHasText = true;
}

void CCodeListLoader::StartValue(const char* pszName)
{
    if (m_nOpenItems == 0) {
        Refuse(u"Soubor %1 má na řádku %2 element %3 mimo položku (item)!"_s.arg(
            kDefinitionsFileName, QString::number(CurrentLine()), QString::fromUtf8(pszName)));
        return;
    }
    m_loadElement = std::strcmp(pszName, "code") == 0 ? Element::Code : Element::Charge;
    m_valueText.clear();
    m_bValueHasText = false;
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
    if (!ReadTitles(strFileName) && m_strRefusal.isEmpty()) {
        Tell(u"Nemohu otevřít soubor s názvy kódů!"_s);
        m_bLoadAborted = true;
    }
}

// Reads the whole titles file once; every item then finds its name by line number.
bool CCodeListLoader::ReadTitles(const QString& strFileName)
{
    QString strPath = strFileName;
    strPath.replace(u'\\', u'/');
    if (strFileName.isEmpty())
        return false;
    QString strError;
    CSourceFile::Failure failure = CSourceFile::Failure::CannotOpen;
    const std::unique_ptr<QIODevice> pFile = CSourceFile::Open(
        m_codeListDir.filePath(strPath), InputLimits::kTitlesBytes, CSourceFile::Input::FileOnly, &strError, &failure);
    if (!pFile) {
        NoteIfThereButUnread(m_codeListDir.filePath(strPath), failure);
        if (failure == CSourceFile::Failure::Refused)
            Refuse(u"Soubor %1 nelze načíst jako soubor s názvy kódů:\n%2"_s.arg(strFileName, strError));
        return false;
    }
    m_titlesContent = CSourceFile::ContentsOf(*pFile);
    m_titles = SplitLines(m_titlesContent);
    // A name is one line: no line may be longer than a name in a statement may be.
    for (size_t i = 0; i < m_titles.size(); ++i) {
        if (m_titles[i].size() > InputLimits::kTitleLineBytes) {
            Refuse(u"Soubor %1 má na řádku %2 název delší než povolených %3!"_s.arg(strFileName)
                       .arg(i + 1)
                       .arg(CSourceFile::SizeText(InputLimits::kTitleLineBytes)));
            m_titles.clear();
            return false;
        }
    }
    m_bTitlesOpen = true;
    return true;
}

void CCodeListLoader::StartItem(const XML_Char** ppszAttributes)
{
    ++m_nOpenItems;
    const std::optional<ItemCategory> category = m_loadCategory;
    if (!category)
        return; // an item outside any category creates nothing
    if (m_pItem) {
        Refuse(u"Soubor %1 má na řádku %2 položku (item) uvnitř jiné položky!"_s.arg(kDefinitionsFileName)
                   .arg(CurrentLine()));
        return;
    }
    if (m_tables.Count(*category) >= CCodeTables::kTableSize) {
        Refuse(u"Soubor %1 má v kategorii %2 více než %3 kódů!"_s.arg(kDefinitionsFileName,
                                                                   QLatin1StringView(CCategoryInfo::Of(*category).pszXmlElement))
                   .arg(CCodeTables::kTableSize));
        return;
    }
    if (ppszAttributes == nullptr || ppszAttributes[0] == nullptr) {
        Refuse(u"Položka na řádku %1 souboru %2 nemá číslo názvu!"_s.arg(CurrentLine()).arg(kDefinitionsFileName));
        return;
    }
    const qint32 nTitle = LeadingInt(QByteArrayView(ppszAttributes[1]));
    if (nTitle < 0) {
        Refuse(u"Položka na řádku %1 souboru %2 má záporné číslo názvu (%3)!"_s.arg(CurrentLine())
                   .arg(kDefinitionsFileName)
                   .arg(nTitle));
        return;
    }
    if (!m_bTitlesOpen) {
        Refuse(u"Položka na řádku %1 souboru %2 neleží v elementu Mekaro, který určuje soubor s názvy kódů!"_s
                   .arg(CurrentLine())
                   .arg(kDefinitionsFileName));
        return;
    }
    m_pItem = CCodeItem();
    m_pItem->m_strName = TitleName(nTitle);
    m_itemCategory = *category;
}

// The item is counted in its table. A figure the statement has not got yet starts at zero.
void CCodeListLoader::FinishItem()
{
    if (m_nOpenItems > 0)
        --m_nOpenItems;
    std::optional<CCodeItem> item = std::exchange(m_pItem, std::nullopt);
    if (!item || !m_loadCategory)
        return; // an item whose category ended inside it is not counted
    if (!CCategoryInfo::Of(m_itemCategory).CountsTimes())
        item->m_fQuantity = 0.0f;
    else
        item->m_nCount = 0;
    m_tables.Append(m_itemCategory, std::move(*item)); // room was checked when the item started
}

// A value outside a category, or in an item outside a category, is ignored.
void CCodeListLoader::FinishValue()
{
    if (!m_pItem || !m_loadCategory || !m_bValueHasText)
        return;
    const QByteArrayView text(m_valueText.data(), static_cast<qsizetype>(m_valueText.size()));
    if (m_loadElement == Element::Code)
        m_pItem->SetCode(LeadingInt(text));
    else if (m_loadElement == Element::Charge)
        m_pItem->m_fPrice = static_cast<float>(LeadingDouble(text));
}

// Title N is line N of the titles file (0 = first line); a number past the last line
// gives the last line, an empty file an empty name.
QByteArray CCodeListLoader::TitleName(qint32 nTitle) const
{
    if (m_titles.empty())
        return {};
    const size_t index = qMin(static_cast<size_t>(nTitle), m_titles.size() - 1);
    return m_titles[index].toByteArray();
}

void CCodeListLoader::Refuse(const QString& strMessage)
{
    if (!m_strRefusal.isEmpty())
        return;
    m_strRefusal = strMessage;
    Tell(strMessage);
    XML_StopParser(m_parser, XML_FALSE);
}

// Expat counts the lines up to where it stands on every call: asked only for a message.
int CCodeListLoader::CurrentLine() const
{
    return static_cast<int>(XML_GetCurrentLineNumber(m_parser));
}
