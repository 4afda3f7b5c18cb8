/*
 * Moves values between a dialog's edit controls and its members, one DDX call per field, with the
 * direction set by m_bSaveAndValidate. Each call first gets its edit from PrepareEditCtrl, which
 * returns null once the run has failed, so a dialog can list its fields without checking between
 * them. A value that cannot be read goes to Fail, and its member keeps what it had; members read
 * earlier in the run keep their new values.
 */
#include "framework/ui/DataExchange.h"

#include "framework/text/CodePage1250.h"
#include "framework/text/FieldParse.h"
#include "framework/document/MessageSink.h"

#include <QLineEdit>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

struct Unmappable
{
    // Stays -1 when every character fits; callers test nPos before using nLength.
    qsizetype nPos = -1;
    qsizetype nLength = 0;
};

// The first character (a whole surrogate pair where there is one) that code page 1250
// cannot hold.
Unmappable FindUnmappable(const QString& strText)
{
    for (qsizetype i = 0; i < strText.size(); ++i) {
        const QChar ch = strText.at(i);
        // Both halves are reported together, so "ab😀c" gives position 2 and length 2, and the
        // message and selection cover the whole character. A lone surrogate falls through to the
        // single-character check.
        if (ch.isHighSurrogate() && i + 1 < strText.size() && strText.at(i + 1).isLowSurrogate())
            return {i, 2};
        if (!CCodePage1250::FromUnicode(ch))
            return {i, 1};
    }
    return {};
}

QString UnmappableMessage(const QString& strText, const Unmappable& unmappable)
{
    const QString strChar = strText.mid(unmappable.nPos, unmappable.nLength);
    const char32_t codePoint = unmappable.nLength == 2
        ? QChar::surrogateToUcs4(strChar.at(0), strChar.at(1))
        : strChar.at(0).unicode();
    // Pads to at least four hex digits: Greek alpha, 0x3b1, becomes "U+03B1".
    const QString strCode = u"U+%1"_s.arg(static_cast<uint>(codePoint), 4, 16, QChar(u'0')).toUpper();
    return u"Znak „%1“ (%2) nelze uložit, program pracuje jen se znaky středoevropské sady "
           u"(Windows-1250).\nNahraďte jej prosím jiným znakem."_s
        .arg(strChar, strCode);
}

} // namespace

CDataExchange::CDataExchange(CDialog* pDlgWnd, CMessageSink& messages, ControlLookup controlOf,
                             bool bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate)
    , m_pDlgWnd(pDlgWnd)
    , m_messages(messages)
    , m_controlOf(std::move(controlOf))
{
}

QLineEdit* CDataExchange::PrepareEditCtrl(int nID)
{
    // After a failed field the run stops: later fields are neither read nor written.
    if (m_bFailed)
        return nullptr;
    auto* pEdit = qobject_cast<QLineEdit*>(m_controlOf(nID));
    Q_ASSERT_X(pEdit, "CDataExchange::PrepareEditCtrl", "no edit control with that identifier");
    // A missing control fails the run without any message to the user, since there is no edit to
    // focus.
    if (!pEdit)
        m_bFailed = true;
    return pEdit;
}

void CDataExchange::Fail(QLineEdit* pEdit, const QString& strMessage, int nSelStart, int nSelLength)
{
    m_bFailed = true;
    m_messages.ShowMessage(strMessage, MessageIcon::Exclamation, MessageButtons::Ok);
    pEdit->setFocus(Qt::OtherFocusReason);
    // A negative length selects from nSelStart to the end of the text. Positions count UTF-16
    // units, as FindUnmappable does.
    pEdit->setSelection(nSelStart, nSelLength < 0 ? pEdit->text().size() - nSelStart : nSelLength);
}

void DDX_Text(CDataExchange* pDX, int nIDC, QByteArray& value)
{
    QLineEdit* pEdit = pDX->PrepareEditCtrl(nIDC);
    if (!pEdit)
        return;
    if (!pDX->m_bSaveAndValidate) {
        pEdit->setText(CCodePage1250::ToUnicode(value));
        // A text longer than the field shows its beginning, not its end.
        pEdit->setCursorPosition(0);
        return;
    }
    const QString strText = pEdit->text();
    const Unmappable unmappable = FindUnmappable(strText);
    if (unmappable.nPos >= 0) {
        pDX->Fail(pEdit, UnmappableMessage(strText, unmappable), int(unmappable.nPos), int(unmappable.nLength));
        return;
    }
    // Reached only when every character passed the check above, so value is not touched on a
    // refused text.
    value = CCodePage1250::FromUnicode(strText).value_or(QByteArray());
}

void DDX_LimitText(CDataExchange* pDX, int nIDC, int nChars)
{
    // PrepareEditCtrl is called in both directions, so a missing control fails a reading run as
    // well; the limit itself is set only when showing.
    if (QLineEdit* pEdit = pDX->PrepareEditCtrl(nIDC); pEdit != nullptr && !pDX->m_bSaveAndValidate)
        pEdit->setMaxLength(nChars);
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    QLineEdit* pEdit = pDX->PrepareEditCtrl(nIDC);
    if (!pEdit)
        return;
    // When reading, this rebuilds the text the showing run produced, so the comparison below
    // relies on value being unchanged since then.
    const QString strShown = CFieldParse::FormatFloat(value);
    if (!pDX->m_bSaveAndValidate) {
        pEdit->setText(strShown);
        return;
    }
    // Text left as it was shown keeps the value exactly as it was.
    if (pEdit->text() == strShown)
        return;
    if (const std::optional<float> parsed = CFieldParse::ParseFloat(pEdit->text()))
        value = *parsed;
    else
        pDX->Fail(pEdit, u"Zadejte prosím číslo, například 150.5."_s);
}

void DDX_Text(CDataExchange* pDX, int nIDC, quint32& value)
{
    QLineEdit* pEdit = pDX->PrepareEditCtrl(nIDC);
    if (!pEdit)
        return;
    if (!pDX->m_bSaveAndValidate) {
        pEdit->setText(CFieldParse::FormatUnsigned(value));
        return;
    }
    if (const std::optional<quint32> parsed = CFieldParse::ParseUnsigned(pEdit->text()))
        value = *parsed;
    else
        pDX->Fail(pEdit, u"Zadejte prosím celé číslo od 0 do 4294967295."_s);
}
