#include "views/FillDlg.h"

#include "views/ErrorTextColour.h"
#include "views/TextHead.h"

#include "doc/CodeNameSearch.h"
#include "doc/FillShorthand.h"
#include "doc/FillTarget.h"
#include "doc/Mekaro1Doc.h"
#include "doc/NumberText.h"
#include "doc/StatementReport.h"
#include "framework/text/CodePage1250.h"
#include "framework/text/FieldParse.h"
#include "framework/document/MessageSink.h"
#include "framework/ui/SpokenNotice.h"
#include "res/DialogTemplates.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTimer>
#include <QUndoStack>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Left and right margin of the list of codes found by name, in dialog units.
constexpr int kMatchListMargin = 10;

bool IsDigitsOnly(const QString& strText)
{
    return !strText.isEmpty()
        && std::all_of(strText.begin(), strText.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
}

} // namespace

CFillDlg::CFillDlg(CMessageSink& messages, QWidget* pParent)
    : CDialog(CDialogTemplates::Get(IDD_FILL), messages, pParent)
{
    MapClicked(IDC_REPEAT_MODE, &CFillDlg::OnRepeatMode);
    MapClicked(IDC_OTHERS_MODE, &CFillDlg::OnOthersMode);
    MapClicked(IDC_CONFIRM_CODE, &CFillDlg::OnConfirmCode);
    MapClicked(IDC_UNDO_LAST, &CFillDlg::OnUndoLast);
    // The modes can be chosen from the keyboard too (Tab, then Space, or Alt with the
    // underlined letter).
    GetDlgItem(IDC_REPEAT_MODE)->setFocusPolicy(Qt::StrongFocus);
    GetDlgItem(IDC_OTHERS_MODE)->setFocusPolicy(Qt::StrongFocus);

    // What the code edit takes, shown where a new user looks.
    CodeEdit()->setPlaceholderText(u"kód, název nebo 921*2"_s);
    CodeEdit()->setToolTip(u"Kód výkonu (900), kód s počtem (921*2), ostatní kód s množstvím (10*2,5), nebo část "
                           u"názvu – Enter potvrdí, šipky vyberou z nalezených názvů. F1: nápověda."_s);
    connect(CodeEdit(), &QLineEdit::textEdited, this, &CFillDlg::OnCodeTextChanged);
    connect(GetDlgItemAs<QLineEdit>(IDC_REPEAT), &QLineEdit::textEdited, this, &CFillDlg::OnRepeatEdited);
    connect(GetDlgItemAs<QLineEdit>(IDC_QUANTITY), &QLineEdit::textEdited, this, &CFillDlg::OnQuantityEdited);
    CodeEdit()->installEventFilter(this);
    // The journal shows one confirmation a line; a long name is cut, not wrapped.
    GetDlgItemAs<QLabel>(IDC_JOURNAL)->setWordWrap(false);

    // The codes found by name drop down under the code edit, over the controls below it.
    // The focus stays in the code edit, which steers the list with its keys.
    m_pMatches = new QListWidget(this);
    m_pMatches->setObjectName(u"matchList"_s);
    m_pMatches->setAccessibleName(u"Nalezené kódy"_s);
    // The focus stays in the code edit: the line the arrow keys reach is said there.
    connect(m_pMatches, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* pItem) {
        if (pItem != nullptr && m_pMatches->isVisible()) {
            m_pTypingPause->stop();
            CSpokenNotice::Tell(CodeEdit(), pItem->text());
        }
    });
    m_pMatches->setFocusPolicy(Qt::NoFocus);
    m_pMatches->setUniformItemSizes(true);
    m_pMatches->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pMatches->hide();
    connect(m_pMatches, &QListWidget::itemClicked, this, &CFillDlg::PickMatch);

    m_pTypingPause = new QTimer(this);
    m_pTypingPause->setSingleShot(true);
    m_pTypingPause->setInterval(kTypingPauseMs);
    connect(m_pTypingPause, &QTimer::timeout, this, &CFillDlg::TellWhatTypingFound);
}

CFillDlg::~CFillDlg() = default;

bool CFillDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ShowJournalAndTotal();
    // The user starts typing codes at once; Enter confirms through the default button.
    GotoDlgCtrl(CodeEdit());
    return false;
}

void CFillDlg::ShowFields()
{
    ShowField(IDC_CODE, m_nCode);
    ShowField(IDC_QUANTITY, m_fQuantity);
    ShowField(IDC_REPEAT, m_nRepeat);
}

bool CFillDlg::ReadFields()
{
    return ReadField(IDC_CODE, m_nCode) && ReadField(IDC_QUANTITY, m_fQuantity) && ReadField(IDC_REPEAT, m_nRepeat);
}

QLineEdit* CFillDlg::CodeEdit() const
{
    return GetDlgItemAs<QLineEdit>(IDC_CODE);
}

void CFillDlg::OnRepeatMode()
{
    EnableDlgItem(IDC_QUANTITY, false);
    SetDlgItemText(IDC_QUANTITY, u"0"_s);
    EnableDlgItem(IDC_REPEAT, true);
}

void CFillDlg::OnOthersMode()
{
    EnableDlgItem(IDC_REPEAT, false);
    SetDlgItemText(IDC_REPEAT, u"0"_s);
    EnableDlgItem(IDC_QUANTITY, true);
}

// A count typed into the repeat edit means the repeat mode: it is chosen as a click on
// "vícekrát" would choose it, so the count is never ignored.
void CFillDlg::OnRepeatEdited(const QString& strText)
{
    const std::optional<quint32> n = CFieldParse::ParseUnsigned(strText);
    if (n && *n > 0 && !IsDlgButtonChecked(IDC_REPEAT_MODE)) {
        CheckDlgButton(IDC_REPEAT_MODE, true);
        OnRepeatMode();
    }
}

// Likewise a quantity above 0 typed into the quantity edit chooses "počet u ostatních".
void CFillDlg::OnQuantityEdited(const QString& strText)
{
    const std::optional<float> q = CFieldParse::ParseFloat(strText);
    if (q && *q > 0.0f && !IsDlgButtonChecked(IDC_OTHERS_MODE)) {
        CheckDlgButton(IDC_OTHERS_MODE, true);
        OnOthersMode();
    }
}

void CFillDlg::OnConfirmCode()
{
    // The confirmation is said instead of what the typed code was.
    m_pTypingPause->stop();
    HideMatches();
    if (const std::optional<CFillShorthand> shorthand = CFillShorthand::Parse(GetDlgItemText(IDC_CODE))) {
        ConfirmShorthand(*shorthand);
        return;
    }
    if (!ReadFields())
        return;
    const size_t nJournalBefore = m_journal.size();
    if (RefuseBelowZero(m_fQuantity, IDC_QUANTITY, u"počet musí být větší než 0!"_s))
        return;
    if (!m_pDoc) {
        Messages().ShowMessage(u"není vazba na dokument!!!"_s, MessageIcon::Error, MessageButtons::Ok);
        GotoDlgCtrl(CodeEdit());
        return;
    }
    if (IsDlgButtonChecked(IDC_REPEAT_MODE)) {
        Fill(FillKind::Count, m_nCode, m_nRepeat, 0.0f);
        ResetMode(IDC_REPEAT_MODE, IDC_REPEAT, IDC_QUANTITY);
    } else if (IsDlgButtonChecked(IDC_OTHERS_MODE)) {
        Fill(FillKind::Quantity, m_nCode, 0, m_fQuantity);
        ResetMode(IDC_OTHERS_MODE, IDC_QUANTITY, IDC_REPEAT);
    } else {
        Fill(FillKind::One, m_nCode, 1, 1.0f);
        SetDlgItemText(IDC_CODE, QString());
    }
    // Whatever the mode, the next code is typed at once: into the emptied edit, or over
    // the code that stayed there (selected).
    GotoDlgCtrl(CodeEdit());
    UpdateCodeInfo(GetDlgItemText(IDC_CODE));
    ShowJournalAndTotal();
    TellConfirmation(nJournalBefore);
}

// "code*N": a count or a quantity in one go, whatever mode is chosen; the mode has then
// served its confirmation. A refusal leaves everything as it was, the text selected for
// correction.
void CFillDlg::ConfirmShorthand(const CFillShorthand& shorthand)
{
    if (!m_pDoc) {
        Messages().ShowMessage(u"není vazba na dokument!!!"_s, MessageIcon::Error, MessageButtons::Ok);
        GotoDlgCtrl(CodeEdit());
        return;
    }
    const CFillShorthand::Action action = shorthand.Resolve(*m_pDoc);
    const size_t nJournalBefore = m_journal.size();
    int nFound = 0;
    switch (action.kind) {
    case CFillShorthand::Action::Kind::Count:
        nFound = Fill(FillKind::Count, action.nCode, action.nCount, 0.0f);
        break;
    case CFillShorthand::Action::Kind::Quantity:
        nFound = Fill(FillKind::Quantity, action.nCode, 0, action.fQuantity);
        break;
    case CFillShorthand::Action::Kind::Refused:
        Messages().ShowMessage(action.strRefusal, MessageIcon::Error, MessageButtons::Ok);
        break;
    }
    if (nFound) {
        ResetCheckedMode();
        SetDlgItemText(IDC_CODE, QString());
        UpdateCodeInfo(QString());
        ShowJournalAndTotal();
    }
    GotoDlgCtrl(CodeEdit());
    TellConfirmation(nJournalBefore);
}

QString CFillDlg::JournalLine(const JournalEntry& entry)
{
    return CFieldParse::FormatUnsigned(entry.nCode) + u"  "_s + entry.strName + u"  "_s + entry.strAdded;
}

void CFillDlg::TellConfirmation(size_t nJournalBefore)
{
    // The confirmed line and the new total, as the dialog shows them, said where the user
    // types: a screen reader speaks them at once.
    if (m_journal.size() <= nJournalBefore)
        return;
    CSpokenNotice::Tell(CodeEdit(), JournalLine(m_journal.back()) + u", "_s + GetDlgItemText(IDC_TOTAL));
}

// After a repeat or others confirmation: back to single mode.
void CFillDlg::ResetMode(int nRadioID, int nEditToZero, int nEditToEnable)
{
    CheckDlgButton(nRadioID, false);
    SetDlgItemText(nEditToZero, u"0"_s);
    EnableDlgItem(nEditToEnable, true);
}

void CFillDlg::ResetCheckedMode()
{
    if (IsDlgButtonChecked(IDC_REPEAT_MODE))
        ResetMode(IDC_REPEAT_MODE, IDC_REPEAT, IDC_QUANTITY);
    else if (IsDlgButtonChecked(IDC_OTHERS_MODE))
        ResetMode(IDC_OTHERS_MODE, IDC_QUANTITY, IDC_REPEAT);
}

// A fill that changed a figure is one step on the statement's undo stack; only such fills
// enter the journal.
int CFillDlg::Fill(FillKind kind, quint32 nCode, quint32 nCount, float fQuantity)
{
    std::optional<CFillTarget> changed;
    int nFound = 0;
    switch (kind) {
    case FillKind::One:
        nFound = m_pDoc->FillOne(nCode, &changed);
        break;
    case FillKind::Count:
        nFound = m_pDoc->FillCount(nCode, nCount, &changed);
        break;
    case FillKind::Quantity:
        nFound = m_pDoc->FillQuantity(nCode, fQuantity, &changed);
        break;
    }
    if (changed) {
        const int nStep = m_pDoc->GetUndoStack().index();
        const CCodeItem& item = m_pDoc->Tables().Item(changed->category, changed->index);
        const QString strAdded = kind == FillKind::Count      ? CFieldParse::FormatUnsigned(nCount)
                                 : kind == FillKind::Quantity ? CFieldParse::FormatFloat(fQuantity)
                                                              : u"1"_s;
        m_journal.push_back({nCode, CCodePage1250::ToUnicode(item.m_strName), u'+' + strAdded, nStep});
    }
    return nFound;
}

// --- What the code edit finds ------------------------------------------------------------

void CFillDlg::OnCodeTextChanged(const QString& strText)
{
    UpdateCodeInfo(strText);
    UpdateMatches(strText);
    m_pTypingPause->start();
}

void CFillDlg::TellWhatTypingFound()
{
    if (m_pMatches->isVisible() && m_pMatches->count() > 0) {
        CSpokenNotice::Tell(CodeEdit(), u"nalezeno %1: %2"_s.arg(m_pMatches->count()).arg(m_pMatches->item(0)->text()));
        return;
    }
    const QString strInfo = GetDlgItemText(IDC_CODE_INFO);
    if (!strInfo.isEmpty())
        CSpokenNotice::Tell(CodeEdit(), strInfo);
}

void CFillDlg::ShowCodeInfo(const QString& strText, bool bError)
{
    auto* pInfo = GetDlgItemAs<QLabel>(IDC_CODE_INFO);
    QPalette palette = pInfo->palette();
    palette.setColor(QPalette::WindowText, bError ? ErrorTextColour(this->palette()) : this->palette().color(QPalette::WindowText));
    pInfo->setPalette(palette);
    pInfo->setText(strText);
}

// The item the typed code (alone, or before "*N") would change: its name, its table and its
// price, and the multiplier of a shorthand. Nothing for an empty edit or a name being typed.
void CFillDlg::UpdateCodeInfo(const QString& strText)
{
    const QString strTrimmed = strText.trimmed();
    if (!m_pDoc || strTrimmed.isEmpty()) {
        ShowCodeInfo(QString());
        return;
    }
    std::optional<quint32> code;
    QString strTimes;
    if (const std::optional<CFillShorthand> shorthand = CFillShorthand::Parse(strTrimmed)) {
        if (shorthand->GetProblem() != CFillShorthand::Problem::CodeTooLarge)
            code = shorthand->Code();
        if (shorthand->GetProblem() == CFillShorthand::Problem::None)
            strTimes = u" × "_s
                + (shorthand->IsWhole() ? CFieldParse::FormatUnsigned(shorthand->Count())
                                        : CFieldParse::FormatFloat(shorthand->Quantity()));
    } else if (IsDigitsOnly(strTrimmed)) {
        code = CFieldParse::ParseUnsigned(strTrimmed);
    } else {
        ShowCodeInfo(QString());
        return;
    }
    const std::optional<CFillTarget> target = code ? CFillTarget::Find(*m_pDoc, *code) : std::nullopt;
    if (!target) {
        ShowCodeInfo(u"Kód neexistuje"_s, true);
        return;
    }
    const CCodeItem& item = m_pDoc->Tables().Item(target->category, target->index);
    ShowCodeInfo(u"%1 · %2 · %3 Kč%4"_s.arg(CCodePage1250::ToUnicode(item.m_strName),
                                            CFillTarget::TableName(target->category),
                                            CNumberText::PriceText(item.m_fPrice), strTimes));
}

// Text that is no code lists the codes whose names hold its words, best first.
void CFillDlg::UpdateMatches(const QString& strText)
{
    const QString strTrimmed = strText.trimmed();
    if (!m_pDoc || strTrimmed.isEmpty() || IsDigitsOnly(strTrimmed) || CFillShorthand::Parse(strTrimmed)) {
        HideMatches();
        return;
    }
    const std::vector<CCodeNameSearch::Match> matches = CCodeNameSearch::Find(*m_pDoc, strTrimmed);
    if (matches.empty()) {
        HideMatches();
        ShowCodeInfo(u"Žádný kód nemá takový název"_s, true);
        return;
    }
    // Filled anew as the user types: only the arrow keys' moves are said at once.
    const QSignalBlocker quiet(m_pMatches);
    m_pMatches->clear();
    for (const CCodeNameSearch::Match& match : matches) {
        const CCodeItem& item = m_pDoc->Tables().Item(match.category, match.index);
        auto* pLine = new QListWidgetItem(
            u"%1  (%2)"_s.arg(CCodeNameSearch::ListText(item), CFillTarget::TableName(match.category)), m_pMatches);
        pLine->setData(Qt::UserRole, CFieldParse::FormatUnsigned(quint32(item.m_nCode)));
    }
    m_pMatches->setCurrentRow(0);

    const QRect edit = CodeEdit()->geometry();
    const int nMargin = DialogUnits().ToPixels(QSize(kMatchListMargin, 0)).width();
    const int nRows = m_pMatches->count();
    const int nHeight = nRows * m_pMatches->sizeHintForRow(0) + 2 * m_pMatches->frameWidth();
    m_pMatches->setGeometry(nMargin, edit.bottom() + 1, width() - 2 * nMargin,
                            std::min(nHeight, height() - edit.bottom() - 2));
    m_pMatches->show();
    m_pMatches->raise();
}

void CFillDlg::HideMatches()
{
    m_pMatches->hide();
    m_pMatches->clear();
}

// A chosen name puts its code into the edit, ready to be confirmed or given "*N".
void CFillDlg::PickMatch(QListWidgetItem* pItem)
{
    if (!pItem)
        return;
    const QString strCode = pItem->data(Qt::UserRole).toString();
    HideMatches();
    CodeEdit()->setText(strCode);
    CodeEdit()->setFocus(Qt::OtherFocusReason);
    CodeEdit()->end(false);
    UpdateCodeInfo(strCode);
}

// While the list of names is open, the code edit's Up and Down move in it, Enter chooses
// and Esc closes the list (not the dialog).
bool CFillDlg::OnCodeEditKey(int nKey)
{
    if (!m_pMatches->isVisible())
        return false;
    switch (nKey) {
    case Qt::Key_Down:
        m_pMatches->setCurrentRow(std::min(m_pMatches->currentRow() + 1, m_pMatches->count() - 1));
        return true;
    case Qt::Key_Up:
        m_pMatches->setCurrentRow(std::max(m_pMatches->currentRow() - 1, 0));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        PickMatch(m_pMatches->currentItem());
        return true;
    case Qt::Key_Escape:
        HideMatches();
        return true;
    default:
        return false;
    }
}

bool CFillDlg::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == CodeEdit()) {
        if (IsUndoKeyOnEmptyCode(pEvent)) {
            // The empty edit has nothing of its own to undo: Ctrl+Z undoes the newest
            // confirmation. The shortcut override is accepted so that the key comes here.
            if (pEvent->type() == QEvent::KeyPress)
                OnUndoLast();
            pEvent->accept();
            return pEvent->type() == QEvent::KeyPress;
        }
        if (pEvent->type() == QEvent::KeyPress && OnCodeEditKey(static_cast<QKeyEvent*>(pEvent)->key()))
            return true;
        // The list belongs to the code edit: leaving the edit (Tab, a click elsewhere) closes it.
        if (pEvent->type() == QEvent::FocusOut)
            HideMatches();
    }
    return CDialog::eventFilter(pWatched, pEvent);
}

// --- Journal and total -------------------------------------------------------------------

void CFillDlg::ShowJournalAndTotal()
{
    auto* pJournal = GetDlgItemAs<QLabel>(IDC_JOURNAL);
    const QFontMetrics metrics(pJournal->font());
    QStringList lines;
    for (auto it = m_journal.rbegin(); it != m_journal.rend() && lines.size() < kJournalLines; ++it) {
        // The name is cut when the line is too long; the code and the figure always show.
        const QString strCode = CFieldParse::FormatUnsigned(it->nCode) + u"  "_s;
        const QString strAdded = u"  "_s + it->strAdded;
        const int nNameWidth = pJournal->width() - metrics.horizontalAdvance(strCode + strAdded);
        lines.append(strCode + CTextHead::ElidedRight(metrics, it->strName, std::max(nNameWidth, 0)) + strAdded);
    }
    pJournal->setText(lines.join(u'\n'));

    EnableDlgItem(IDC_UNDO_LAST, !m_journal.empty());

    const CMoney total = m_pDoc ? CStatementReport(*m_pDoc).GrandTotal() : CMoney();
    SetDlgItemText(IDC_TOTAL, CStatementReport::GrandTotalLabel() + QString::fromLatin1(total.PointText()) + u" Kč"_s);
}

bool CFillDlg::IsUndoKeyOnEmptyCode(QEvent* pEvent) const
{
    if (pEvent->type() != QEvent::KeyPress && pEvent->type() != QEvent::ShortcutOverride)
        return false;
    return static_cast<QKeyEvent*>(pEvent)->matches(QKeySequence::Undo) && CodeEdit()->text().isEmpty();
}

// Undoes the newest confirmation of this dialog, as the statement's undo does, and takes
// it off the journal. While the dialog is open nothing else changes the statement, so the
// newest step of the stack is that confirmation; should it not be, nothing is undone.
void CFillDlg::OnUndoLast()
{
    if (m_journal.empty() || !m_pDoc)
        return;
    QUndoStack& stack = m_pDoc->GetUndoStack();
    QString strUndone;
    if (stack.index() == m_journal.back().nStep && stack.canUndo()) {
        stack.undo();
        strUndone = JournalLine(m_journal.back());
        m_journal.pop_back();
    }
    UpdateCodeInfo(GetDlgItemText(IDC_CODE));
    ShowJournalAndTotal();
    if (!strUndone.isEmpty())
        CSpokenNotice::Tell(CodeEdit(), u"Vráceno: "_s + strUndone + u", "_s + GetDlgItemText(IDC_TOTAL));
    GotoDlgCtrl(CodeEdit());
}
