#pragma once

#include "app/LinkOpener.h"

// Opens targets with the desktop's handler; when there is none, with the web browser that
// the BROWSER environment variable names. Programs are started directly with the target
// as their argument, never through a shell.
class CDesktopLinkOpener : public CLinkOpener
{
public:
    int OpenTarget(const QString& strTarget) override;

    // The BROWSER convention: programs separated by ':', tried in turn until one starts.
    // An entry may carry arguments; "%s" in them stands for the target, otherwise the
    // target is appended. Returns kOpened, or the code of the last failure
    // (kNoAssociation when the variable names no program).
    static int OpenWithBrowserVariable(const QString& strTarget, const QString& strBrowserVariable);
};
