#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>

#include <expat.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "doc/CodeTables.h"
#include "doc/ItemCategory.h"
#include "framework/storage/SourceFile.h"

class CMessageSink;
class QIODevice;

// Reads the practice's code list into tables for a statement: the definitions
// file "definice.xml" through Expat, in blocks of 8192 bytes, and the code names from the
// titles file that its root element names, one name per line, addressed by line number.
//
// All loading state lives in this object and reaches the parser's callbacks as its user
// data, so loads are independent of each other. Every failure is told to the user through
// the message sink; Load() then returns nothing and no statement should open.
class CCodeListLoader
{
public:
    CCodeListLoader(CMessageSink& messages, const QDir& codeListDir);
    ~CCodeListLoader();
    CCodeListLoader(const CCodeListLoader&) = delete;
    CCodeListLoader& operator=(const CCodeListLoader&) = delete;

    // The tables (unsorted, in file order) when the whole definitions file was read, also
    // when the titles file could not be opened (the tables then stay empty); nothing after
    // a reported error.
    std::optional<CCodeTables> Load();
    // Whether a file of the code list was there but could not be opened (a busy network
    // folder, a file another program replaces this moment): worth a try again shortly.
    bool FileWasThereButUnread() const { return m_bUnreadFileThere; }

private:
    static void XMLCALL OnXmlStartElement(void* pUserData, const XML_Char* pszName, const XML_Char** ppszAttributes);
    static void XMLCALL OnXmlEndElement(void* pUserData, const XML_Char* pszName);
    static void XMLCALL OnXmlCharacterData(void* pUserData, const XML_Char* pText, int nLength);

    // The elements the loader acts on; everything else is Other and ignored.
    enum class Element { Root, Category, Item, Code, Charge, Other };
    static Element ClassifyElement(const char* pszName, ItemCategory* pCategory);

    void StartElement(const char* pszName, const XML_Char** ppszAttributes);
    void EndElement(const char* pszName);
    void CharacterData(const char* pText, int nLength);

    bool Parse();
    void Tell(const QString& strMessage);
    void NoteIfThereButUnread(const QString& strPath, CSourceFile::Failure failure);
    std::unique_ptr<QIODevice> OpenDefinitions();
    void RefuseForMemory();
    void OpenTitles(const XML_Char** ppszAttributes);
    bool ReadTitles(const QString& strFileName);
    void StartItem(const XML_Char** ppszAttributes);
    void FinishItem();
    void StartValue(const char* pszName);
    void FinishValue();
    QByteArray TitleName(qint32 nTitle) const;

    // Stops the parser with a message about input the loader cannot accept.
    void Refuse(const QString& strMessage);
    int CurrentLine() const;

    CMessageSink& m_messages;
    CCodeTables m_tables;
    QDir m_codeListDir;
    XML_Parser m_parser = nullptr;

    std::optional<ItemCategory> m_loadCategory; // the category element we are in, if any
    Element m_loadElement = Element::Other;     // Code or Charge inside a value element
    std::string m_valueText;                    // the value's text, joined from all its pieces
    bool m_bValueHasText = false;

    QByteArray m_titlesContent;           // the whole titles file, read once
    std::vector<QByteArrayView> m_titles; // its lines without their line breaks
    bool m_bTitlesOpen = false;
    bool m_bLoadAborted = false;
    bool m_bUnreadFileThere = false;

    int m_nOpenItems = 0;                   // item elements entered and not yet left
    std::optional<CCodeItem> m_pItem;       // the item under construction
    ItemCategory m_itemCategory = ItemCategory::Standard; // the table it goes to

    QString m_strRefusal; // set when the input was refused; the message already shown
};
