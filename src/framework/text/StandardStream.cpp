/*
 * Text is offered first to WriteToConsole, which accepts it only for a Windows console. Otherwise
 * StreamBytes encodes it and the C stream carries the bytes. Outside Windows WriteToConsole always
 * declines, so WriteToStream needs no platform branch.
 */
#include "framework/text/StandardStream.h"

#if defined(Q_OS_WIN)
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace {

#if defined(Q_OS_WIN)
// Writes to the console the stream is attached to; false when it is a file or a pipe.
bool WriteToConsole(std::FILE* pStream, const QString& strText)
{
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(pStream)));
    DWORD mode = 0;
    // GetConsoleMode fails for a handle that is not a console, which sends redirected output down
    // the byte path.
    if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode))
        return false;
    DWORD written = 0;
    return WriteConsoleW(handle, reinterpret_cast<const wchar_t*>(strText.utf16()),
                         static_cast<DWORD>(strText.size()), &written, nullptr);
}

QByteArray StreamBytes(const QString& strText)
{
    return strText.toUtf8();
}
#else
bool WriteToConsole(std::FILE*, const QString&)
{
    return false;
}

QByteArray StreamBytes(const QString& strText)
{
    return strText.toLocal8Bit();
}
#endif

} // namespace

void UseBinaryStandardStreams()
{
#if defined(Q_OS_WIN)
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
}

void WriteToStream(std::FILE* pStream, const QString& strText)
{
    // WriteConsoleW bypasses the C buffer, so bytes still waiting there must go out first to keep
    // the order.
    std::fflush(pStream);
    if (WriteToConsole(pStream, strText))
        return;
    const QByteArray bytes = StreamBytes(strText);
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), pStream);
    std::fflush(pStream);
}

void ReportLine(const QString& strLine)
{
    WriteToStream(stderr, strLine + u'\n');
}
