// Texts measured and cut by their heads: the same results as measuring and eliding the
// whole text, for names far longer than any column.

#include "views/TextHead.h"

#include <QFont>
#include <QFontMetrics>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QFont TestFont()
{
    QFont font(u"DejaVu Sans"_s);
    font.setPixelSize(13);
    return font;
}

QString Repeated(const QString& strPiece, qsizetype nLength)
{
    return strPiece.repeated(nLength / strPiece.size() + 1).left(nLength);
}

} // namespace

class TestTextHead : public QObject
{
    Q_OBJECT

private slots:
    void elidedAsTheWholeText_data();
    void elidedAsTheWholeText();
};

void TestTextHead::elidedAsTheWholeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    const QString strCzech = u"Výplň stálého zubu, ošetření kořene "_s;
    for (const qsizetype nLength : {qsizetype(1), qsizetype(40), qsizetype(255), qsizetype(4096), qsizetype(27000)}) {
        for (const int nWidth : {0, 20, 250, 900}) {
            QTest::addRow("%lld Czech characters, width %d", qlonglong(nLength), nWidth)
                << Repeated(strCzech, nLength) << nWidth;
        }
    }
    QTest::newRow("4096 narrow characters") << Repeated(u"il.,"_s, 4096) << 700;
    QTest::newRow("4096 wide characters") << Repeated(u"WMŠŽ"_s, 4096) << 700;
    QTest::newRow("a whole 4096 that fits") << Repeated(u"ab"_s, 4096) << 100000;
    QTest::newRow("surrogate pairs") << Repeated(u"a\U0001F9B7"_s, 3000) << 300;
    QTest::newRow("combining marks") << Repeated(u"e\u0301\u0308 "_s, 3000) << 300;
    // Elision carries bidirectional controls over from the cut-off part.
    QTest::newRow("a control far in the tail") << Repeated(u"abc "_s, 5000) + u"\u202Bx\u202C"_s << 300;
}

void TestTextHead::elidedAsTheWholeText()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    const QFontMetrics metrics(TestFont());
    QCOMPARE(CTextHead::ElidedRight(metrics, text, width), metrics.elidedText(text, Qt::ElideRight, width));
    // The width up to a limit: exact below it, above it when the whole is.
    const int nWhole = metrics.horizontalAdvance(text);
    const int nUpTo = CTextHead::WidthUpTo(metrics, text, width);
    QVERIFY(nWhole <= width ? nUpTo == nWhole : nUpTo > width);
}

QTEST_MAIN(TestTextHead)
#include "tst_TextHead.moc"
