// Code page 1250, the single-byte form of every name.

#include "framework/text/CodePage1250.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Checks the conversion in both directions, first over the whole byte range without naming any
// character, then against fixed Czech text and bytes, so that a table consistent with itself but
// wrong still fails. The last test covers text the code page cannot hold, where the strict
// conversion gives no value and the lossy one substitutes.
class TestCodePage1250 : public QObject
{
    Q_OBJECT

private slots:
    void everyByteSurvivesARoundTrip();
    void czechLetters_data();
    void czechLetters();
    void unmappableCharacterIsReported();
};

void TestCodePage1250::everyByteSurvivesARoundTrip()
{
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<char>(i);
    // Bytes to which the code page assigns no character must also come back unchanged, so each
    // needs a Unicode value of its own.
    const QString strUnicode = CCodePage1250::ToUnicode(all);
    QCOMPARE(strUnicode.size(), 256);
    QCOMPARE(CCodePage1250::FromUnicode(strUnicode), std::optional<QByteArray>(all));
    // The single-character overloads are checked apart from the array ones.
    for (int i = 0; i < 256; ++i)
        QCOMPARE(CCodePage1250::FromUnicode(CCodePage1250::ToUnicode(all[i])), std::optional<char>(all[i]));
}

void TestCodePage1250::czechLetters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("small") << u"áčďéěíňóřšťúůýž"_s << QByteArray("\xE1\xE8\xEF\xE9\xEC\xED\xF2\xF3\xF8\x9A\x9D\xFA\xF9\xFD\x9E");
    QTest::newRow("capital") << u"ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ"_s << QByteArray("\xC1\xC8\xCF\xC9\xCC\xCD\xD2\xD3\xD8\x8A\x8D\xDA\xD9\xDD\x8E");
    QTest::newRow("name with price sign") << u"Výplň – 620 €"_s << QByteArray("V\xFDpl\xF2 \x96 620 \x80");
}

void TestCodePage1250::czechLetters()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(CCodePage1250::ToUnicode(bytes), text);
    QCOMPARE(CCodePage1250::FromUnicode(text), std::optional<QByteArray>(bytes));
}

void TestCodePage1250::unmappableCharacterIsReported()
{
    QChar unmappable;
    // Cyrillic follows the arrow, so this also pins that the first unmappable character is the one
    // reported.
    QCOMPARE(CCodePage1250::FromUnicode(u"Žába → Жаба"_s, &unmappable), std::nullopt);
    QCOMPARE(unmappable, QChar(u'→'));
    // The literal is split because b and a are hex digits and would extend the \xE1 escape.
    QCOMPARE(CCodePage1250::FromUnicodeLossy(u"Žába → ok"_s), QByteArray("\x8E\xE1" "ba ? ok"));
}

QTEST_GUILESS_MAIN(TestCodePage1250)
#include "tst_codepage1250.moc"
