// Undo and redo of every kind of change a statement has: each restores the tables byte for
// byte as the statement file shows them, with the code-list flag and the modified state, and
// tells the views exactly what it changed.
#include "doc/Mekaro1Doc.h"
#include "framework/document/DocView.h"
#include "framework/document/CmdUI.h"
#include "framework/document/StandardIds.h"
#include "support/ChangeRecorder.h"
#include "support/RecordingMessageSink.h"
#include "support/StatementFixture.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

enum class Step { FillOne, FillCount, FillQuantity, EditCount, EditQuantity, Add, RemoveByCode, DeleteKey, Properties };

QByteArray Bytes(CMekaro1Doc& doc)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString strError;
    if (!doc.WriteTo(buffer, &strError))
        qFatal("cannot serialize: %s", qPrintable(strError));
    return bytes;
}

// A statement whose tables are out of code order in places, so that a re-sort shows.
void FillStatement(CMekaro1Doc& doc)
{
    PutItem(doc, ItemCategory::Standard, 900, "Vy\x9a" "et\xf8" "en\xed", 650.0f, 1);
    PutItem(doc, ItemCategory::Standard, 950, "Extrakce", 387.0f);
    PutItem(doc, ItemCategory::Standard, 917, "Plomba", 300.0f, 4);
    PutItem(doc, ItemCategory::Prosthetics, 81132, "Korunka", 6200.0f, 2);
    PutItem(doc, ItemCategory::Others, 10, "Karpula", 25.9f, 0, 2.5f);
    PutItem(doc, ItemCategory::Others, 3, "Cement", 12.0f);
}

void Do(CMekaro1Doc& doc, Step step)
{
    CCodeItem edited;
    switch (step) {
    case Step::FillOne:
        QCOMPARE(doc.FillOne(950), 1);
        break;
    case Step::FillCount:
        QCOMPARE(doc.FillCount(81132, 3), 1);
        break;
    case Step::FillQuantity:
        QCOMPARE(doc.FillQuantity(3, 1.25f), 1);
        break;
    case Step::EditCount:
        edited.m_strName = "Nov\xfd n\xe1zev";
        edited.m_fPrice = 700.0f;
        edited.m_nCount = 9;
        QVERIFY(doc.EditItemAt(ItemCategory::Standard, 2, edited));
        break;
    case Step::EditQuantity:
        edited.m_strName = "Cement B";
        edited.m_fPrice = 13.5f;
        edited.m_fQuantity = 0.75f;
        QVERIFY(doc.EditItemAt(ItemCategory::Others, 1, edited));
        break;
    case Step::Add:
        QCOMPARE(doc.AddNewItem(ItemCategory::Standard, {120.0f, 901u, "Nov\xe1"}), 1);
        break;
    case Step::RemoveByCode:
        QVERIFY(doc.RemoveItemByCode(ItemCategory::Standard, 950));
        break;
    case Step::DeleteKey:
        QVERIFY(doc.RemoveItemAt(ItemCategory::Others, 0));
        break;
    case Step::Properties: {
        CStatementProperties properties;
        properties.strNote = u"Pohotovost"_s;
        doc.SetProperties(properties);
        break;
    }
    }
}

} // namespace

class TestUndo : public QObject
{
    Q_OBJECT

private slots:
    void undoAndRedoAreExact_data();
    void undoAndRedoAreExact();
    void undoAcrossASave();
    void codeListFlagUnderUndo_data();
    void codeListFlagUnderUndo();
    void noChangeIsNoStep();
    void commandsNameTheStep();
    void newAndOpenStartTheHistoryAgain();
    void editTellsItsViewOnlyTheFirstTime();
};

void TestUndo::undoAndRedoAreExact_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<QString>("text");
    // What the step, its undo and its redo each tell the views.
    QTest::addColumn<QList<CStatementChange>>("told");
    using C = CStatementChange;
    const auto item = [](ItemCategory category, int index) { return QList{C::ItemChanged(category, index)}; };
    const auto table = [](ItemCategory category) {
        return QList{C::TablesAboutToBeReset(C::TableOf(category)), C::TablesReset(C::TableOf(category))};
    };
    QTest::newRow("fill one") << Step::FillOne << u"vyplnění kódu 950"_s << item(ItemCategory::Standard, 1);
    QTest::newRow("fill count") << Step::FillCount << u"vyplnění kódu 81132"_s << item(ItemCategory::Prosthetics, 0);
    QTest::newRow("fill quantity") << Step::FillQuantity << u"vyplnění kódu 3"_s << item(ItemCategory::Others, 1);
    QTest::newRow("edit count, price and name") << Step::EditCount << u"úprava kódu 917"_s
                                                << item(ItemCategory::Standard, 2);
    QTest::newRow("edit quantity") << Step::EditQuantity << u"úprava kódu 3"_s << item(ItemCategory::Others, 1);
    QTest::newRow("add with re-sort") << Step::Add << u"přidání kódu 901"_s << table(ItemCategory::Standard);
    QTest::newRow("remove by code with re-sort") << Step::RemoveByCode << u"vymazání kódu 950"_s
                                                 << table(ItemCategory::Standard);
    QTest::newRow("delete key") << Step::DeleteKey << u"vymazání kódu 10"_s << table(ItemCategory::Others);
    QTest::newRow("properties") << Step::Properties << u"Vlastnosti výkazu"_s << QList{C::PropertiesChanged()};
}

void TestUndo::undoAndRedoAreExact()
{
    QFETCH(Step, step);
    QFETCH(QString, text);
    QFETCH(QList<CStatementChange>, told);
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    FillStatement(doc);
    doc.SetCodeListChanged(false);
    doc.SetModifiedFlag(false);
    CChangeRecorder changes(doc);

    const QByteArray b0 = Bytes(doc);
    const CCodeTables t0 = doc.Tables();
    Do(doc, step);
    const QByteArray b1 = Bytes(doc);
    const CCodeTables t1 = doc.Tables();
    const bool bCodeListChanged = doc.IsCodeListChanged();
    QVERIFY(b1 != b0);
    QVERIFY(doc.IsModified());
    QCOMPARE(doc.GetUndoStack().count(), 1);
    QCOMPARE(doc.GetUndoStack().undoText(), text);
    QCOMPARE(changes.Changes(), told); // the views follow the step at once
    changes.Clear();

    doc.GetUndoStack().undo();
    QCOMPARE(Bytes(doc), b0);
    QVERIFY(doc.Tables() == t0); // the slots past the counts too
    QVERIFY(!doc.IsModified());
    QVERIFY(!doc.IsCodeListChanged());
    QCOMPARE(changes.Changes(), told);
    changes.Clear();

    doc.GetUndoStack().redo();
    QCOMPARE(Bytes(doc), b1);
    QVERIFY(doc.Tables() == t1);
    QVERIFY(doc.IsModified());
    QCOMPARE(doc.IsCodeListChanged(), bCodeListChanged);
    QCOMPARE(changes.Changes(), told);
}

// The saved state is the clean one: undoing past it marks the statement modified again,
// redoing back to it clears the mark.
void TestUndo::undoAcrossASave()
{
    QTemporaryDir dir;
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    FillStatement(doc);
    QSignalSpy modified(&doc, &CDocument::modifiedChanged);

    QCOMPARE(doc.FillOne(900), 1);
    QCOMPARE(doc.FillOne(917), 1);
    QVERIFY(doc.OnSaveDocument(dir.filePath(u"leden.mkr"_s)));
    QVERIFY(!doc.IsModified());
    const QByteArray saved = Bytes(doc);

    doc.GetUndoStack().undo();
    QVERIFY(doc.IsModified());
    doc.GetUndoStack().redo();
    QVERIFY(!doc.IsModified());
    QCOMPARE(Bytes(doc), saved);
    QCOMPARE(modified.size(), 4); // modified, saved, modified by the undo, clean by the redo
    QCOMPARE(modified.last().first().toBool(), false);

    // A new step after an undo drops the redo and the clean state with it.
    doc.GetUndoStack().undo();
    QCOMPARE(doc.FillOne(950), 1);
    QVERIFY(!doc.GetUndoStack().canRedo());
    QVERIFY(doc.IsModified());
    doc.GetUndoStack().undo();
    QVERIFY(doc.IsModified()); // one filling of 917 short of the saved statement
}

// "Aktualizovat" is enabled exactly while the code list differs from the one last written:
// filling never changes that, undoing a change of the list brings the flag back unless the
// list is then exactly the written one. Each row: steps before the update, steps after it,
// then undos and redos ("u", "r"), and the flag at the end.
void TestUndo::codeListFlagUnderUndo_data()
{
    QTest::addColumn<QList<Step>>("before");
    QTest::addColumn<QList<Step>>("after");
    QTest::addColumn<QString>("history");
    QTest::addColumn<bool>("changed");
    QTest::newRow("fill, update, undo the fill") << QList{Step::FillOne} << QList<Step>{} << u"u"_s << false;
    QTest::newRow("fill, update, undo, redo") << QList{Step::FillQuantity} << QList<Step>{} << u"ur"_s << false;
    QTest::newRow("add, update, undo the add") << QList{Step::Add} << QList<Step>{} << u"u"_s << true;
    QTest::newRow("edit, update, undo the edit") << QList{Step::EditCount} << QList<Step>{} << u"u"_s << true;
    QTest::newRow("update, add, undo: as written") << QList<Step>{} << QList{Step::Add} << u"u"_s << false;
    QTest::newRow("update, delete, undo, redo") << QList<Step>{} << QList{Step::DeleteKey} << u"ur"_s << true;
    QTest::newRow("update, fill, remove, undo both")
        << QList<Step>{} << QList{Step::FillCount, Step::RemoveByCode} << u"uu"_s << false;
    QTest::newRow("add, update, fill, undo the fill")
        << QList{Step::Add} << QList{Step::FillOne} << u"u"_s << false;
}

void TestUndo::codeListFlagUnderUndo()
{
    QFETCH(QList<Step>, before);
    QFETCH(QList<Step>, after);
    QFETCH(QString, history);
    QFETCH(bool, changed);
    QTemporaryDir dir;
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages, QDir(dir.path()));
    FillStatement(doc);
    for (Step step : before)
        Do(doc, step);
    QVERIFY(doc.WriteDefinitions()); // the update after its question
    QVERIFY(messages.m_shown.isEmpty());
    QVERIFY(!doc.IsCodeListChanged());
    for (Step step : after)
        Do(doc, step);
    for (QChar ch : history)
        ch == u'u' ? doc.GetUndoStack().undo() : doc.GetUndoStack().redo();

    QCOMPARE(doc.IsCodeListChanged(), changed);
    CCmdUI ui(ID_DEFINITIONS_UPDATE);
    QVERIFY(doc.OnCmdMsg(ID_DEFINITIONS_UPDATE, &ui));
    QCOMPARE(ui.m_bEnabled, changed);
}

void TestUndo::noChangeIsNoStep()
{
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    FillStatement(doc);
    QCOMPARE(doc.FillQuantity(3, 0.0f), 1);
    QCOMPARE(doc.FillCount(900, 0), 1);
    QCOMPARE(doc.FillOne(12345), 0); // "Kód neexistuje!"
    QCOMPARE(doc.AddNewItem(ItemCategory::Standard, {1.0f, 950u, "dup"}), -1); // "kód již existuje!"
    QVERIFY(!doc.RemoveItemByCode(ItemCategory::Standard, 4242)); // "kód nenalezen!"
    QVERIFY(!doc.RemoveItemAt(ItemCategory::Standard, 3));
    QCOMPARE(doc.GetUndoStack().count(), 0);
    QVERIFY(!doc.IsModified());
}

void TestUndo::commandsNameTheStep()
{
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    FillStatement(doc);
    const auto state = [&doc](unsigned nID) {
        CCmdUI ui(nID);
        doc.OnCmdMsg(nID, &ui);
        return std::make_pair(ui.m_bEnabled, ui.m_strText.value_or(QString()));
    };
    QCOMPARE(state(ID_EDIT_UNDO), std::make_pair(false, u"&Zpět"_s));
    QCOMPARE(state(ID_EDIT_REDO), std::make_pair(false, u"Z&novu"_s));

    QCOMPARE(doc.FillOne(950), 1);
    QCOMPARE(state(ID_EDIT_UNDO), std::make_pair(true, u"&Zpět: vyplnění kódu 950"_s));
    QVERIFY(doc.OnCmdMsg(ID_EDIT_UNDO, nullptr));
    QCOMPARE(doc.Items(ItemCategory::Standard)[1].GetCount(), 0u);
    QCOMPARE(state(ID_EDIT_REDO), std::make_pair(true, u"Z&novu: vyplnění kódu 950"_s));
    QVERIFY(doc.OnCmdMsg(ID_EDIT_REDO, nullptr));
    QCOMPARE(doc.Items(ItemCategory::Standard)[1].GetCount(), 1u);
}

void TestUndo::newAndOpenStartTheHistoryAgain()
{
    QTemporaryDir dir;
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    FillStatement(doc);
    QCOMPARE(doc.FillOne(950), 1);
    const QString strPath = dir.filePath(u"unor.mkr"_s);
    QVERIFY(doc.OnSaveDocument(strPath));
    QCOMPARE(doc.FillOne(950), 1);

    CChangeRecorder changes(doc);
    QVERIFY(doc.OnOpenDocument(strPath));
    QCOMPARE(doc.GetUndoStack().count(), 0);
    QVERIFY(!doc.IsModified());
    QCOMPARE(doc.Items(ItemCategory::Standard)[1].GetCount(), 1u);
    // Told as whole tables, each about-to phase followed by its reset (the contents cleared,
    // then the file's read), and then the file's properties.
    using C = CStatementChange;
    QCOMPARE(changes.Changes(), (QList{C::TablesAboutToBeReset(C::kAllTables), C::TablesReset(C::kAllTables),
                                       C::TablesAboutToBeReset(C::kAllTables), C::TablesReset(C::kAllTables),
                                       C::PropertiesChanged()}));
}

// The view that made an edit is named as its sender the first time only: it already shows
// the edit, but an undo or redo is news to it as to every other view.
void TestUndo::editTellsItsViewOnlyTheFirstTime()
{
    RecordingMessageSink messages;
    CMekaro1Doc doc(messages);
    FillStatement(doc);
    CChangeRecorder changes(doc);
    struct Editor : CDocView
    {
    } editor;
    CCodeItem edited = doc.Items(ItemCategory::Standard)[0];
    edited.m_nCount = 7;
    QVERIFY(doc.EditItemAt(ItemCategory::Standard, 0, edited, &editor));
    doc.GetUndoStack().undo();
    doc.GetUndoStack().redo();

    using C = CStatementChange;
    QCOMPARE(changes.Changes(), (QList{C::ItemChanged(ItemCategory::Standard, 0, &editor),
                                       C::ItemChanged(ItemCategory::Standard, 0),
                                       C::ItemChanged(ItemCategory::Standard, 0)}));
}

QTEST_GUILESS_MAIN(TestUndo)
#include "tst_undo.moc"
