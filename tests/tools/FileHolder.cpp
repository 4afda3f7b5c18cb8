// Holds a file open for a while, as virus scanners and indexers do with a file just written,
// in a process of its own:
//   file_holder PATH MILLISECONDS reads|nothing
// "reads" opens the file as Qt opens one for reading (sharing reading and writing, not
// deletion); "nothing" shares nothing at all (Windows only; elsewhere as "reads"). Prints
// "held" once the file is open, or "failed", and lets go after the time.

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <cstdio>

#if defined(Q_OS_WIN)
#include <windows.h>
#endif

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4) {
        std::fputs("usage: file_holder PATH MILLISECONDS reads|nothing\n", stderr);
        return 2;
    }
    const QString& strPath = args[1];
    const unsigned long nHoldMs = args[2].toULong();
    bool bHeld = false;
#if defined(Q_OS_WIN)
    if (args[3] == QLatin1String("nothing")) {
        const HANDLE file = ::CreateFileW(reinterpret_cast<const wchar_t*>(strPath.utf16()), GENERIC_READ, 0, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        bHeld = file != INVALID_HANDLE_VALUE;
        std::fputs(bHeld ? "held\n" : "failed\n", stdout);
        std::fflush(stdout);
        QThread::msleep(nHoldMs);
        if (bHeld)
            ::CloseHandle(file);
        return bHeld ? 0 : 1;
    }
#endif
    QFile file(strPath);
    bHeld = file.open(QIODevice::ReadOnly);
    std::fputs(bHeld ? "held\n" : "failed\n", stdout);
    std::fflush(stdout);
    QThread::msleep(nHoldMs);
    return bHeld ? 0 : 1;
}
