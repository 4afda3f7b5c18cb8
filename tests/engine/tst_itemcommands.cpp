/*
 * Runs the document's item commands, through direct calls and through OnCmdMsg, and checks what
 * they store, say and announce. CommandFixture joins a document to scripted dialogs, a message
 * sink and a change recorder. The sink reads the recorder's count as each message appears, which
 * lets a test check whether the views heard of a change before or after the user did. Tests that
 * check flags or notices fill their tables first and then clear both, so that what they see
 * afterwards comes from the tested step alone.
 */
#include "doc/Mekaro1Doc.h"
#include "framework/document/CmdUI.h"
#include "support/ChangeRecorder.h"
#include "support/RecordingMessageSink.h"
#include "support/StatementFixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <deque>

using namespace Qt::StringLiterals;

namespace {

// Dialog answers scripted by the test; nothing in a queue means Cancel.
class ScriptedDialogs : public CDocumentDialogs
{
public:
    // The run is counted before the answer is taken, so a cancelled dialog counts as well;
    // cancelledDialogsChangeNothing relies on that.
    std::optional<NewItemValues> RunNewItemDialog() override
    {
        ++m_nNewItemRuns;
        return Take(m_newItems);
    }
    std::optional<quint32> RunDeleteItemDialog() override
    {
        ++m_nDeleteRuns;
        return Take(m_deleteCodes);
    }
    // Each scripted code goes to FillOne while the dialog is still running, like a user confirming
    // codes one after another. With no codes it returns at once, which serves as Cancel, but the
    // document is still noted.
    void RunFillDialog(CMekaro1Doc& doc) override
    {
        m_pFilledDoc = &doc;
        for (quint32 nCode : m_fillCodes)
            doc.FillOne(nCode);
    }

    std::deque<NewItemValues> m_newItems;
    std::deque<quint32> m_deleteCodes;
    QList<quint32> m_fillCodes;
    int m_nNewItemRuns = 0;
    int m_nDeleteRuns = 0;
    CMekaro1Doc* m_pFilledDoc = nullptr;

private:
    // Answers leave in the order the test listed them, one for each run.
    template <class T>
    static std::optional<T> Take(std::deque<T>& queue)
    {
        if (queue.empty())
            return std::nullopt;
        // The answer is moved out before the pop, because pop_front destroys the element that
        // front refers to.
        T answer = std::move(queue.front());
        queue.pop_front();
        return answer;
    }
};

// Notes how often the views had been told of a change when each message was shown.
class OrderRecordingSink : public RecordingMessageSink
{
public:
    // The count is taken before the message is passed on. A value of 0 means nothing had been told
    // yet, while -1 means no recorder is attached.
    int ShowMessage(const QString& strText, MessageIcon icon, MessageButtons buttons) override
    {
        m_updatesAtMessage.append(m_pChanges != nullptr ? m_pChanges->Told() : -1);
        return RecordingMessageSink::ShowMessage(strText, icon, buttons);
    }
    // Not owned. It may stay null, as in commandsWithoutDialogsDoNothing.
    CChangeRecorder* m_pChanges = nullptr;
    // One entry for each message, in the order shown.
    QList<int> m_updatesAtMessage;
};

struct CommandFixture
{
    CommandFixture()
    {
        // The links are set in the constructor's body, when all the members have been built.
        doc.SetDialogs(&dialogs);
        messages.m_pChanges = &changes;
    }
    // Fresh flags, as after a save and a definitions update, and nothing told yet (the
    // fixture's items are told as new contents).
    void ClearFlags()
    {
        doc.SetModifiedFlag(false);
        doc.SetCodeListChanged(false);
        changes.Clear();
    }

    // The order of these members matters: they are built from top to bottom, the document takes
    // the sink and the recorder takes the document.
    OrderRecordingSink messages;
    CMekaro1Doc doc{messages};
    CChangeRecorder changes{doc};
    ScriptedDialogs dialogs;
};

// Puts the items in without AddNewItem, and they stay in the order given: {4, 3, 1, 2} leaves 4 in
// slot 0. Code 7 gets the name "n7".
void Fill(CMekaro1Doc& doc, ItemCategory category, const QList<int>& codes)
{
    for (int nCode : codes)
        PutItem(doc, category, nCode, "n" + QByteArray::number(nCode), 1.0f);
}

// Reads only the slots below the count; the rest of the table holds empty items.
QList<QByteArray> NamesOf(const CMekaro1Doc& doc, ItemCategory category)
{
    QList<QByteArray> names;
    for (int i = 0; i < doc.Count(category); ++i)
        names.append(doc.Items(category)[static_cast<size_t>(i)].m_strName);
    return names;
}

// Range(10, 3) gives 10, 11, 12; a count of zero gives an empty list.
QList<int> Range(int first, int count)
{
    QList<int> codes;
    for (int i = 0; i < count; ++i)
        codes.append(first + i);
    return codes;
}

} // namespace

// The macro specialises a Qt template, so it has to stand outside the unnamed namespace and ahead
// of the data columns that use the type.
Q_DECLARE_METATYPE(ItemCategory)

class TestItemCommands : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
    // row, so the two names must change together.
    void addNewItem_data();
    void addNewItem();
    void addNewItemStoresValuesBitForBit();
    void removeItemByCode_data();
    void removeItemByCode();
    void removeItemByCodeTakesTheLastMatch();
    void removeItemAtOnlyTakesTheItemOut();
    void cancelledDialogsChangeNothing();
    void commandsRunTheirDialogsAndTables_data();
    void commandsRunTheirDialogsAndTables();
    void fillCommandUpdatesViewsOnceAfterTheDialog();
    void definitionsUpdateIsEnabledExactlyWhileTheCodeListChanged();
    void commandsWithoutDialogsDoNothing();
};

void TestItemCommands::addNewItem_data()
{
    QTest::addColumn<ItemCategory>("category");
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<quint32>("code");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QList<int>>("after");

    // An empty text stands for "no message expected"; addNewItem turns it into an empty list.
    const QString none;
    QTest::newRow("stored and sorted into place") << ItemCategory::Standard << QList<int>{1, 2, 4, 5} << 3u << 1 << none
                                                  << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("into an empty table") << ItemCategory::Prosthetics << QList<int>{} << 7u << 1 << none << QList<int>{7};
    // The 99th item still fits. Its code 5 lies below 10 to 107, so it must also move from the end
    // to the front.
    QTest::newRow("to a table of 98 items") << ItemCategory::Others << Range(10, 98) << 5u << 1 << none
                                            << (QList<int>{5} + Range(10, 98));
    QTest::newRow("duplicate refused") << ItemCategory::Standard << QList<int>{1, 2} << 2u << -1 << u"kód již existuje!"_s
                                       << QList<int>{1, 2};
    // Code 5 is not among 10 to 108, so the full table is the only reason to refuse it.
    QTest::newRow("full at 99 items") << ItemCategory::Others << Range(10, 99) << 5u << -1
                                      << u"již nelze přidat další kód!!"_s << Range(10, 99);
    // Code 12 is present and the table is full, so both refusals apply; the expected text shows
    // that the duplicate is reported first.
    QTest::newRow("duplicate in a full table") << ItemCategory::Prosthetics << Range(10, 99) << 12u << -1
                                               << u"kód již existuje!"_s << Range(10, 99);
    // 4294967291 is 2^32 - 5, the bit pattern of -5 in 32 bits. The code is sorted as a signed
    // number and so comes before 1.
    QTest::newRow("code above 2147483647 becomes negative") << ItemCategory::Standard << QList<int>{1, 2} << 4294967291u << 1
                                                            << none << QList<int>{-5, 1, 2};
}

void TestItemCommands::addNewItem()
{
    QFETCH(ItemCategory, category);
    QFETCH(QList<int>, before);
    QFETCH(quint32, code);
    QFETCH(int, result);
    QFETCH(QString, message);
    QFETCH(QList<int>, after);

    CommandFixture f;
    Fill(f.doc, category, before);
    f.ClearFlags();

    QCOMPARE(f.doc.AddNewItem(category, {0.0f, code, "nový"}), result);

    QCOMPARE(CodesOf(f.doc, category), after);
    QCOMPARE(f.messages.Texts(), message.isEmpty() ? QStringList() : QStringList{message});
    const bool bStored = result == 1;
    // ClearFlags lowered both flags, so a raised one was raised by this call, and a refusal must
    // leave both down.
    QCOMPARE(f.doc.IsModified(), bStored);
    QCOMPARE(f.doc.IsCodeListChanged(), bStored);
    // A stored item is told as its table re-made; a refusal tells nothing.
    const CStatementChange::Tables table = CStatementChange::TableOf(category);
    const QList<CStatementChange> told =
        bStored ? QList{CStatementChange::TablesAboutToBeReset(table), CStatementChange::TablesReset(table)}
                : QList<CStatementChange>{};
    // The whole list is compared, so a notice too many, for another table or in the wrong order
    // fails as well.
    QCOMPARE(f.changes.Changes(), told);
}

void TestItemCommands::addNewItemStoresValuesBitForBit()
{
    CommandFixture f;
    PutItem(f.doc, ItemCategory::Others, 9); // the same code in another table does not matter

    QCOMPARE(f.doc.AddNewItem(ItemCategory::Standard, {12.5f, 9u, "Extrakce zubu"}), 1);

    // The table was empty, so the new item is in slot 0. Its count and quantity must start at
    // zero.
    const CCodeItem& item = f.doc.Items(ItemCategory::Standard)[0];
    QCOMPARE(item.GetCode(), 9);
    QCOMPARE(item.m_fPrice, 12.5f);
    QCOMPARE(item.m_strName, QByteArray("Extrakce zubu"));
    QCOMPARE(item.GetCount(), 0u);
    QCOMPARE(item.GetQuantity(), 0.0f);
}

void TestItemCommands::removeItemByCode_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<quint32>("code");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<QList<int>>("after");

    QTest::newRow("first") << QList<int>{1, 2, 3, 4} << 1u << true << QList<int>{2, 3, 4};
    QTest::newRow("middle") << QList<int>{1, 2, 3, 4} << 3u << true << QList<int>{1, 2, 4};
    QTest::newRow("last") << QList<int>{1, 2, 3, 4} << 4u << true << QList<int>{1, 2, 3};
    QTest::newRow("only") << QList<int>{5} << 5u << true << QList<int>{};
    // 4294967295 has the same 32 bits as -1, so the unsigned code finds the negative item.
    QTest::newRow("negative code by its bits") << QList<int>{-1, 5} << 4294967295u << true << QList<int>{5};
    QTest::newRow("not found") << QList<int>{1, 2} << 9u << false << QList<int>{1, 2};
    // With no items even code 0 must be missed: the empty slots past the count are no match.
    QTest::newRow("empty table") << QList<int>{} << 0u << false << QList<int>{};
}

void TestItemCommands::removeItemByCode()
{
    QFETCH(QList<int>, before);
    QFETCH(quint32, code);
    QFETCH(bool, removed);
    QFETCH(QList<int>, after);

    CommandFixture f;
    Fill(f.doc, ItemCategory::Prosthetics, before);
    Fill(f.doc, ItemCategory::Standard, {static_cast<int>(code)}); // only its own table counts
    f.ClearFlags();

    QCOMPARE(f.doc.RemoveItemByCode(ItemCategory::Prosthetics, code), removed);

    QCOMPARE(CodesOf(f.doc, ItemCategory::Prosthetics), after);
    QCOMPARE(CodesOf(f.doc, ItemCategory::Standard), QList<int>{static_cast<int>(code)});
    QCOMPARE(f.messages.Texts(), QStringList{removed ? u"kód vymazán!"_s : u"kód nenalezen!"_s});
    // The icon is the same for a removal and for a miss; only the text differs.
    QCOMPARE(f.messages.m_shown.first().icon, MessageIcon::Error);
    QCOMPARE(f.doc.IsModified(), removed);
    QCOMPARE(f.doc.IsCodeListChanged(), removed);
    QCOMPARE(f.changes.Told(), removed ? 1 : 0);
    // The confirmation comes before the views are told.
    QCOMPARE(f.messages.m_updatesAtMessage, QList<int>{0});
    // Removing 1 from {1, 2, 3, 4} moves the others down and must leave slot 3 equal to a new
    // item, not a second copy of 4.
    for (int i = f.doc.Count(ItemCategory::Prosthetics); i < CMekaro1Doc::kTableSize; ++i)
        QVERIFY(f.doc.Items(ItemCategory::Prosthetics)[static_cast<size_t>(i)] == CCodeItem());
}

// AddNewItem refuses duplicates, so PutItem places the two items with code 4. Their names tell
// which one went: the later, in slot 1.
void TestItemCommands::removeItemByCodeTakesTheLastMatch()
{
    CommandFixture f;
    PutItem(f.doc, ItemCategory::Others, 4, "první");
    PutItem(f.doc, ItemCategory::Others, 4, "druhý");
    PutItem(f.doc, ItemCategory::Others, 6, "třetí");

    QVERIFY(f.doc.RemoveItemByCode(ItemCategory::Others, 4));

    QCOMPARE(NamesOf(f.doc, ItemCategory::Others), (QList<QByteArray>{"první", "třetí"}));
}

// The Delete key's step: no message, the rest keeps its order and is sorted, the views
// are told once, both flags set; a slot past the end changes nothing.
void TestItemCommands::removeItemAtOnlyTakesTheItemOut()
{
    CommandFixture f;
    // Unsorted on purpose of the check: slot 0 holds 4, and once it is out the remaining 3, 1, 2
    // must come back as 1, 2, 3.
    Fill(f.doc, ItemCategory::Standard, {4, 3, 1, 2});
    f.ClearFlags();

    // Four items fill slots 0 to 3, so 4 is the first slot past the end.
    QVERIFY(!f.doc.RemoveItemAt(ItemCategory::Standard, 4)); // past the end: ignored
    QCOMPARE(f.changes.Told(), 0);
    QVERIFY(!f.doc.IsModified());

    QVERIFY(f.doc.RemoveItemAt(ItemCategory::Standard, 0));
    QCOMPARE(CodesOf(f.doc, ItemCategory::Standard), (QList<int>{1, 2, 3}));
    QVERIFY(f.doc.Items(ItemCategory::Standard)[3] == CCodeItem());
    QVERIFY(f.messages.m_shown.isEmpty());
    QCOMPARE(f.changes.Told(), 1);
    QVERIFY(f.doc.IsModified());
    QVERIFY(f.doc.IsCodeListChanged());
}

// Both answer queues stay empty, so each dialog reports Cancel.
void TestItemCommands::cancelledDialogsChangeNothing()
{
    CommandFixture f;
    Fill(f.doc, ItemCategory::Standard, {1, 2});
    f.ClearFlags();

    // OnCmdMsg returns true for a command it handled, even if the user cancelled. The null second
    // argument asks it to run the command, not to report its state.
    for (unsigned nID : {ID_ADD_STANDARD, ID_ADD_PROSTHETICS, ID_ADD_OTHERS, ID_REMOVE_STANDARD,
                         ID_REMOVE_PROSTHETICS, ID_REMOVE_OTHERS})
        QVERIFY(f.doc.OnCmdMsg(nID, nullptr));

    // Three runs of each kind, one per table, show that the commands did reach their dialogs and
    // did not merely do nothing.
    QCOMPARE(f.dialogs.m_nNewItemRuns, 3);
    QCOMPARE(f.dialogs.m_nDeleteRuns, 3);
    QCOMPARE(CodesOf(f.doc, ItemCategory::Standard), (QList<int>{1, 2}));
    QVERIFY(f.messages.m_shown.isEmpty());
    QCOMPARE(f.changes.Told(), 0);
    QVERIFY(!f.doc.IsModified());
    QVERIFY(!f.doc.IsCodeListChanged());
}

// The identifiers are cast because Qt Test requires a row's value to have exactly its column's
// type.
void TestItemCommands::commandsRunTheirDialogsAndTables_data()
{
    QTest::addColumn<unsigned>("addCommand");
    QTest::addColumn<unsigned>("removeCommand");
    QTest::addColumn<ItemCategory>("category");

    QTest::newRow("standard") << unsigned(ID_ADD_STANDARD) << unsigned(ID_REMOVE_STANDARD) << ItemCategory::Standard;
    QTest::newRow("prosthetics") << unsigned(ID_ADD_PROSTHETICS) << unsigned(ID_REMOVE_PROSTHETICS) << ItemCategory::Prosthetics;
    QTest::newRow("others") << unsigned(ID_ADD_OTHERS) << unsigned(ID_REMOVE_OTHERS) << ItemCategory::Others;
}

void TestItemCommands::commandsRunTheirDialogsAndTables()
{
    QFETCH(unsigned, addCommand);
    QFETCH(unsigned, removeCommand);
    QFETCH(ItemCategory, category);

    CommandFixture f;
    // The larger code is answered first, so {10, 20} below can only come from sorting.
    f.dialogs.m_newItems = {CDocumentDialogs::NewItemValues{5.0f, 20u, "b"}, CDocumentDialogs::NewItemValues{5.0f, 10u, "a"}};
    QVERIFY(f.doc.OnCmdMsg(addCommand, nullptr));
    QVERIFY(f.doc.OnCmdMsg(addCommand, nullptr));
    QCOMPARE(CodesOf(f.doc, category), (QList<int>{10, 20}));
    // Two items over all three tables: none landed in a table other than the command's own.
    QCOMPARE(f.doc.Count(ItemCategory::Standard) + f.doc.Count(ItemCategory::Prosthetics) + f.doc.Count(ItemCategory::Others), 2);
    // An addition records two changes, before and after the reset, but Told counts the pair once,
    // so two additions make 2.
    QCOMPARE(f.changes.Told(), 2);

    f.ClearFlags();
    f.dialogs.m_deleteCodes = {10u};
    QVERIFY(f.doc.OnCmdMsg(removeCommand, nullptr));
    QCOMPARE(CodesOf(f.doc, category), QList<int>{20});
    // ClearFlags does not clear the messages, so this single text also shows that the additions
    // were silent.
    QCOMPARE(f.messages.Texts(), QStringList{u"kód vymazán!"_s});
    QVERIFY(f.doc.IsModified());
    QVERIFY(f.doc.IsCodeListChanged());
    QCOMPARE(f.changes.Told(), 1);
}

void TestItemCommands::fillCommandUpdatesViewsOnceAfterTheDialog()
{
    CommandFixture f;
    PutItem(f.doc, ItemCategory::Standard, 101);
    PutItem(f.doc, ItemCategory::Others, 301);
    // Code 101 comes twice and raises a count to 2, 301 raises a quantity to 1, and 999 is in no
    // table and brings the message.
    f.dialogs.m_fillCodes = {101, 301, 101, 999};
    f.changes.Clear();

    QVERIFY(f.doc.OnCmdMsg(ID_FILL, nullptr));

    QCOMPARE(f.dialogs.m_pFilledDoc, &f.doc);
    QCOMPARE(f.doc.Items(ItemCategory::Standard)[0].GetCount(), 2u);
    QCOMPARE(f.doc.Items(ItemCategory::Others)[0].GetQuantity(), 1.0f);
    QCOMPARE(f.messages.Texts(), QStringList{u"Kód neexistuje!"_s});
    // Each of the three confirmations that changed a figure told the views at once, and
    // the closed dialog once more.
    QCOMPARE(f.changes.Told(), 4);
    QCOMPARE(f.changes.Changes().last(), CStatementChange::Refresh());
    // The unknown code comes last, after three confirmations had been told, hence 3.
    QCOMPARE(f.messages.m_updatesAtMessage, QList<int>{3});

    // Cancelled at once: the views are told all the same.
    f.dialogs.m_fillCodes.clear();
    QVERIFY(f.doc.OnCmdMsg(ID_FILL, nullptr));
    QCOMPARE(f.changes.Told(), 5);
}

// Passing a CCmdUI makes OnCmdMsg report whether the command is enabled instead of running it.
// Each query gets a fresh object, so no earlier answer can carry over.
void TestItemCommands::definitionsUpdateIsEnabledExactlyWhileTheCodeListChanged()
{
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);

    CCmdUI fresh(ID_DEFINITIONS_UPDATE);
    QVERIFY(doc.OnCmdMsg(ID_DEFINITIONS_UPDATE, &fresh));
    QVERIFY(fresh.m_bEnabled); // a new document counts as changed

    doc.SetCodeListChanged(false);
    CCmdUI cleared(ID_DEFINITIONS_UPDATE);
    QVERIFY(doc.OnCmdMsg(ID_DEFINITIONS_UPDATE, &cleared));
    QVERIFY(!cleared.m_bEnabled);

    // Default values are accepted as an item, and storing it raises the flag again.
    QCOMPARE(doc.AddNewItem(ItemCategory::Standard, {}), 1);
    CCmdUI changed(ID_DEFINITIONS_UPDATE);
    QVERIFY(doc.OnCmdMsg(ID_DEFINITIONS_UPDATE, &changed));
    QVERIFY(changed.m_bEnabled);
}

// A document without dialogs (the command line's) runs no command that asks the user: the
// statement stays, no message is shown and the code list's folder is not even locked.
void TestItemCommands::commandsWithoutDialogsDoNothing()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    OrderRecordingSink messages;
    CMekaro1Doc doc(messages, QDir(folder.path()));
    Fill(doc, ItemCategory::Standard, {1, 2});
    // A new document counts its code list as changed, so both flags are lowered before the
    // commands run.
    doc.SetModifiedFlag(false);
    doc.SetCodeListChanged(false);

    for (unsigned nID : {ID_ADD_STANDARD, ID_ADD_PROSTHETICS, ID_ADD_OTHERS, ID_REMOVE_STANDARD,
                         ID_REMOVE_PROSTHETICS, ID_REMOVE_OTHERS, ID_FILL, ID_DEFINITIONS_UPDATE,
                         ID_CODELIST_RESTORE, ID_PRICES_IMPORT, ID_STATEMENT_PROPERTIES})
        QVERIFY(doc.OnCmdMsg(nID, nullptr));

    QCOMPARE(CodesOf(doc, ItemCategory::Standard), (QList<int>{1, 2}));
    QVERIFY(messages.m_shown.isEmpty());
    QVERIFY(!doc.IsModified());
    QVERIFY(!doc.IsCodeListChanged());
    // Hidden entries are listed too, so a hidden file left in the folder would also fail the test.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// The main made here has a core application object but no GUI. The include after it brings in
// moc's output, which a Q_OBJECT class declared in a source file needs.
QTEST_GUILESS_MAIN(TestItemCommands)
#include "tst_itemcommands.moc"
