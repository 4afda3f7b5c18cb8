// Filling at typing speed, the engine's side: the "code*N" shorthand of the code edit, the
// item a code finds before it is confirmed, and finding codes by their names.

#include "doc/CodeNameSearch.h"
#include "doc/FillShorthand.h"
#include "doc/FillTarget.h"
#include "doc/Mekaro1Doc.h"
#include "support/RecordingMessageSink.h"
#include "support/StatementFixture.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The shorthand as read: "none", or "code=950 x3", "code=931 x2.5", "problem=...".
QString Described(const QString& strText)
{
    // Parse has two ways to say no: an empty optional for text that is no shorthand at all, and a
    // value carrying a Problem for a shorthand that is started but wrong. The two must stay apart
    // here, as "x-ray" has to give "none" while "950*abc" gives "problem=nan".
    const std::optional<CFillShorthand> shorthand = CFillShorthand::Parse(strText);
    if (!shorthand)
        return u"none"_s;
    // The problem is looked at before the code and multiplier are read, so these are described
    // only for a shorthand without one.
    switch (shorthand->GetProblem()) {
    case CFillShorthand::Problem::None:
        break;
    case CFillShorthand::Problem::CodeTooLarge:
        return u"problem=code"_s;
    case CFillShorthand::Problem::MultiplierNotANumber:
        return u"problem=nan"_s;
    case CFillShorthand::Problem::MultiplierNotPositive:
        return u"problem=notpositive"_s;
    }
    // The letter tells how the multiplier was read: "n" for a whole count, "q" for a quantity.
    // QString::number writes a quantity with six significant digits at most, so 5000000000 appears
    // as "q5e+09".
    return u"code=%1 %2%3"_s.arg(shorthand->Code())
        .arg(shorthand->IsWhole() ? u"n"_s : u"q"_s)
        .arg(shorthand->IsWhole() ? QString::number(shorthand->Count()) : QString::number(shorthand->Quantity()));
}

// S: 950 "Extrakce stálého zubu", 900 "Komplexní vyšetření ...", 500 (also in P)
// P: 500, 961 "Korunka"   O: 931 "Anestetikum"
void SearchFixture(CMekaro1Doc& doc)
{
    // Names are stored as single bytes in the Windows-1250 code page, hence the escapes: \xe1 is
    // "á". The order of these lines matters too: fillTarget expects 950 to 500 at the standard
    // table's indexes 0 to 4, and listText reads index 0.
    PutItem(doc, ItemCategory::Standard, 950, "Extrakce st\xe1l\xe9ho zubu", 387.0f);
    // The literal is cut after some escapes because a hex escape takes in every hex digit that
    // follows: "\x9aet" would be read as \x9ae, then "t". The pieces are joined again by the
    // compiler.
    PutItem(doc, ItemCategory::Standard, 900, "Komplexn\xed vy\x9a" "et\xf8" "en\xed a stanoven\xed l\xe9\xe8" "ebn\xe9ho pl\xe1nu", 650.0f);
    PutItem(doc, ItemCategory::Standard, 902, "Klinick\xe9 vy\x9a" "et\xf8" "en\xed p\xf8i bolesti", 220.0f);
    PutItem(doc, ItemCategory::Standard, 955, "Chirurgick\xe1 extrakce zubu", 900.0f);
    PutItem(doc, ItemCategory::Standard, 500, "Ve dvou tabulk\xe1" "ch", 10.0f);
    PutItem(doc, ItemCategory::Prosthetics, 500, "Ve dvou tabulk\xe1" "ch", 10.0f);
    PutItem(doc, ItemCategory::Prosthetics, 961, "Korunka", 2000.0f);
    PutItem(doc, ItemCategory::Others, 931, "Anestetikum", 25.5f);
    PutItem(doc, ItemCategory::Others, 932, "Povrchov\xe1 anestezie", 12.0f);
}

// Writes each match as table letter and code, such as "P500", keeping the order of the matches so
// that a comparison checks the ranking too. A match holds only a table and an index, so doc must
// be the searched document, with its items unmoved since.
QStringList Codes(const CMekaro1Doc& doc, const std::vector<CCodeNameSearch::Match>& matches)
{
    QStringList codes;
    for (const CCodeNameSearch::Match& match : matches) {
        const QString prefix = match.category == ItemCategory::Standard       ? u"S"_s
                               : match.category == ItemCategory::Prosthetics ? u"P"_s
                                                                              : u"O"_s;
        codes.append(prefix + QString::number(doc.Tables().Item(match.category, match.index).m_nCode));
    }
    return codes;
}

} // namespace

// Qt Test runs the private slots as tests. A slot named like another with "_data" added is no test
// itself: it supplies the rows, and the other slot runs once for each of them.
class TestFillShorthand : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void resolve_data();
    void resolve();
    void fillTarget();
    void nameSearch_data();
    void nameSearch();
    void nameSearchStopsAtTenOfAFullStatement();
    void listText();
};

void TestFillShorthand::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("read");

    // Texts that are no shorthand keep their ordinary reading.
    QTest::newRow("plain code") << u"950"_s << u"none"_s;
    QTest::newRow("empty") << u""_s << u"none"_s;
    QTest::newRow("name") << u"extr"_s << u"none"_s;
    // A sign counts only after a code, so a text beginning with "*" or "x" stays an ordinary text.
    QTest::newRow("sign without code") << u"*3"_s << u"none"_s;
    QTest::newRow("x-ray is a name") << u"x-ray"_s << u"none"_s;
    QTest::newRow("two numbers without sign") << u"950 3"_s << u"none"_s;
    QTest::newRow("negative code") << u"-950*3"_s << u"none"_s;
    // The signs and blanks.
    QTest::newRow("star") << u"950*3"_s << u"code=950 n3"_s;
    QTest::newRow("times sign") << u"950×3"_s << u"code=950 n3"_s;
    QTest::newRow("x with blanks") << u"950 x 3"_s << u"code=950 n3"_s;
    QTest::newRow("capital X") << u"950X3"_s << u"code=950 n3"_s;
    QTest::newRow("blanks everywhere") << u"  950 *  12 "_s << u"code=950 n12"_s;
    QTest::newRow("code 0") << u"0*1"_s << u"code=0 n1"_s;
    // 4294967295 is 2^32 - 1, the largest code 32 bits hold; one more is still a shorthand, but
    // with the problem CodeTooLarge.
    QTest::newRow("largest code") << u"4294967295*1"_s << u"code=4294967295 n1"_s;
    // Quantities.
    QTest::newRow("decimal comma") << u"931*2,5"_s << u"code=931 q2.5"_s;
    QTest::newRow("decimal point") << u"931 × 0.25"_s << u"code=931 q0.25"_s;
    // A whole number beyond 32 bits does not fit a count, so it is kept as a quantity. Whether
    // that is acceptable depends on the code's table and is decided by Resolve.
    QTest::newRow("count too large is a quantity") << u"931*5000000000"_s << u"code=931 q5e+09"_s;
    // Refusals.
    QTest::newRow("code too large") << u"4294967296*1"_s << u"problem=code"_s;
    // Once a code and a sign are there, the text is a shorthand even with nothing behind the sign,
    // so it gets a problem and not "none".
    QTest::newRow("no multiplier") << u"950*"_s << u"problem=nan"_s;
    QTest::newRow("letters") << u"950*abc"_s << u"problem=nan"_s;
    QTest::newRow("two signs") << u"950**3"_s << u"problem=nan"_s;
    // All that follows the first sign has to read as one number; "3*2" does not, and nothing is
    // multiplied out.
    QTest::newRow("two multipliers") << u"950*3*2"_s << u"problem=nan"_s;
    QTest::newRow("zero") << u"950*0"_s << u"problem=notpositive"_s;
    QTest::newRow("zero decimal") << u"931*0,0"_s << u"problem=notpositive"_s;
    // A minus is read as part of the multiplier, so the refusal is about its value; before the
    // code, as in "-950*3", it makes the text no shorthand.
    QTest::newRow("negative") << u"950*-2"_s << u"problem=notpositive"_s;
}

void TestFillShorthand::parse()
{
    QFETCH(QString, text);
    QFETCH(QString, read);
    QCOMPARE(Described(text), read);
}

// Each row gives the text and the resolved action in words: its kind, then code and number, or the
// refusal shown to the user.
void TestFillShorthand::resolve_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("action");

    QTest::newRow("count on standard") << u"950*3"_s << u"count 950 3"_s;
    QTest::newRow("count on prosthetics") << u"961*2"_s << u"count 961 2"_s;
    QTest::newRow("code in two tables counts in standard") << u"500*2"_s << u"count 500 2"_s;
    QTest::newRow("quantity on others") << u"931*2,5"_s << u"quantity 931 2.5"_s;
    // The table decides the kind, not the way the number is written: Parse reads this 3 as a whole
    // count, yet on an item of the others table it becomes a quantity.
    QTest::newRow("whole quantity on others") << u"931*3"_s << u"quantity 931 3"_s;
    QTest::newRow("decimal on a count code")
        << u"921*2,5"_s << u"refused počet u kódu 921 musí být celé číslo od 1 do 4294967295!"_s;
    // Parse hands this over as a quantity, just like 2,5, and a code that is counted refuses both
    // with the same words.
    QTest::newRow("count beyond 32 bits on a count code")
        << u"950*5000000000"_s << u"refused počet u kódu 950 musí být celé číslo od 1 do 4294967295!"_s;
    QTest::newRow("unknown code") << u"999*2"_s << u"refused Kód neexistuje!"_s;
    // A code too large for 32 bits is refused like one that no table holds, so the user sees a
    // single message for both.
    QTest::newRow("code too large") << u"99999999999*2"_s << u"refused Kód neexistuje!"_s;
    QTest::newRow("zero") << u"950*0"_s << u"refused počet musí být větší než 0!"_s;
    QTest::newRow("negative quantity") << u"931*-1,5"_s << u"refused počet musí být větší než 0!"_s;
    QTest::newRow("no number") << u"950*"_s << u"refused počet za kódem není číslo!"_s;
}

void TestFillShorthand::resolve()
{
    QFETCH(QString, text);
    QFETCH(QString, action);

    RecordingMessageSink sink;
    CMekaro1Doc doc(sink);
    SearchFixture(doc);
    // Code 921 is added here and not in SearchFixture, where it would move the second 950 of
    // fillTarget away from index 5.
    PutItem(doc, ItemCategory::Standard, 921, "V\xfdpl\x9d", 620.0f);
    const std::optional<CFillShorthand> shorthand = CFillShorthand::Parse(text);
    // Stops the row here if nothing was parsed, as the next line dereferences the optional.
    QVERIFY(shorthand);
    const CFillShorthand::Action resolved = shorthand->Resolve(doc);
    QString strSeen;
    switch (resolved.kind) {
    case CFillShorthand::Action::Kind::Count:
        strSeen = u"count %1 %2"_s.arg(resolved.nCode).arg(resolved.nCount);
        break;
    case CFillShorthand::Action::Kind::Quantity:
        strSeen = u"quantity %1 %2"_s.arg(resolved.nCode).arg(resolved.fQuantity);
        break;
    case CFillShorthand::Action::Kind::Refused:
        strSeen = u"refused "_s + resolved.strRefusal;
        break;
    }
    QCOMPARE(strSeen, action);
    QVERIFY(sink.m_shown.isEmpty()); // deciding shows nothing; the dialog tells the user
}

void TestFillShorthand::fillTarget()
{
    RecordingMessageSink sink;
    CMekaro1Doc doc(sink);
    SearchFixture(doc);
    PutItem(doc, ItemCategory::Standard, 950, "Druh\xe1 950", 1.0f); // a code list holding 950 twice
    struct Case
    {
        quint32 nCode;
        ItemCategory category;
        int index;
    };
    // Indexes count from 0 within a table. Of the two items with code 950, at 0 and 5, the later
    // one is found; 500 stands in two tables and the standard one goes first.
    for (const Case& expected : {Case{950, ItemCategory::Standard, 5}, Case{500, ItemCategory::Standard, 4},
                                 Case{961, ItemCategory::Prosthetics, 1}, Case{932, ItemCategory::Others, 1}}) {
        const std::optional<CFillTarget> target = CFillTarget::Find(doc, expected.nCode);
        QVERIFY(target);
        QCOMPARE(target->category, expected.category);
        QCOMPARE(target->index, expected.index);
    }
    QVERIFY(!CFillTarget::Find(doc, 999));
    QCOMPARE(CFillTarget::TableName(ItemCategory::Standard), u"Standard"_s);
    QCOMPARE(CFillTarget::TableName(ItemCategory::Prosthetics), u"Protetika"_s);
    QCOMPARE(CFillTarget::TableName(ItemCategory::Others), u"Ostatní kódy"_s);
}

void TestFillShorthand::nameSearch_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("found");

    QTest::newRow("without diacritics finds with them") << u"vysetreni"_s << QStringList{u"S900"_s, u"S902"_s};
    // Case and diacritics make no difference on either side. Both names have the word in second
    // place, so they rank equally and keep their table order.
    QTest::newRow("with diacritics and capitals") << u"VYŠETŘENÍ"_s << QStringList{u"S900"_s, u"S902"_s};
    QTest::newRow("start of name ranks first") << u"extr"_s << QStringList{u"S950"_s, u"S955"_s};
    // Code 900 has the first word but not "bol"; only 902 has both, the second as the beginning of
    // "bolesti".
    QTest::newRow("every word must be there") << u"vyšetření bol"_s << QStringList{u"S902"_s};
    QTest::newRow("words in any order") << u"zubu chir"_s << QStringList{u"S955"_s};
    QTest::newRow("all three tables in table order") << u"tabulk"_s << QStringList{u"S500"_s, u"P500"_s};
    QTest::newRow("others table") << u"anest"_s << QStringList{u"O931"_s, u"O932"_s};
    // Rank goes before table order: "Anestetikum" starts with it, "anestezie" is a later word
    // starting with it, and "stanovení" only has it inside. So S900 comes last although its table
    // is the first.
    QTest::newRow("start, word start, inside, across tables")
        << u"an"_s << QStringList{u"O931"_s, u"O932"_s, u"S900"_s};
    QTest::newRow("nothing") << u"rentgen"_s << QStringList{};
    // A query without words finds nothing, rather than matching every name.
    QTest::newRow("blanks only") << u"   "_s << QStringList{};
    QTest::newRow("empty") << u""_s << QStringList{};
}

void TestFillShorthand::nameSearch()
{
    QFETCH(QString, query);
    QFETCH(QStringList, found);

    RecordingMessageSink sink;
    CMekaro1Doc doc(sink);
    SearchFixture(doc);
    QCOMPARE(Codes(doc, CCodeNameSearch::Find(doc, query)), found);
}

void TestFillShorthand::nameSearchStopsAtTenOfAFullStatement()
{
    RecordingMessageSink sink;
    CMekaro1Doc doc(sink);
    // A full statement: 3 × 100 items, all named alike; the inside matches come last.
    for (ItemCategory category : kAllCategories) {
        for (int i = 0; i < CMekaro1Doc::kTableSize; ++i) {
            // Even slots get "Zub 0", "Zub 2" and so on, odd ones "Ochrana zubu 1", "Ochrana zubu
            // 3". All 300 names contain "zub", but only the even ones start with it.
            const QByteArray strName = i % 2 ? "Ochrana zubu " + QByteArray::number(i) : "Zub " + QByteArray::number(i);
            // The codes tell the table as well as the slot: the standard table gets 1000 to 1099,
            // and the other tables ranges of their own.
            PutItem(doc, category, 1000 * (int(category) + 1) + i, strName);
        }
    }
    const auto matches = CCodeNameSearch::Find(doc, u"zub");
    QCOMPARE(matches.size(), size_t(CCodeNameSearch::kMaxMatches));
    // Names starting with the word first, in table order: the standard table's even slots.
    QCOMPARE(Codes(doc, matches),
             (QStringList{u"S1000"_s, u"S1002"_s, u"S1004"_s, u"S1006"_s, u"S1008"_s, u"S1010"_s, u"S1012"_s,
                          u"S1014"_s, u"S1016"_s, u"S1018"_s}));
    // Only slot 99 has both words, once in each of the three tables, so the result stays below the
    // limit.
    QCOMPARE(CCodeNameSearch::Find(doc, u"ochrana 99").size(), size_t(3));
    // The third argument replaces the default limit; 0 gives an empty result although there are
    // matches.
    QCOMPARE(CCodeNameSearch::Find(doc, u"zub", 0).size(), size_t(0));
}

void TestFillShorthand::listText()
{
    RecordingMessageSink sink;
    CMekaro1Doc doc(sink);
    SearchFixture(doc);
    // Code, name and price are set apart by two blanks, and the price has two decimals with a
    // point, so 25.5 reads "25.50".
    QCOMPARE(CCodeNameSearch::ListText(doc.Tables().Item(ItemCategory::Standard, 0)), u"950  Extrakce stálého zubu  387.00"_s);
    QCOMPARE(CCodeNameSearch::ListText(doc.Tables().Item(ItemCategory::Others, 0)), u"931  Anestetikum  25.50"_s);
    QCOMPARE(CCodeNameSearch::Fold(u"Komplexní VYŠETŘENÍ ůžď"), u"komplexni vysetreni uzd"_s);
}

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included after it;
// without that the program would not link.
QTEST_MAIN(TestFillShorthand)
#include "tst_fillshorthand.moc"
