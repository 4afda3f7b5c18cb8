#pragma once

#include "doc/CodeItem.h"
#include "doc/DocumentDialogs.h"
#include "doc/ItemCategory.h"
#include "framework/core/Document.h"

#include <QByteArray>
#include <QDir>

#include <array>
#include <memory>

class CWaitIndicator;

// Command identifiers handled by the statement document.
enum : unsigned {
    ID_FILL = 32771,
    ID_ADD_STANDARD = 32774,
    ID_ADD_PROSTHETICS = 32775,
    ID_ADD_OTHERS = 32776,
    ID_REMOVE_STANDARD = 32777,
    ID_REMOVE_PROSTHETICS = 32778,
    ID_REMOVE_OTHERS = 32779,
    ID_DEFINITIONS_UPDATE = 32795,
};

// A statement: the practice's whole code list in three category tables of 100 slots,
// with the statement's count (standard, prosthetics) or quantity (others) of every code.
//
// Slots 0 to count - 1 of a table hold valid items owned by the document. The tables are
// public: views, dialogs and commands work on them directly.
class CMekaro1Doc : public CDocument
{
    Q_OBJECT

public:
    static constexpr int kTableSize = 100;  // slots per table
    static constexpr int kInsertLimit = 99; // the guarded insertion stops here
    using Table = std::array<std::unique_ptr<CCodeItem>, kTableSize>;

    // The code list ("definice.xml", "titles.def") is read from and written to codeListDir.
    explicit CMekaro1Doc(CMessageSink& messages, const QDir& codeListDir = QDir::current());
    ~CMekaro1Doc() override;

    // --- Tables -------------------------------------------------------------------------
    Table& Items(ItemCategory category);
    const Table& Items(ItemCategory category) const;
    int& Count(ItemCategory category);
    int Count(ItemCategory category) const;

    // Guarded insertion: 1 when stored (pItem is then empty, the document owns the item),
    // -1 when refused with a message (pItem still holds the item).
    int AddStandardItem(std::unique_ptr<CCodeItem>& pItem);
    int AddProstheticsItem(std::unique_ptr<CCodeItem>& pItem);
    int AddOthersItem(std::unique_ptr<CCodeItem>& pItem);
    int AddItem(ItemCategory category, std::unique_ptr<CCodeItem>& pItem);

    // Quick sort of slots lo..hi by code (called with lo < hi).
    void SortStandard(int lo, int hi);
    void SortProsthetics(int lo, int hi);
    void SortOthers(int lo, int hi);
    // Sorts a whole table when it holds more than one item.
    void SortTable(ItemCategory category);

    void SetCodeListChanged(bool b);

    // --- Document ------------------------------------------------------------------------
    bool OnNewDocument() override;
    void Serialize(CArchive& ar) override;
    void DeleteContents() override;

    // Reads the code list of codeListDir into the (empty) tables.
    bool LoadCodeList();
    const QDir& GetCodeListDir() const { return m_codeListDir; }

    // --- Add and remove (the document's side of the commands) ------------------------------
    // Creates the item from the dialog's values, inserts it, and on success sets the
    // modified flag, sorts the table and updates all views. Returns the insertion's result.
    int AddNewItem(ItemCategory category, const CDocumentDialogs::NewItemValues& values);
    // Removes the last item of the table with that code ("kód nenalezen!" / "kód vymazán!").
    // Returns true when an item was removed.
    bool RemoveItemByCode(ItemCategory category, quint32 nCode);
    // Takes the item at index out of the table, keeping the order of the rest (no message,
    // no refresh); used by the list views' Delete key.
    void RemoveItemAt(ItemCategory category, int index);

    // --- Filling -------------------------------------------------------------------------
    int FillCount(quint32 nCode, quint32 n);
    int FillQuantity(quint32 nCode, float q);
    int FillOne(quint32 nCode);
    int AddCountAt(const char* pszTag, int index, quint32 n);
    int AddQuantityAt(const char* pszTag, int index, float q);

    // --- Definitions update --------------------------------------------------------------
    // Writes "definice2.txt", "definice.xml" and "titles.def" into codeListDir; clears
    // m_bCodeListChanged only when all three were written.
    bool WriteDefinitions();

    // --- Commands ------------------------------------------------------------------------
    void SetDialogs(CDocumentDialogs* pDialogs) { m_pDialogs = pDialogs; }
    // Shown while the code list waits for another program's lock (the busy cursor).
    void SetWaitIndicator(CWaitIndicator* pWait) { m_pWaitIndicator = pWait; }
    void OnFill();
    void OnAddStandard();
    void OnAddProsthetics();
    void OnAddOthers();
    void OnRemoveStandard();
    void OnRemoveProsthetics();
    void OnRemoveOthers();
    void OnDefinitionsUpdate();
    void OnUpdateDefinitionsUpdate(CCmdUI* pCmdUI);

    // --- Data ----------------------------------------------------------------------------
    bool m_bCodeListChanged = true;
    Table m_apStandard;
    Table m_apProsthetics;
    Table m_apOthers;
    int m_nStandard = 0;
    int m_nProsthetics = 0;
    int m_nOthers = 0;

private:
    void OnAdd(ItemCategory category);
    void OnRemove(ItemCategory category);

    QDir m_codeListDir;
    CDocumentDialogs* m_pDialogs = nullptr;
    CWaitIndicator* m_pWaitIndicator = nullptr;
};
