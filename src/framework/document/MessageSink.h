#pragma once

#include <QString>

// Icons and button sets of the system's message boxes.
enum class MessageIcon { Error, Exclamation, Question, Information };
// OpenReadOnlyCancel: "Otevřít jen pro čtení" (answers IDOK) and "Zrušit" (IDCANCEL).
// OpenReadOnlyTakeOverCancel: the same with "Převzít zámek" between them (IDYES).
// CancelFirst: OK and "Zrušit", with "Zrušit" the default (a question whose safe answer is no).
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, OpenReadOnlyCancel, OpenReadOnlyTakeOverCancel, CancelFirst };

// Answers, numbered like the dialog results the rest of the program compares with.
enum MessageResult : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// The one seam every message of the program goes through: text, icon and buttons in,
// the user's answer out. The window shows a modal box captioned "Mekaro", the command
// line prints to standard error, tests record and answer.
class CMessageSink
{
public:
    virtual ~CMessageSink();
    virtual int ShowMessage(const QString& strText, MessageIcon icon, MessageButtons buttons) = 0;
};

// Prints every message to standard error and answers the first button (OK / Yes).
class CStderrMessageSink : public CMessageSink
{
public:
    int ShowMessage(const QString& strText, MessageIcon icon, MessageButtons buttons) override;
};
