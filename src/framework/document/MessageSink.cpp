#include "framework/document/MessageSink.h"

#include <cstdio>

CMessageSink::~CMessageSink() = default;

int CStderrMessageSink::ShowMessage(const QString& strText, MessageIcon, MessageButtons buttons)
{
    const QByteArray text = strText.toLocal8Bit();
    std::fprintf(stderr, "mekaro: %s\n", text.constData());
    std::fflush(stderr);
    return (buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel) ? IDYES : IDOK;
}
