#pragma once

#include <QObject>

#include <optional>

class CWinApp;
class QDialog;
class QKeyEvent;

// F1, the help key, in every window of the program: one filter on the application,
// installed at start (before the main window exists, for the recovery offer). F1 in a
// dialog opens its page in a help window over the dialog (a modal dialog would block any
// other window), gone when closed: the page the dialog names (CHelpPage), its template's
// page, or for Qt's own dialogs the page on files (files, printing) or the contents. F1 in
// the main window is the command "Nápověda Mekaro". F1 is no accelerator: every dialog takes
// it for its own page.
class CHelpKey : public QObject
{
public:
    explicit CHelpKey(CWinApp& app);
    ~CHelpKey() override;

    // The page F1 opens in dlg; nothing for a dialog of ours that names none.
    static std::optional<QString> PageOf(const QDialog& dlg);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    static bool IsHelpKey(const QKeyEvent& key);
    static void ShowOver(QDialog& dlg, const QString& strPage);

    CWinApp& m_app;
};
