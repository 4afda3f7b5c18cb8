/*
 * Takes the program from its command line to the end of the event loop. It enters the requested
 * working folder, then either hands a named statement to an instance already running there or
 * starts its own application object. It returns 1 when the start fails, 0 after a hand-over, and
 * otherwise the event loop's exit code.
 */
#include "app/MekaroGui.h"

#include "app/ExitAfterFirstShow.h"
#include "app/InstanceChannel.h"
#include "app/Mekaro1App.h"
#include "app/WorkingFolder.h"
#include "framework/ui/CommandLineInfo.h"
#include "framework/ui/FileDialogProvider.h"
#include "framework/ui/MDIFrameWnd.h"
#include "framework/ui/MessageBoxSink.h"
#include "framework/ui/QtTranslations.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <QApplication>
#include <QFileInfo>

int RunMekaroWindow(int& argc, char** argv)
{
    QApplication application(argc, argv);
    InstallQtTranslations(application);
    CExitAfterFirstShow::InstallIfAsked(application);

    CMessageBoxSink messages(LoadResourceString(AFX_IDS_APP_TITLE));
    CQtFileDialogProvider fileDialogs;
    QStringList arguments = QApplication::arguments();
    if (const std::optional<QString> folder = CWorkingFolder::TakeOption(arguments)) {
        // A statement named on the command line is the one meant where the program started.
        for (qsizetype i = 1; i < arguments.size(); ++i) {
            // Has to happen before Enter changes the folder that relative paths refer to. Options,
            // which begin with "-", stay as they are.
            if (!arguments[i].startsWith(u'-'))
                arguments[i] = CWorkingFolder::Absolute(arguments[i]);
        }
        QString strError;
        if (!CWorkingFolder::Enter(*folder, &strError)) {
            messages.ShowMessage(strError, MessageIcon::Error, MessageButtons::Ok);
            return 1;
        }
    }
    // A statement named while the program already runs in this folder goes to it.
    const QString strChannel = CInstanceChannel::CurrentName();
    const CCommandLineInfo cmdInfo = CCommandLineInfo::Parse(arguments.mid(1));
    // When nobody takes the file over, the start simply goes on and opens it here.
    if (cmdInfo.m_nShellCommand == CCommandLineInfo::FileOpen && !cmdInfo.m_bRunEmbedded
        && CInstanceChannel::HandOver(strChannel, {QFileInfo(cmdInfo.m_strFileName).absoluteFilePath()}))
        return 0;
    CMekaro1App theApp(messages, fileDialogs);
    // Set before InitInstance, so messages during the start already find their owner.
    messages.SetOwnerProvider([&theApp] { return theApp.GetMessageOwner(); });
    if (!theApp.InitInstance(arguments.mid(1)))
        return 1;
    // Listening begins once the main window exists, because OpenHandedOver drops files that arrive
    // without one.
    theApp.ListenForOtherStarts(strChannel);
    return QApplication::exec();
}
