#pragma once

#include "doc/CodeItem.h"
#include "doc/CodeListEffect.h"
#include "doc/CodeTables.h"
#include "doc/CommandIds.h"
#include "doc/DocumentDialogs.h"
#include "doc/FillTarget.h"
#include "doc/ItemCategory.h"
#include "doc/StatementChange.h"
#include "doc/StatementProperties.h"
#include "framework/document/Document.h"

#include <QByteArray>
#include <QDir>
#include <QList>

#include <array>
#include <memory>
#include <optional>

class CWaitIndicator;

// A statement: the practice's whole code list in three category tables of 100 slots,
// with the statement's count (standard, prosthetics) or quantity (others) of every code.
//
// The document owns its tables and is their only writer: every change is one of its
// methods below, recorded as one step on the undo stack. Views and readers see the tables
// read-only and follow the changes through one signal, changed, which tells each change as a
// CStatementChange (a table re-made, an item changed, the properties) as it happens.
class CMekaro1Doc : public CDocument
{
    Q_OBJECT

public:
    static constexpr int kTableSize = CCodeTables::kTableSize;
    static constexpr int kInsertLimit = CCodeTables::kInsertLimit;
    using Table = CCodeTables::Table;

    // The code list ("definice.xml", "titles.def") is read from and written to codeListDir.
    explicit CMekaro1Doc(CMessageSink& messages, const QDir& codeListDir = QDir::current());
    ~CMekaro1Doc() override;

    // --- Tables (read-only) ---------------------------------------------------------------
    const CCodeTables& Tables() const { return m_tables; }
    const Table& Items(ItemCategory category) const { return m_tables.Items(category); }
    int Count(ItemCategory category) const { return m_tables.Count(category); }

    // --- Document ------------------------------------------------------------------------
    bool OnNewDocument() override;
    void Serialize(CArchive& ar) override;
    qint64 MaxFileBytes() const override; // InputLimits::kStatementBytes
    void DeleteContents() override;
    // A file whose block behind the tables came from a newer version loses it when saved
    // over: that is asked first (OK saves). Saving under another name keeps the file as it
    // is and asks nothing.
    bool ConfirmSave(const QString& strPathName) override;
    bool OnSaveDocument(const QString& strPathName) override;
    void OnRestoredAs(const QString& strPathName) override;

    // Reads the code list of codeListDir into the tables (sorted); false after a reported
    // refusal, the tables then stay empty.
    bool LoadCodeList();
    const QDir& GetCodeListDir() const { return m_codeListDir; }
    // Puts whole tables in place as the document's contents (a statement read elsewhere),
    // without an undo step; the undo history starts again. Told as one reset of all tables.
    void ResetTables(CCodeTables tables, bool bCodeListChanged);
    // A statement made elsewhere (statements summed) as the document's whole contents:
    // tables and properties, without an undo step; its code list counts as changed.
    void ResetStatement(CCodeTables tables, const CStatementProperties& properties);

    // --- Properties ------------------------------------------------------------------------
    // The period the statement covers and its note.
    const CStatementProperties& Properties() const { return m_properties; }
    // Gives the statement new properties: one undo step, none when nothing differs.
    void SetProperties(const CStatementProperties& properties);
    // The period behind the statement's title in the main window, when it has one.
    QString GetTitleDetail() const override;
    // "10. 2026 – 111 VZP ČR": the period (a month as "10. 2026", a range by its days) and the
    // insurer, each when the statement has one.
    QString ProposedFileName() const override;
    const CDocumentTexts& Texts() const override; // the statement's words
    // Why the last open skipped what stood behind the tables (empty: nothing skipped);
    // taking it clears it, so it is told once.
    QString TakeLoadNotice();

    // --- Add and remove (the document's side of the commands) ------------------------------
    // Creates the item from the dialog's values and inserts it (guarded), then sorts the
    // table: one undo step. Returns 1, or -1 when refused with a message.
    int AddNewItem(ItemCategory category, const CDocumentDialogs::NewItemValues& values);
    // Removes the last item of the table with that code ("kód nenalezen!" / "kód vymazán!").
    // Returns true when an item was removed.
    bool RemoveItemByCode(ItemCategory category, quint32 nCode);
    // Takes the item at index out of the table, keeping the order of the rest, and re-sorts
    // it: one undo step without a message (the list views' Delete key, and RemoveItemByCode).
    // False when index is no valid slot.
    bool RemoveItemAt(ItemCategory category, int index);
    // Gives the item at index the name, price and figures of values (its code stays): one
    // undo step, also when nothing differs, since a confirmed edit always marks the code
    // list as changed. pSender is the view that made the edit: it is not told again.
    bool EditItemAt(ItemCategory category, int index, const CCodeItem& values, CDocView* pSender = nullptr);

    // --- Whole code list ------------------------------------------------------------------
    // Puts tables that differ only in the code list (a price list read in) in place as one
    // undo step named strText; the code list is marked as changed. False when nothing
    // differs (no step then).
    bool ReplaceCodeList(const QString& strText, const CCodeTables& after);

    // --- Filling -------------------------------------------------------------------------
    // Each returns 1 when the code's item was found (a refusal or an unknown code is shown
    // and returns 0). The item whose figure changed, if one did, is put into *pChanged:
    // the item is found once, here (CFillTarget), and the caller need not look again.
    int FillCount(quint32 nCode, quint32 n, std::optional<CFillTarget>* pChanged = nullptr);
    int FillQuantity(quint32 nCode, float q, std::optional<CFillTarget>* pChanged = nullptr);
    int FillOne(quint32 nCode, std::optional<CFillTarget>* pChanged = nullptr);
    // The additions by the tables' short tags ("S", "PR", "OST"); the lookups use the
    // category forms.
    int AddCountAt(const char* pszTag, int index, quint32 n);
    int AddQuantityAt(const char* pszTag, int index, float q);
    int AddCountAt(ItemCategory category, int index, quint32 n, std::optional<CFillTarget>* pChanged = nullptr);
    int AddQuantityAt(ItemCategory category, int index, float q, std::optional<CFillTarget>* pChanged = nullptr);

    // --- Definitions update --------------------------------------------------------------
    // Writes "definice2.txt", "definice.xml" and "titles.def" into codeListDir; clears
    // the code list's changed flag only when all three were written.
    bool WriteDefinitions();

    // --- Views -----------------------------------------------------------------------------
    // Tells every view to show the statement again whole (CStatementChange::Refresh), with
    // nothing changed.
    void RefreshViews();

    // --- Commands ------------------------------------------------------------------------
    // The handlers of the command map. Those that ask the user run a command object beside
    // the document (CAddItemCommand, CRemoveItemCommand, CCodeListUpdateCommand,
    // CCodeListRestoreCommand, CPriceListCommand) through the dialogs given here, which then
    // calls the document's own steps above; without dialogs they do nothing.
    void SetDialogs(CDocumentDialogs* pDialogs) { m_pDialogs = pDialogs; }
    // Shown while the code list waits for another program's lock (the busy cursor).
    void SetWaitIndicator(CWaitIndicator* pWait) { m_pWaitIndicator = pWait; }
    CWaitIndicator* GetWaitIndicator() const { return m_pWaitIndicator; }
    void OnFill();
    // "Aktualizovat": the changes against the folder's code list first, written only after
    // "Zapsat"; "Číselník je beze změn" when there are none.
    void OnDefinitionsUpdate();
    // "Vlastnosti výkazu…": the period and the note, through the properties dialog.
    void OnStatementProperties();
    void OnUpdateDefinitionsUpdate(CCmdUI* pCmdUI);
    // "Obnovit číselník ze zálohy…": a backup chosen from the list is put back in place.
    void OnCodeListRestore();
    // "Načíst ceník ze souboru…": a CSV price list, previewed, applied as one undo step.
    void OnPricesImport();
    void OnEditUndo();
    void OnEditRedo();
    void OnUpdateEditUndo(CCmdUI* pCmdUI);
    void OnUpdateEditRedo(CCmdUI* pCmdUI);

    // --- Code list state -----------------------------------------------------------------
    // Set while the code list differs from the definitions files: set by every change of
    // the code list, cleared by a successful definitions update. Undoing a change sets it
    // again unless the code list is then exactly the one last written; filling never
    // touches it. A statement starts with it set.
    bool IsCodeListChanged() const { return m_bCodeListChanged; }
    // Clearing the flag records the current code list as the one the files hold; setting it
    // forgets that list (the files were replaced by another, as by a restore).
    void SetCodeListChanged(bool b);

signals:
    // Every change of the statement's tables and properties, in the order it happens: the one
    // way the views and their models learn of changes (the title and the modified flag are
    // the document's own signals, which the frames follow).
    void changed(const CStatementChange& change);

private:
    friend class CTableStep;
    friend class CItemStep;
    friend class CPropertiesStep;

    // The writers the undo steps use. Each tells the views through changed: a table step as
    // the table's reset (its about-to phase first), an item step as the item changed (with
    // its sender the first time, so the editing view is spared), a properties step as the
    // properties changed.
    void PutCategory(ItemCategory category, const CCodeTables::CategoryTable& table, CodeListEffect effect);
    void PutItem(ItemCategory category, int index, const CCodeItem& item, CodeListEffect effect, CDocView* pSender);
    void ApplyCodeListEffect(CodeListEffect effect);
    void PutProperties(const CStatementProperties& properties);

    // Records a change of a whole table as one step.
    void PushTableStep(const QString& strText, ItemCategory category, const CCodeTables::CategoryTable& after);
    // Records a change of one item's values as one step.
    void PushItemStep(const QString& strText, ItemCategory category, int index, const CCodeItem& after,
                      CodeListEffect effect, CDocView* pSender = nullptr);

    // Runs a command that asks the user on this document: nothing without dialogs.
    template <class TCommand, class... TArgs>
    void RunCommand(TArgs... args)
    {
        if (m_pDialogs != nullptr)
            TCommand(*this, *m_pDialogs).Run(args...);
    }

    CCodeTables m_tables;
    bool m_bCodeListChanged = true;
    CStatementProperties m_properties;
    QString m_strLoadNotice;
    // The opened file holds a block of a newer version that the tables do not carry.
    bool m_bUnreadNewerBlock = false;
    // Sections of the opened file's block that this program does not know: written back
    // unchanged.
    QList<QByteArray> m_unknownBlockSections;
    // The tables as they were when the flag was last cleared (the code list the definitions
    // files hold); none while the statement's code list has never been written.
    std::optional<CCodeTables> m_writtenCodeList;
    QDir m_codeListDir;
    CDocumentDialogs* m_pDialogs = nullptr;
    CWaitIndicator* m_pWaitIndicator = nullptr;
};
