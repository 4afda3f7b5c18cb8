#include "app/MekaroGui.h"

#include "app/Mekaro1App.h"
#include "framework/ui/FileDialogProvider.h"
#include "framework/ui/MDIFrameWnd.h"
#include "framework/ui/MessageBoxSink.h"
#include "framework/ui/QtTranslations.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <QApplication>

int RunMekaroWindow(int& argc, char** argv)
{
    QApplication application(argc, argv);
    InstallQtTranslations(application);

    CMessageBoxSink messages(LoadResourceString(AFX_IDS_APP_TITLE));
    CQtFileDialogProvider fileDialogs;
    CMekaro1App theApp(messages, fileDialogs);
    messages.SetOwnerProvider([&theApp] { return theApp.GetMessageOwner(); });
    if (!theApp.InitInstance(QApplication::arguments().mid(1)))
        return 1;
    return QApplication::exec();
}
