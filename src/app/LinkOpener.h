#pragma once

#include <QString>

// Opens a link's target (a web address or a "mailto:" address). The one seam through
// which the About box's links reach the desktop, so tests can stand in for it.
class CLinkOpener
{
public:
    // Result codes: above 32 means opened; failures use the codes the link control can
    // name (2 not found, 5 access denied, 11 invalid program, 31 no handler, ...).
    enum : int {
        kOpened = 42,
        kFileNotFound = 2,
        kAccessDenied = 5,
        kBadProgram = 11,
        kNoAssociation = 31,
    };

    virtual ~CLinkOpener();
    virtual int OpenTarget(const QString& strTarget) = 0;
};
