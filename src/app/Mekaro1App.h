#pragma once

#include "app/RecoveredStatementOpener.h"
#include "framework/ui/BusyCursor.h"
#include "framework/ui/WinApp.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QStringList>

#include <memory>

class CDocumentDialogs;
class CHelpKey;
class CRecoveryStore;
class CSplashDlg;
class QWidget;

// The application: the statements and their kinds of window (a list per category table, and
// the report), the start-up with the splash picture, and the commands New, Open and About.
// New and Open close the active statement first, so one statement is open at a time in
// normal use.
class CInstanceChannel;

class CMekaro1App : public CWinApp, public CRecoveredStatementOpener
{
public:
    // The shortest time the splash picture stays on screen at start.
    static constexpr qint64 kSplashMilliseconds = 2000;
    // Where the settings live: this key, then the application's name.
    static QString RegistryKey() { return QStringLiteral("Local AppWizard-Generated Applications"); }

    CMekaro1App(CMessageSink& messages, CFileDialogProvider& fileDialogs);
    ~CMekaro1App() override;

    // The start-up; arguments without the program name. False ends the program.
    bool InitInstance(const QStringList& arguments);

    void OnFileNew() override;
    void OnFileOpen() override;
    void OnAppAbout();
    // "Sečíst výkazy…": statements chosen together, added up into a new untitled statement.
    void OnFileSum();
    CDocument* OpenRecoveredCopy(const QString& strCopyPath) override;

    // Takes the statements later starts in this working folder hand over (CInstanceChannel
    // strChannel): each is opened, or its window brought forward when it is open already,
    // and the main window comes to the front. False when the channel cannot listen.
    bool ListenForOtherStarts(const QString& strChannel);
    void OpenHandedOver(const QStringList& files);

    // The window messages are shown over: the splash while it is up, else the main window
    // once shown, else none.
    QWidget* GetMessageOwner() const;

    QElapsedTimer m_dwSplashStart; // started when the splash has been shown

private:
    // How statements are made, and the table of their windows.
    void RegisterStatementKinds();
    // Asks to save the active statement and closes it; false when the user cancelled.
    bool CloseActiveStatement();
    // After a start whose new statement could not be made: the status bar says how to go on.
    void TellHowToGoOnWithoutStatement();
    void ShowSplash();
    void DestroySplash();

    // Recovery copies of unsaved statements; running embedded, the offer at start is skipped.
    std::unique_ptr<CRecoveryStore> m_pRecovery;
    // F1 in every window, from the start (the recovery offer comes before the main window).
    std::unique_ptr<CHelpKey> m_pHelpKey;
    CBusyCursor m_busyCursor;
    // The dialogs of the statement's own commands, given to every new statement.
    std::unique_ptr<CDocumentDialogs> m_pDocumentDialogs;
    QPointer<CSplashDlg> m_dlgSplash;
    std::unique_ptr<CInstanceChannel> m_pInstanceChannel;
};
