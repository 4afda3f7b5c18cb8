#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>

class CDialog;
class CMessageSink;
class QLineEdit;
class QWidget;

// One run of a dialog's field exchange: toward the controls (showing the members) or
// toward the members (reading and validating what was typed). The first field that does
// not parse is reported to the user, gets the focus, and ends the run: later fields are
// neither read nor reported.
class CDataExchange
{
public:
    // The dialog finds its controls through controlOf and tells the user through messages.
    using ControlLookup = std::function<QWidget*(int nID)>;
    CDataExchange(CDialog* pDlgWnd, CMessageSink& messages, ControlLookup controlOf, bool bSaveAndValidate);

    // The edit control nID; nullptr when an earlier field has failed, or when there is
    // none (the run then fails).
    QLineEdit* PrepareEditCtrl(int nID);

    // Tells the user, focuses the edit with the text from nSelStart on selected (the whole
    // text by default) and ends the run.
    void Fail(QLineEdit* pEdit, const QString& strMessage, int nSelStart = 0, int nSelLength = -1);

    bool HasFailed() const { return m_bFailed; }

    bool m_bSaveAndValidate;
    CDialog* m_pDlgWnd;

private:
    CMessageSink& m_messages;
    ControlLookup m_controlOf;
    bool m_bFailed = false;
};

// Text kept in code page 1250 and typed as Unicode. A character the code page cannot
// hold is named to the user instead of being replaced.
void DDX_Text(CDataExchange* pDX, int nIDC, QByteArray& value);
// A finite 32-bit float, shown in the shortest plain form that reads back unchanged.
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
// An unsigned 32-bit whole number.
void DDX_Text(CDataExchange* pDX, int nIDC, quint32& value);
// The most characters an edit takes (an edit takes 32 767 unless told). It comes before
// the DDX_Text of its field: an edit cuts a longer text it is given.
void DDX_LimitText(CDataExchange* pDX, int nIDC, int nChars);
