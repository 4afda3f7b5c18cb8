// The link control and the About box.

#include "app/AboutDlg.h"
#include "app/DesktopLinkOpener.h"
#include "app/LinkOpener.h"
#include "app/LinkStatic.h"
#include "framework/ui/Dialog.h"
#include "support/RecordingMessageSink.h"
#include "views/ErrorTextColour.h"

#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// Records the targets it is asked to open and answers with a chosen result.
class FakeLinkOpener : public CLinkOpener
{
public:
    // Starts no program. The target is noted whether the chosen result means success or failure,
    // so a test can check the attempt as well as its outcome.
    int OpenTarget(const QString& strTarget) override
    {
        m_targets.append(strTarget);
        return m_nResult;
    }

    // Kept in call order. Tests compare the whole list, which also proves that the opener was
    // asked exactly once.
    QStringList m_targets;
    int m_nResult = kOpened;
};

// The order matters: the button is at index 0, so the label with ID n is at index n - 10, and
// fitsItsText looks its rectangle up that way. Labels 11 to 14 differ in alignment, and 15 has no
// text, so that its link has to show its target instead.
constexpr std::array kLinkItems{
    CDialogItemTemplate{1, DialogItemKind::DefPushButton, u"OK", {150, 5, 40, 14}, DS_TabStop},
    CDialogItemTemplate{11, DialogItemKind::Label, u"https://example.org/vlevo", {10, 10, 120, 20}, DS_None},
    CDialogItemTemplate{12, DialogItemKind::Label, u"na střed", {10, 35, 120, 20}, DS_Center},
    CDialogItemTemplate{13, DialogItemKind::Label, u"vpravo", {10, 60, 120, 20}, DS_Right},
    CDialogItemTemplate{14, DialogItemKind::Label, u"svisle na střed", {10, 85, 120, 20}, DS_CenterImage},
    CDialogItemTemplate{15, DialogItemKind::Label, u"", {10, 110, 120, 10}, DS_None},
};
constexpr CDialogTemplate kLinkTemplate{998, u"Odkazy", 200, 130, kLinkItems};

// A dialog whose static texts become links.
class CLinkTestDlg : public CDialog
{
public:
    // Keeps references to the sink and the opener in its links, so the tests declare both before
    // the dialog, which is then destroyed first.
    CLinkTestDlg(CMessageSink& messages, CLinkOpener& opener)
        : CDialog(kLinkTemplate, messages)
    {
        // Links 0 to 4 stand for the labels 11 to 15. The dialog is their Qt parent and deletes
        // them, so the array holds plain pointers.
        for (int i = 0; i < 5; ++i)
            m_apLinks[size_t(i)] = new CLinkStatic(messages, opener, this);
        m_apLinks[4]->SetTarget(u"mailto:x@example.org"_s); // before attaching, for the empty text
    }

    // Accepts IDs 11 to 15 only, as the index is not checked: 11 gives link 0 and 15 gives link 4.
    CLinkStatic& Link(int nID) { return *m_apLinks[size_t(nID - 11)]; }

protected:
    // The links take over their labels here and not in the constructor, so tests call show()
    // before they look at a link's text, font or geometry.
    bool OnInitDialog() override
    {
        CDialog::OnInitDialog();
        for (int nID = 11; nID <= 15; ++nID)
            Link(nID).AttachOnce(nID, this);
        return true;
    }

private:
    std::array<CLinkStatic*, 5> m_apLinks{};
};

// Sends the event straight to the widget, without moving the real pointer. The position is in the
// widget's coordinates and may lie outside it, which colourFollowsState uses to mimic a move with
// the button held.
void MoveMouse(QWidget* pWidget, QPoint pos)
{
    QMouseEvent move(QEvent::MouseMove, pos, pWidget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pWidget, &move);
}

// Needed because MoveMouse leaves the real pointer where it is, so a test that wants the hover to
// end has to send the event itself.
void Leave(QWidget* pWidget)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(pWidget, &leave);
}

// Names the Active group, so the expected colour does not depend on whether a window has the
// focus.
QColor Highlight()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Highlight);
}

// The hover colour as a link shows it on the window colour: the highlight colour, or the
// shade of it that reads there.
QColor ShownHighlight()
{
    const QPalette palette = QApplication::palette();
    return ReadableTextColour(Highlight(), palette.color(QPalette::Window), palette.color(QPalette::WindowText));
}

} // namespace

// The link tests run on CLinkTestDlg and the about tests on the real CAboutDlg, both with a
// FakeLinkOpener, so a click never starts a browser. Only browserVariable calls the real opener's
// code. A slot ending in _data supplies the rows for the slot of the same name without that
// ending.
class TestAboutDlg : public QObject
{
    Q_OBJECT

private slots:
    void linkLooksLikeALink();
    void colourFollowsState();
    void fitsItsText_data();
    void fitsItsText();
    void targetAndTextDefaults();
    void failedOpeningIsReported_data();
    void failedOpeningIsReported();
    void failureAfterSuccessClearsVisited();
    void keyboardOpensFocusedLink();

    void browserVariable_data();
    void browserVariable();

    void aboutShowsTextsAndLinks();
    void aboutMailLinkOpensMailto();
    void reopenedAboutShowsUnvisitedLinks();

    void linksReadInEveryPalette_data();
    void linksReadInEveryPalette();
    void linkIsALinkWithAnAction();
};

void TestAboutDlg::linkLooksLikeALink()
{
    RecordingMessageSink messages;
    FakeLinkOpener opener;
    CLinkTestDlg dlg(messages, opener);
    dlg.show();
    CLinkStatic& link = dlg.Link(11);
    QVERIFY(link.IsAttached());
    QVERIFY(link.font().underline());
    QCOMPARE(link.cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(link.toolTip(), u"https://example.org/vlevo"_s);
    QCOMPARE(link.m_clrLink, QColor(0, 0, 238));
    QCOMPARE(link.m_clrVisited, QColor(85, 26, 139));
    // The field keeps the plain highlight colour. The colour on screen may be a shade of it, which
    // is why colourFollowsState compares with ShownHighlight instead.
    QCOMPARE(link.m_clrHover, Highlight());
    QCOMPARE(dlg.GetDlgItem(11), &link); // the link stands in the static text's place
}

void TestAboutDlg::colourFollowsState()
{
    RecordingMessageSink messages;
    FakeLinkOpener opener;
    CLinkTestDlg dlg(messages, opener);
    dlg.show();
    CLinkStatic& link = dlg.Link(11);
    // Reads the colour the label is painted with, not the one the link computes, so a palette that
    // was not updated would show up here.
    auto shown = [&link] { return link.palette().color(link.foregroundRole()); };
    QCOMPARE(shown(), QColor(0, 0, 238));

    MoveMouse(&link, QPoint(2, 2));
    QVERIFY(link.IsPointerInside());
    QCOMPARE(shown(), ShownHighlight());
    MoveMouse(&link, QPoint(link.width() + 5, 2)); // a move outside, as with the mouse held
    QCOMPARE(shown(), QColor(0, 0, 238));

    // The pointer goes back inside first, so the click happens while hovering and the order of the
    // two colours can be seen.
    MoveMouse(&link, QPoint(2, 2));
    QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(opener.m_targets, QStringList{u"https://example.org/vlevo"_s});
    QVERIFY(link.IsOpened());
    QCOMPARE(shown(), ShownHighlight()); // hover wins over visited
    Leave(&link);
    QCOMPARE(shown(), QColor(85, 26, 139));
    QVERIFY(messages.m_shown.isEmpty());
}

void TestAboutDlg::fitsItsText_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("anchor");
    QTest::newRow("left: grows from the left edge") << 11 << u"left"_s;
    QTest::newRow("centred: keeps the centre") << 12 << u"hcenter"_s;
    QTest::newRow("right: keeps the right edge") << 13 << u"right"_s;
    QTest::newRow("vertically centred") << 14 << u"vcenter"_s;
}

void TestAboutDlg::fitsItsText()
{
    QFETCH(int, id);
    QFETCH(QString, anchor);
    RecordingMessageSink messages;
    FakeLinkOpener opener;
    CLinkTestDlg dlg(messages, opener);
    // The template rectangle in pixels, taken before show() because attaching shrinks the link to
    // its text. ID 12, for example, reads index 2, the centred label.
    const QRect before = dlg.DialogUnits().ToPixels(kLinkItems[size_t(id - 10)].rect);
    dlg.show();
    CLinkStatic& link = dlg.Link(id);
    const QFontMetrics metrics(link.font());
    const int nTextWidth = metrics.horizontalAdvance(link.text());
    const QRect after = link.geometry();

    // Halving drops an odd pixel, hence the tolerance on the width. With a rectangle 241 wide and
    // a text of 100, x moves by 141 / 2 = 70; trimming 70 on both sides leaves 101, one more than
    // the text.
    if (anchor == u"hcenter"_s) {
        QCOMPARE(after.x(), before.x() + (before.width() - nTextWidth) / 2);
        QVERIFY(qAbs(after.width() - nTextWidth) <= 1);
    } else {
        // For the right-aligned label the width is added on both sides, so right edges are
        // compared; for the others, left edges. A rectangle at 10 with width 200 and a text of 60
        // must end at 210, so the link starts at 150.
        QCOMPARE(after.width(), nTextWidth);
        QCOMPARE(after.x() + (anchor == u"right"_s ? after.width() : 0),
                 before.x() + (anchor == u"right"_s ? before.width() : 0));
    }
    // The height is checked only for the links that stay at the top; here just the centred
    // position counts.
    if (anchor == u"vcenter"_s) {
        QCOMPARE(after.y(), before.y() + (before.height() - metrics.height()) / 2);
    } else {
        QCOMPARE(after.y(), before.y());
        QCOMPARE(after.height(), metrics.height());
    }
    // The pointer over the template rectangle but past the text is not over the link.
    QVERIFY(after.width() < before.width());
}

void TestAboutDlg::targetAndTextDefaults()
{
    RecordingMessageSink messages;
    FakeLinkOpener opener;
    CLinkTestDlg dlg(messages, opener);
    dlg.show();
    // Empty target: the text is the target.
    QCOMPARE(dlg.Link(12).GetTarget(), u"na střed"_s);
    // Empty text: the target is shown.
    QCOMPARE(dlg.Link(15).text(), u"mailto:x@example.org"_s);
    // The tooltip tells the target even where the text already shows it.
    QCOMPARE(dlg.Link(15).toolTip(), u"mailto:x@example.org"_s);
    // A new target refits and retitles the tooltip.
    dlg.Link(12).SetTarget(u"https://example.org/jinde"_s);
    QCOMPARE(dlg.Link(12).toolTip(), u"https://example.org/jinde"_s);
}

void TestAboutDlg::failedOpeningIsReported_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");
    // The blank after the full stop belongs to the expected text, as the comparison is exact.
    QTest::newRow("26") << 26 << u"Unable to open hyperlink:\n\nA sharing violation occurred. "_s;
    QTest::newRow("31 no handler")
        << 31 << u"Unable to open hyperlink:\n\nThere is no application associated\nwith the given filename extension."_s;
    QTest::newRow("2 browser not found") << 2 << u"Unable to open hyperlink:\n\nThe specified file was not found."_s;
    QTest::newRow("0") << 0 << u"Unable to open hyperlink:\n\nThe operating system is out\nof memory or resources."_s;
    // A code without a text of its own is reported by its number.
    QTest::newRow("unknown") << 4 << u"Unable to open hyperlink:\n\nUnknown Error (4) occurred."_s;
}

void TestAboutDlg::failedOpeningIsReported()
{
    QFETCH(int, result);
    QFETCH(QString, text);
    RecordingMessageSink messages;
    FakeLinkOpener opener;
    opener.m_nResult = result;
    CLinkTestDlg dlg(messages, opener);
    dlg.show();
    QTest::mouseClick(&dlg.Link(11), Qt::LeftButton, {}, QPoint(2, 2));
    // Comparing the whole list also proves that a single failure gives a single message.
    QCOMPARE(messages.Texts(), QStringList{text});
    QCOMPARE(messages.m_shown[0].icon, MessageIcon::Exclamation);
    QCOMPARE(messages.m_shown[0].buttons, MessageButtons::Ok);
    // A failed attempt must neither mark the link as visited nor close the dialog.
    QVERIFY(!dlg.Link(11).IsOpened());
    QVERIFY(dlg.isVisible());
}

void TestAboutDlg::failureAfterSuccessClearsVisited()
{
    RecordingMessageSink messages;
    FakeLinkOpener opener;
    CLinkTestDlg dlg(messages, opener);
    dlg.show();
    CLinkStatic& link = dlg.Link(13);
    // Called directly, without a mouse event, so no hover colour hides the visited one.
    link.OnLinkClicked();
    QCOMPARE(link.TextColor(), QColor(85, 26, 139));
    // The link was opened before, and the failure now has to take that state back, together with
    // its colour. Only this second call may add a message.
    opener.m_nResult = 5;
    link.OnLinkClicked();
    QVERIFY(!link.IsOpened());
    QCOMPARE(link.TextColor(), QColor(0, 0, 238));
    QCOMPARE(messages.m_shown.size(), 1);
}

void TestAboutDlg::keyboardOpensFocusedLink()
{
    RecordingMessageSink messages;
    FakeLinkOpener opener;
    CLinkTestDlg dlg(messages, opener);
    dlg.show();
    // An inactive window has no focus widget, so the test waits for activation before it reads the
    // focus.
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    QTRY_COMPARE(QApplication::focusWidget(), dlg.GetDlgItem(1));
    // The labels carry no DS_TabStop in the template, yet Tab must reach the link that replaces
    // one. From the button, link 11 is next.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &dlg.Link(11));
    QTest::keyClick(&dlg.Link(11), Qt::Key_Return);
    QCOMPARE(opener.m_targets, QStringList{u"https://example.org/vlevo"_s});
    QVERIFY(dlg.isVisible()); // Enter on a link opens it and does not close the dialog
}

void TestAboutDlg::browserVariable_data()
{
    QTest::addColumn<QString>("browser");
    QTest::addColumn<int>("result");
    // An empty value and one made of separators name no program to try, which is a different
    // result from a program that is named but not found.
    QTest::newRow("unset") << u""_s << int(CLinkOpener::kNoAssociation);
    QTest::newRow("only separators") << u"::"_s << int(CLinkOpener::kNoAssociation);
    QTest::newRow("missing program") << u"/nonexistent/browser"_s << int(CLinkOpener::kFileNotFound);
    QTest::newRow("missing in PATH") << u"no-such-browser-anywhere"_s << int(CLinkOpener::kFileNotFound);
    // This source file serves as a file that exists but has no execute permission, so that case
    // stays apart from the missing program.
    QTest::newRow("not executable") << QFINDTESTDATA("gui/tst_AboutDlg.cpp") << int(CLinkOpener::kAccessDenied);
    // Entries are separated by ':'. The first cannot be started, so the second gets its turn, and
    // its success is the result.
    QTest::newRow("second entry starts") << u"/nonexistent/browser:true"_s << int(CLinkOpener::kOpened);
    // The entry carries an argument with %s in it, so it has to be split into program and
    // argument; taken whole, it would name no existing file.
    QTest::newRow("placeholder") << u"true --url=%s"_s << int(CLinkOpener::kOpened);
}

void TestAboutDlg::browserVariable()
{
#if defined(Q_OS_WIN)
    QSKIP("BROWSER and its ':' list are a Unix convention; Windows opens links by association only");
#endif
    QFETCH(QString, browser);
    QFETCH(int, result);
    // "true" takes the target as an argument and ignores it: nothing is opened.
    QCOMPARE(CDesktopLinkOpener::OpenWithBrowserVariable(u"https://example.org/; rm -rf ~"_s, browser), result);
}

void TestAboutDlg::aboutShowsTextsAndLinks()
{
    RecordingMessageSink messages;
    FakeLinkOpener opener;
    // The null pointer is the parent; the fake opener takes the place of the one that would reach
    // the desktop.
    CAboutDlg dlg(messages, nullptr, &opener);
    QCOMPARE(dlg.windowTitle(), u"O programu"_s);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    // Focus arrives through the event loop, so the check is repeated until it holds. The Enter key
    // sent at the end of this test relies on it.
    QTRY_COMPARE(QApplication::focusWidget(), dlg.GetDlgItem(IDOK));
    QVERIFY(dlg.GetDlgItemAs<QPushButton>(IDOK)->isDefault());
    QCOMPARE(dlg.GetDlgItem(CAboutDlg::IDC_LINK_WEB), &dlg.m_linkWeb);
    QCOMPARE(dlg.m_linkWeb.text(), CAboutDlg::MakerWebAddress());
    QCOMPARE(dlg.m_linkWeb.GetTarget(), CAboutDlg::MakerWebAddress());
    QCOMPARE(dlg.m_linkMail.text(), CAboutDlg::MakerMailAddress());
    QCOMPARE(dlg.m_linkParser.GetTarget(), u"https://libexpat.github.io/"_s);
    QVERIFY(dlg.GetDlgItemText(CAboutDlg::IDC_PARSER_NOTE).contains(u"Expat"_s));
    QVERIFY(dlg.GetDlgItemText(CAboutDlg::IDC_PARSER_NOTE).contains(u"Thai Open Source Software Center Ltd"_s));
    QVERIFY(dlg.GetDlgItemText(CAboutDlg::IDC_PARSER_NOTE).contains(u"Clark Cooper"_s));
    // The icon must be the first control of the dialog. The cast yields null for any other widget
    // type, so the check fails instead of reading a wrong object.
    auto* pIcon = qobject_cast<QLabel*>(dlg.GetControlAt(0));
    QVERIFY(pIcon && !pIcon->pixmap().isNull());
    // Every link lies inside the dialog.
    for (CLinkStatic* pLink : {&dlg.m_linkWeb, &dlg.m_linkMail, &dlg.m_linkParser})
        QVERIFY(dlg.rect().contains(pLink->geometry()));
    // Enter goes to the focused OK button, which ends the dialog with IDOK.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(IDOK));
}

void TestAboutDlg::aboutMailLinkOpensMailto()
{
    RecordingMessageSink messages;
    FakeLinkOpener opener;
    CAboutDlg dlg(messages, nullptr, &opener);
    dlg.show();
    // The link shows the bare address, while its target carries the scheme, so here text and
    // target differ.
    const QString strMailto = u"mailto:"_s + CAboutDlg::MakerMailAddress();
    QCOMPARE(dlg.m_linkMail.toolTip(), strMailto);
    QTest::mouseClick(&dlg.m_linkMail, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(opener.m_targets, QStringList{strMailto});
}

void TestAboutDlg::reopenedAboutShowsUnvisitedLinks()
{
    RecordingMessageSink messages;
    FakeLinkOpener opener;
    {
        // The block destroys the first dialog before the second one is built.
        CAboutDlg dlg(messages, nullptr, &opener);
        dlg.show();
        dlg.m_linkWeb.OnLinkClicked();
        QVERIFY(dlg.m_linkWeb.IsOpened());
        // The same dialog shown again starts afresh too.
        dlg.EndDialog(IDOK);
        dlg.show();
        QVERIFY(!dlg.m_linkWeb.IsOpened());
        QCOMPARE(dlg.m_linkWeb.TextColor(), QColor(0, 0, 238));
    }
    // Visited state belongs to the link objects, so a new dialog starts with none, even though the
    // opener is the same.
    CAboutDlg again(messages, nullptr, &opener);
    again.show();
    for (CLinkStatic* pLink : {&again.m_linkWeb, &again.m_linkMail, &again.m_linkParser})
        QCOMPARE(pLink->TextColor(), QColor(0, 0, 238));
}

void TestAboutDlg::linksReadInEveryPalette_data()
{
    QTest::addColumn<QColor>("window");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("highlight");
    // By the WCAG formula this highlight has a contrast of only about 3.2 on the window colour, so
    // even the light palette needs a darker shade for hover.
    QTest::newRow("light") << QColor(0xef, 0xef, 0xef) << QColor(Qt::black) << QColor(0x30, 0x8c, 0xc6);
    QTest::newRow("dark") << QColor(0x35, 0x35, 0x35) << QColor(Qt::white) << QColor(0x2a, 0x82, 0xda);
    QTest::newRow("high contrast") << QColor(Qt::black) << QColor(Qt::white) << QColor(0x1a, 0xeb, 0xff);
    QTest::newRow("high contrast, light") << QColor(Qt::white) << QColor(Qt::black) << QColor(0x60, 0x00, 0x00);
}

// Normal, visited and hover colours all keep 4.5 : 1 on the dialog's background; where
// the base colours read (light palettes) they stay as they are.
void TestAboutDlg::linksReadInEveryPalette()
{
    QFETCH(QColor, window);
    QFETCH(QColor, text);
    QFETCH(QColor, highlight);
    const QPalette oldPalette = QApplication::palette();
    QPalette palette = oldPalette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Highlight, highlight);
    // Set before the dialog is built, so that the link picks its colours from this palette. It
    // applies to the whole application.
    QApplication::setPalette(palette);
    {
        // The inner block ends the dialog's life before the old palette comes back, so it never
        // sees that change.
        RecordingMessageSink messages;
        FakeLinkOpener opener;
        CLinkTestDlg dlg(messages, opener);
        dlg.show();
        CLinkStatic& link = dlg.Link(11);
        auto shown = [&link] { return link.palette().color(link.foregroundRole()); };
        QVERIFY2(ContrastRatio(shown(), window) >= 4.5, qPrintable(shown().name()));
        // By the WCAG formula this blue has about 9.4 on white and 8.2 on the light grey, but 2.2
        // on black and 1.3 on the dark grey. So the two light rows must keep it, and the dark ones
        // may not.
        if (ContrastRatio(QColor(0, 0, 238), window) >= 4.5)
            QCOMPARE(shown(), QColor(0, 0, 238));
        MoveMouse(&link, QPoint(2, 2));
        QVERIFY2(ContrastRatio(shown(), window) >= 4.5, qPrintable(shown().name()));
        QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(2, 2));
        // Hover wins over visited, so the pointer must leave before the visited colour can be
        // measured.
        Leave(&link);
        QVERIFY(link.IsOpened());
        QVERIFY2(ContrastRatio(shown(), window) >= 4.5, qPrintable(shown().name()));
    }
    QApplication::setPalette(oldPalette);
}

// A screen reader finds a link, named by its text, that tells its target and opens with
// its action.
void TestAboutDlg::linkIsALinkWithAnAction()
{
    RecordingMessageSink messages;
    FakeLinkOpener opener;
    CLinkTestDlg dlg(messages, opener);
    dlg.show();
    // Qt's accessibility cache owns the interface, so the test must not delete it.
    QAccessibleInterface* pLink = QAccessible::queryAccessibleInterface(&dlg.Link(11));
    QVERIFY(pLink != nullptr);
    QCOMPARE(pLink->role(), QAccessible::Link);
    QCOMPARE(pLink->text(QAccessible::Name), u"https://example.org/vlevo"_s);
    QCOMPARE(pLink->text(QAccessible::Description), u"https://example.org/vlevo"_s);
    QAccessibleActionInterface* pActions = pLink->actionInterface();
    QVERIFY(pActions != nullptr);
    QVERIFY(pActions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The action has to do what a click does: ask the opener for the target and mark the link as
    // visited, which assistive technology reads as the traversed state.
    pActions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(opener.m_targets, QStringList{u"https://example.org/vlevo"_s});
    QVERIFY(pLink->state().traversed);
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestAboutDlg)
#include "tst_AboutDlg.moc"
