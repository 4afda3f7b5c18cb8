#include "doc/Mekaro1Doc.h"

#include "doc/AddItemCommand.h"
#include "doc/CategoryInfo.h"
#include "doc/ItemAmount.h"
#include "doc/CodeListLoader.h"
#include "doc/CodeListLock.h"
#include "doc/CodeListRestoreCommand.h"
#include "doc/CodeListUpdateCommand.h"
#include "doc/PriceListCommand.h"
#include "doc/RemoveItemCommand.h"
#include "framework/document/QueuedMessageSink.h"
#include "doc/ItemStep.h"
#include "doc/Insurers.h"
#include "doc/PropertiesStep.h"
#include "doc/InputLimits.h"
#include "doc/StatementFile.h"
#include "doc/StatementPropertiesBlock.h"
#include "doc/StatementTexts.h"
#include "doc/TableStep.h"

#include "framework/document/CmdUI.h"
#include "framework/document/StandardIds.h"
#include "framework/document/Archive.h"
#include "framework/storage/FileIdentity.h"
#include "framework/storage/PlatformFile.h"
#include "framework/storage/SourceFile.h"

#include <QFileInfo>

#include <new>
#include <utility>

using namespace Qt::StringLiterals;

CMekaro1Doc::CMekaro1Doc(CMessageSink& messages, const QDir& codeListDir)
    : CDocument(messages), m_codeListDir(codeListDir)
{
    MapCommand(ID_FILL, &CMekaro1Doc::OnFill);
    // The lambdas run long after this loop, so category is captured by value; info serves only to
    // look up the two command ids here.
    for (ItemCategory category : kAllCategories) {
        const CCategoryInfo& info = CCategoryInfo::Of(category);
        MapCommandFunction(info.nAddCommand, [this, category] { RunCommand<CAddItemCommand>(category); });
        MapCommandFunction(info.nRemoveCommand, [this, category] { RunCommand<CRemoveItemCommand>(category); });
    }
    MapCommand(ID_DEFINITIONS_UPDATE, &CMekaro1Doc::OnDefinitionsUpdate);
    MapCommand(ID_STATEMENT_PROPERTIES, &CMekaro1Doc::OnStatementProperties);
    MapUpdate(ID_DEFINITIONS_UPDATE, &CMekaro1Doc::OnUpdateDefinitionsUpdate);
    MapCommand(ID_CODELIST_RESTORE, &CMekaro1Doc::OnCodeListRestore);
    MapCommand(ID_PRICES_IMPORT, &CMekaro1Doc::OnPricesImport);
    MapCommand(ID_EDIT_UNDO, &CMekaro1Doc::OnEditUndo);
    MapUpdate(ID_EDIT_UNDO, &CMekaro1Doc::OnUpdateEditUndo);
    MapCommand(ID_EDIT_REDO, &CMekaro1Doc::OnEditRedo);
    MapUpdate(ID_EDIT_REDO, &CMekaro1Doc::OnUpdateEditRedo);
}

CMekaro1Doc::~CMekaro1Doc()
{
    // The steps refer to this document: they go before its tables do.
    GetUndoStack().clear();
}

void CMekaro1Doc::SetCodeListChanged(bool b)
{
    m_bCodeListChanged = b;
    if (!b)
        m_writtenCodeList = m_tables.CodeList(); // all that undoing back to it compares
    else
        m_writtenCodeList.reset(); // the files now hold a list the statement never had (a restore)
}

void CMekaro1Doc::ApplyCodeListEffect(CodeListEffect effect)
{
    switch (effect) {
    case CodeListEffect::None:
        return;
    case CodeListEffect::Changed:
        // Unlike SetCodeListChanged(true), this keeps m_writtenCodeList, since a later undo has to
        // compare against it.
        m_bCodeListChanged = true;
        return;
    case CodeListEffect::Undone:
        // Compares the tables as they stand after the undo. If the written list has a price of 10
        // and an edit made it 12, undoing to 10 clears the flag; undoing something older than the
        // last write sets it. With no written list the first test is true and the empty optional
        // is not dereferenced.
        m_bCodeListChanged = !m_writtenCodeList || !m_writtenCodeList->HasSameCodeList(m_tables);
        return;
    }
}

// --- The writers of the tables -------------------------------------------------------------

void CMekaro1Doc::PutCategory(ItemCategory category, const CCodeTables::CategoryTable& table,
                              CodeListEffect effect)
{
    emit changed(CStatementChange::TablesAboutToBeReset(CStatementChange::TableOf(category)));
    m_tables.SetCategory(category, table);
    ApplyCodeListEffect(effect);
    emit changed(CStatementChange::TablesReset(CStatementChange::TableOf(category)));
}

void CMekaro1Doc::PutItem(ItemCategory category, int index, const CCodeItem& item, CodeListEffect effect,
                          CDocView* pSender)
{
    m_tables.Item(category, index) = item;
    ApplyCodeListEffect(effect);
    emit changed(CStatementChange::ItemChanged(category, index, pSender));
}

// Work summed in keeps its prices while the figure holds it: a change that takes some of it
// away takes it from the newest price first, in the same step (CItemAmount).
void CMekaro1Doc::PushTableStep(const QString& strText, ItemCategory category,
                                const CCodeTables::CategoryTable& after)
{
    CCodeTables::CategoryTable table = after;
    for (int i = 0; i < table.nCount; ++i)
        CItemAmount::TakeAwayNewestFirst(table.items[size_t(i)], category);
    GetUndoStack().push(new CTableStep(*this, strText, category, table));
}

void CMekaro1Doc::PushItemStep(const QString& strText, ItemCategory category, int index, const CCodeItem& after,
                               CodeListEffect effect, CDocView* pSender)
{
    CCodeItem item = after;
    CItemAmount::TakeAwayNewestFirst(item, category);
    GetUndoStack().push(new CItemStep(*this, strText, category, index, item, effect, pSender));
}

void CMekaro1Doc::PutProperties(const CStatementProperties& properties)
{
    m_properties = properties;
    emit changed(CStatementChange::PropertiesChanged());
    emit titleChanged();
}

void CMekaro1Doc::SetProperties(const CStatementProperties& properties)
{
    if (properties == m_properties)
        return;
    GetUndoStack().push(new CPropertiesStep(*this, properties));
}

void CMekaro1Doc::OnStatementProperties()
{
    if (m_pDialogs == nullptr)
        return;
    // An empty result changes nothing; an unchanged one is stopped by SetProperties, so neither
    // leaves an undo step.
    if (const std::optional<CStatementProperties> properties = m_pDialogs->RunPropertiesDialog(m_properties))
        SetProperties(*properties);
}

const CDocumentTexts& CMekaro1Doc::Texts() const
{
    return StatementTexts();
}

QString CMekaro1Doc::GetTitleDetail() const
{
    // "leden 2026, 111 VZP ČR": the period and the insurer, each when the statement has one.
    QStringList parts;
    if (m_properties.period.IsSet())
        parts.append(m_properties.period.Text());
    if (m_properties.identity.nInsurer != CInsurers::kNone)
        parts.append(CInsurers::ShortText(m_properties.identity.nInsurer));
    return parts.join(u", "_s);
}

QString CMekaro1Doc::ProposedFileName() const
{
    QStringList parts;
    const CStatementPeriod& period = m_properties.period;
    if (period.GetKind() == CStatementPeriod::Kind::Month)
        parts.append(u"%1. %2"_s.arg(period.From().month()).arg(period.From().year()));
    else if (period.IsSet())
        parts.append(period.Text());
    if (m_properties.identity.nInsurer != CInsurers::kNone)
        parts.append(CInsurers::ShortText(m_properties.identity.nInsurer));
    return parts.join(u" – "_s);
}

QString CMekaro1Doc::TakeLoadNotice()
{
    return std::exchange(m_strLoadNotice, QString());
}

// --- Document life cycle -----------------------------------------------------------------

bool CMekaro1Doc::ConfirmSave(const QString& strPathName)
{
    if (!m_bUnreadNewerBlock)
        return true;
    // Only the opened file holds the block; one read from a pipe has no file to keep it.
    const QString& strOpened = GetPathName();
    if (QFileInfo(strOpened).isFile() && !CFileIdentity::Same(strPathName, strOpened))
        return true;
    return AfxMessageBox(NewerBlockDroppedQuestion(QDir::toNativeSeparators(strOpened)), MessageIcon::Exclamation,
                         MessageButtons::OkCancel)
        == IDOK;
}

void CMekaro1Doc::OnRestoredAs(const QString& strPathName)
{
    // The copy holds no block of a newer version (the statement never kept it); the file
    // may, and then the first save over it asks, as after opening it.
    QString strError;
    const std::unique_ptr<QIODevice> pFile =
        CSourceFile::Open(strPathName, InputLimits::kStatementBytes, CSourceFile::Input::FileOnly, &strError);
    if (pFile == nullptr)
        return;
    CArchive ar(pFile.get(), CArchive::load);
    CCodeTables tables;
    CStatementPropertiesBlock::Decoded decoded;
    if (LoadStatement(ar, tables, &decoded))
        m_bUnreadNewerBlock = decoded.bNewerVersion;
}

bool CMekaro1Doc::OnSaveDocument(const QString& strPathName)
{
    // A failed save leaves the flag set, so the next attempt asks again.
    if (!CDocument::OnSaveDocument(strPathName))
        return false;
    // The document's file is now the one just written, which holds no foreign block.
    m_bUnreadNewerBlock = false;
    return true;
}

void CMekaro1Doc::DeleteContents()
{
    m_bUnreadNewerBlock = false;
    m_unknownBlockSections.clear();
    emit changed(CStatementChange::TablesAboutToBeReset(CStatementChange::kAllTables));
    m_tables.Clear();
    emit changed(CStatementChange::TablesReset(CStatementChange::kAllTables));
    if (!m_properties.IsEmpty()) {
        m_properties = {};
        emit changed(CStatementChange::PropertiesChanged());
    }
}

void CMekaro1Doc::ResetTables(CCodeTables tables, bool bCodeListChanged)
{
    GetUndoStack().clear();
    emit changed(CStatementChange::TablesAboutToBeReset(CStatementChange::kAllTables));
    m_tables = std::move(tables);
    SetCodeListChanged(bCodeListChanged);
    emit changed(CStatementChange::TablesReset(CStatementChange::kAllTables));
}

void CMekaro1Doc::ResetStatement(CCodeTables tables, const CStatementProperties& properties)
{
    // ResetTables emits signals but does not call UpdateAllViews; PutProperties does, so it comes
    // last and the views then see tables and properties together.
    ResetTables(std::move(tables), true);
    PutProperties(properties);
}

bool CMekaro1Doc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return false;
    return LoadCodeList();
}

bool CMekaro1Doc::LoadCodeList()
{
    std::optional<CCodeTables> tables;
    // Why a load failed is told once the folder is free for other programs again, and only
    // for the last try: a file of the list that is there but cannot be opened for a moment
    // (a busy network folder) is tried again first, as a held file is.
    std::unique_ptr<CQueuedMessageSink> pRefusals;
    bool bLocked = true;
    bool bUnreadFileThere = false;
    CPlatformFile::RetryWhileHeld(
        [&] {
            pRefusals = std::make_unique<CQueuedMessageSink>();
            bUnreadFileThere = false;
            // Held for the whole read: an update of another program is never seen half done.
            CCodeListLock lock(m_codeListDir, Messages(), m_pWaitIndicator);
            bLocked = lock.Acquire();
            if (!bLocked)
                return true;
            try {
                CCodeListLoader loader(*pRefusals, m_codeListDir);
                tables = loader.Load();
                bUnreadFileThere = loader.FileWasThereButUnread();
            } catch (const std::bad_alloc&) {
                pRefusals->ShowMessage(u"Nedostatek paměti při čtení číselníku!"_s, MessageIcon::Error,
                                       MessageButtons::Ok);
            }
            return !bUnreadFileThere;
        },
        [&] { return bUnreadFileThere; });
    if (!bLocked)
        return false;
    pRefusals->ShowThrough(Messages());
    if (!tables) {
        DeleteContents();
        return false;
    }
    for (ItemCategory category : kAllCategories)
        tables->SortTable(category);
    ResetTables(std::move(*tables), m_bCodeListChanged);
    return true;
}

// --- Commands ------------------------------------------------------------------------------

void CMekaro1Doc::OnFill()
{
    if (m_pDialogs == nullptr)
        return;
    // Every confirmation in the dialog is a step of its own and shows in the views at once;
    // the views are told once more when the dialog has closed, however it closed.
    m_pDialogs->RunFillDialog(*this);
    RefreshViews();
}

void CMekaro1Doc::RefreshViews()
{
    emit changed(CStatementChange::Refresh());
}

void CMekaro1Doc::OnDefinitionsUpdate()
{
    RunCommand<CCodeListUpdateCommand>();
}

void CMekaro1Doc::OnUpdateDefinitionsUpdate(CCmdUI* pCmdUI)
{
    // Only ever disables; when the flag is set, the command's state is left as it came.
    if (!m_bCodeListChanged)
        pCmdUI->Enable(false);
}

void CMekaro1Doc::OnCodeListRestore()
{
    RunCommand<CCodeListRestoreCommand>();
}

void CMekaro1Doc::OnPricesImport()
{
    RunCommand<CPriceListCommand>();
}

// --- Undo and redo -------------------------------------------------------------------------

void CMekaro1Doc::OnEditUndo()
{
    GetUndoStack().undo();
}

void CMekaro1Doc::OnEditRedo()
{
    GetUndoStack().redo();
}

void CMekaro1Doc::OnUpdateEditUndo(CCmdUI* pCmdUI)
{
    const QUndoStack& stack = GetUndoStack();
    // Runs whenever the command's state is asked for, so the step's name in the menu text follows
    // the top of the stack and falls back to the bare word when there is none.
    pCmdUI->Enable(stack.canUndo());
    pCmdUI->SetText(stack.canUndo() ? u"&Zpět: %1"_s.arg(stack.undoText()) : u"&Zpět"_s);
}

void CMekaro1Doc::OnUpdateEditRedo(CCmdUI* pCmdUI)
{
    const QUndoStack& stack = GetUndoStack();
    pCmdUI->Enable(stack.canRedo());
    pCmdUI->SetText(stack.canRedo() ? u"Z&novu: %1"_s.arg(stack.redoText()) : u"Z&novu"_s);
}
