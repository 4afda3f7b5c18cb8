#include "framework/ui/DialogFields.h"

#include "framework/document/MessageSink.h"
#include "framework/text/CodePage1250.h"
#include "framework/text/FieldParse.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

struct Unmappable
{
    qsizetype nPos = -1;
    qsizetype nLength = 0;
};

// The first character (a whole surrogate pair where there is one) that code page 1250
// cannot hold.
Unmappable FindUnmappable(const QString& strText)
{
    for (qsizetype i = 0; i < strText.size(); ++i) {
        const QChar ch = strText.at(i);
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
    const QString strCode = u"U+%1"_s.arg(static_cast<uint>(codePoint), 4, 16, QChar(u'0')).toUpper();
    return u"Znak „%1“ (%2) nelze uložit, program pracuje jen se znaky středoevropské sady "
           u"(Windows-1250).\nNahraďte jej prosím jiným znakem."_s
        .arg(strChar, strCode);
}

// Tells the user, focuses the edit with the text from nSelStart on selected (the whole
// text by default); false, for the reader to return.
bool Refuse(QLineEdit& edit, CMessageSink& messages, const QString& strMessage, int nSelStart = 0,
            int nSelLength = -1)
{
    messages.ShowMessage(strMessage, MessageIcon::Exclamation, MessageButtons::Ok);
    edit.setFocus(Qt::OtherFocusReason);
    edit.setSelection(nSelStart, nSelLength < 0 ? edit.text().size() - nSelStart : nSelLength);
    return false;
}

} // namespace

void DialogFields::Show(QLineEdit& edit, const QByteArray& value)
{
    edit.setText(CCodePage1250::ToUnicode(value));
    // A text longer than the field shows its beginning, not its end.
    edit.setCursorPosition(0);
}

bool DialogFields::Read(QLineEdit& edit, CMessageSink& messages, QByteArray& value)
{
    const QString strText = edit.text();
    const Unmappable unmappable = FindUnmappable(strText);
    if (unmappable.nPos >= 0)
        return Refuse(edit, messages, UnmappableMessage(strText, unmappable), int(unmappable.nPos),
                      int(unmappable.nLength));
    value = CCodePage1250::FromUnicode(strText).value_or(QByteArray());
    return true;
}

void DialogFields::Show(QLineEdit& edit, float value)
{
    edit.setText(CFieldParse::FormatFloat(value));
}

bool DialogFields::Read(QLineEdit& edit, CMessageSink& messages, float& value)
{
    // Text left as it was shown keeps the value exactly as it was.
    if (edit.text() == CFieldParse::FormatFloat(value))
        return true;
    const std::optional<float> parsed = CFieldParse::ParseFloat(edit.text());
    if (!parsed)
        return Refuse(edit, messages, u"Zadejte prosím číslo, například 150.5."_s);
    value = *parsed;
    return true;
}

void DialogFields::Show(QLineEdit& edit, quint32 value)
{
    edit.setText(CFieldParse::FormatUnsigned(value));
}

bool DialogFields::Read(QLineEdit& edit, CMessageSink& messages, quint32& value)
{
    const std::optional<quint32> parsed = CFieldParse::ParseUnsigned(edit.text());
    if (!parsed)
        return Refuse(edit, messages, u"Zadejte prosím celé číslo od 0 do 4294967295."_s);
    value = *parsed;
    return true;
}
