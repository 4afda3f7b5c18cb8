// Every dialog fits a 1024 × 768 screen with a 16-point font, at scale 1 and (run again
// with QT_SCALE_FACTOR=2) at scale 2: the window within the screen's free area, its
// buttons and fields shown or reachable by scrolling, nothing squeezed below what its
// layout needs.

#include "EveryDialog.h"
#include "support/RecordingMessageSink.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A one-word label is never cut ("Kategorie:" keeps its colon).
void CheckOneWordLabels(QWidget& dialog)
{
    for (QLabel* pLabel : dialog.findChildren<QLabel*>()) {
        const QString strText = QString(pLabel->text()).remove(u'&');
        if (!pLabel->isVisibleTo(&dialog) || strText.isEmpty() || strText.contains(u' ')
            || pLabel->textFormat() == Qt::RichText || !pLabel->pixmap().isNull())
            continue;
        QVERIFY2(pLabel->fontMetrics().horizontalAdvance(strText) <= pLabel->contentsRect().width(), qPrintable(strText));
    }
}

} // namespace

class TestDialogSizes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fitsTheScreen_data();
    void fitsTheScreen();
    void wordsAreWholeInTheDesktopFont_data();
    void wordsAreWholeInTheDesktopFont();

private:
    QFont m_desktopFont;
};

void TestDialogSizes::initTestCase()
{
    m_desktopFont = QApplication::font();
    QFont font = QApplication::font();
    font.setPointSize(16);
    QApplication::setFont(font);
    const QSize screen = QGuiApplication::primaryScreen()->size() * QGuiApplication::primaryScreen()->devicePixelRatio();
    qInfo("screen %dx%d pixels, scale %.1f", screen.width(), screen.height(),
          QGuiApplication::primaryScreen()->devicePixelRatio());
}

void TestDialogSizes::fitsTheScreen_data()
{
    QTest::addColumn<DialogFactory>("make");
    AddEveryDialogRows();
}

void TestDialogSizes::fitsTheScreen()
{
    QFETCH(DialogFactory, make);
    RecordingMessageSink messages;
    std::unique_ptr<QWidget> pDlg = make(messages);
    pDlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(pDlg.get()));
    const QRect available = pDlg->screen()->availableGeometry();
    const QSize frame = pDlg->frameGeometry().size();
    QVERIFY2(frame.width() <= available.width() && frame.height() <= available.height(),
             qPrintable(u"%1x%2 on %3x%4"_s.arg(frame.width()).arg(frame.height()).arg(available.width()).arg(available.height())));
    // Laid out: never below what the layout needs.
    if (pDlg->layout() != nullptr) {
        const QSize needed = pDlg->minimumSizeHint();
        QVERIFY2(pDlg->width() >= needed.width() && pDlg->height() >= needed.height(),
                 qPrintable(u"%1x%2 < %3x%4"_s.arg(pDlg->width()).arg(pDlg->height()).arg(needed.width()).arg(needed.height())));
    }
    CheckOneWordLabels(*pDlg);
    // Every button is inside the window, or on a page that scrolls inside it.
    for (QAbstractButton* pButton : pDlg->findChildren<QAbstractButton*>()) {
        if (!pButton->isVisibleTo(pDlg.get()) || pButton->window() != pDlg.get())
            continue;
        const bool bScrolls = qobject_cast<QScrollArea*>(pButton->parentWidget() != nullptr
                                                             ? pButton->parentWidget()->parentWidget()
                                                             : nullptr)
            || pDlg->findChild<QScrollArea*>(u"dialogScroller"_s) != nullptr;
        const QRect rc(pButton->mapTo(pDlg.get(), QPoint(0, 0)), pButton->size());
        QVERIFY2(bScrolls || pDlg->rect().contains(rc), qPrintable(pButton->text()));
    }
}

void TestDialogSizes::wordsAreWholeInTheDesktopFont_data()
{
    QTest::addColumn<DialogFactory>("make");
    AddEveryDialogRows();
}

// The same at the desktop's own font size, where a template's tight label is cut first.
void TestDialogSizes::wordsAreWholeInTheDesktopFont()
{
    QFETCH(DialogFactory, make);
    const QFont large = QApplication::font();
    QApplication::setFont(m_desktopFont);
    {
        RecordingMessageSink messages;
        std::unique_ptr<QWidget> pDlg = make(messages);
        pDlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(pDlg.get()));
        CheckOneWordLabels(*pDlg);
    }
    QApplication::setFont(large);
}

QTEST_MAIN(TestDialogSizes)
#include "tst_DialogSizes.moc"
