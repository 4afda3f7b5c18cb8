#include "framework/ipc/LocalMessageServer.h"

#if defined(Q_OS_WIN)

#include <QMetaObject>

#include <algorithm>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <windows.h>

#include <sddl.h>

#ifndef PIPE_REJECT_REMOTE_CLIENTS
#define PIPE_REJECT_REMOTE_CLIENTS 0x00000008
#endif

namespace {

// A client gets this long to send its request and read the answer. Clients are served one
// after the other, so this is also the longest a client that sends nothing keeps the next
// one waiting: shorter than the time a start waits to hand over (a sound client sends at
// once after connecting).
constexpr DWORD kClientPatienceMs = 3000;
constexpr DWORD kPipeBufferBytes = 64 * 1024;

std::wstring PipePath(const QString& strName)
{
    return (QStringLiteral("\\\\.\\pipe\\") + strName).toStdWString();
}

// A kernel handle, closed when it goes.
class CHandle
{
public:
    CHandle() = default;
    explicit CHandle(HANDLE h)
        : m_h(h == INVALID_HANDLE_VALUE ? nullptr : h)
    {
    }
    CHandle(const CHandle&) = delete;
    CHandle& operator=(const CHandle&) = delete;
    CHandle(CHandle&& other) noexcept
        : m_h(std::exchange(other.m_h, nullptr))
    {
    }
    CHandle& operator=(CHandle&& other) noexcept
    {
        std::swap(m_h, other.m_h);
        return *this;
    }
    ~CHandle()
    {
        if (m_h != nullptr)
            CloseHandle(m_h);
    }
    HANDLE Get() const { return m_h; }
    explicit operator bool() const { return m_h != nullptr; }

private:
    HANDLE m_h = nullptr;
};

// The time left until a deadline of GetTickCount64.
DWORD Remaining(ULONGLONG nDeadline)
{
    const ULONGLONG nNow = GetTickCount64();
    return nNow >= nDeadline ? 0 : DWORD(nDeadline - nNow);
}

// One overlapped transfer on a handle opened for overlapped I/O, waited for until the
// deadline or until hStop is set (then it is cancelled). The bytes moved, or none.
std::optional<DWORD> Transfer(HANDLE hFile, bool bWrite, void* pData, DWORD nBytes, ULONGLONG nDeadline, HANDLE hStop)
{
    CHandle done(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!done)
        return std::nullopt;
    OVERLAPPED overlapped{};
    overlapped.hEvent = done.Get();
    const BOOL bStarted = bWrite ? WriteFile(hFile, pData, nBytes, nullptr, &overlapped)
                                 : ReadFile(hFile, pData, nBytes, nullptr, &overlapped);
    if (!bStarted && GetLastError() != ERROR_IO_PENDING)
        return std::nullopt;
    const HANDLE waits[2] = {done.Get(), hStop};
    const DWORD nWaited = WaitForMultipleObjects(hStop != nullptr ? 2 : 1, waits, FALSE, Remaining(nDeadline));
    DWORD nMoved = 0;
    if (nWaited != WAIT_OBJECT_0) {
        CancelIoEx(hFile, &overlapped);
        GetOverlappedResult(hFile, &overlapped, &nMoved, TRUE);
        return std::nullopt;
    }
    if (!GetOverlappedResult(hFile, &overlapped, &nMoved, FALSE))
        return std::nullopt;
    return nMoved;
}

bool TransferAll(HANDLE hFile, bool bWrite, char* pData, DWORD nBytes, ULONGLONG nDeadline, HANDLE hStop)
{
    while (nBytes > 0) {
        const std::optional<DWORD> nMoved = Transfer(hFile, bWrite, pData, nBytes, nDeadline, hStop);
        if (!nMoved || *nMoved == 0)
            return false;
        pData += *nMoved;
        nBytes -= *nMoved;
    }
    return true;
}

// The account a process token runs as.
std::vector<char> TokenUser(HANDLE hToken)
{
    DWORD nBytes = 0;
    GetTokenInformation(hToken, ::TokenUser, nullptr, 0, &nBytes);
    std::vector<char> user(nBytes);
    if (nBytes == 0 || !GetTokenInformation(hToken, ::TokenUser, user.data(), nBytes, &nBytes))
        return {};
    return user;
}

std::vector<char> ProcessUser(HANDLE hProcess)
{
    HANDLE hToken = nullptr;
    if (!OpenProcessToken(hProcess, TOKEN_QUERY, &hToken))
        return {};
    const CHandle token(hToken);
    return TokenUser(hToken);
}

// Whether the program serving the pipe runs as this program's user: a pipe of that name
// made first by another account gets no file names.
bool ServedByThisUser(HANDLE hPipe)
{
    ULONG nServer = 0;
    if (!GetNamedPipeServerProcessId(hPipe, &nServer))
        return false;
    const CHandle server(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, nServer));
    if (!server)
        return false;
    const std::vector<char> serverUser = ProcessUser(server.Get());
    const std::vector<char> ownUser = ProcessUser(GetCurrentProcess());
    return !serverUser.empty() && !ownUser.empty()
        && EqualSid(reinterpret_cast<const TOKEN_USER*>(serverUser.data())->User.Sid,
                    reinterpret_cast<const TOKEN_USER*>(ownUser.data())->User.Sid);
}

// A security descriptor that lets this program's account, and nobody else, open the pipe.
// (A pipe made without one grants every account read access, enough to connect and keep
// the one instance busy.) Freed with LocalFree.
PSECURITY_DESCRIPTOR OwnAccountOnly()
{
    const std::vector<char> user = ProcessUser(GetCurrentProcess());
    if (user.empty())
        return nullptr;
    LPWSTR pSid = nullptr;
    if (!ConvertSidToStringSidW(reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid, &pSid))
        return nullptr;
    // A protected DACL: full access for the account, nothing inherited, no other entry.
    const std::wstring strSddl = L"D:P(A;;GA;;;" + std::wstring(pSid) + L")";
    LocalFree(pSid);
    PSECURITY_DESCRIPTOR pDescriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(strSddl.c_str(), SDDL_REVISION_1, &pDescriptor, nullptr))
        return nullptr;
    return pDescriptor;
}

} // namespace

const bool CLocalMessageServer::kAvailable = true;

// The pipe's one instance and the thread that serves it, one client after the other.
struct CLocalMessageServer::Impl
{
    CHandle pipe;
    CHandle stop;
    std::thread listener;

    ~Impl()
    {
        if (listener.joinable()) {
            SetEvent(stop.Get());
            listener.join();
        }
    }
};

CLocalMessageServer::CLocalMessageServer(QString strName, qint64 nMaxRequestBytes, Judge judge, QObject* pParent)
    : QObject(pParent)
    , m_strName(std::move(strName))
    , m_nMaxRequestBytes(nMaxRequestBytes)
    , m_judge(std::move(judge))
    , m_pImpl(std::make_unique<Impl>())
{
}

CLocalMessageServer::~CLocalMessageServer() = default;

std::optional<char> CLocalMessageServer::Send(const QString& strName, const QByteArray& request, int nTimeoutMs)
{
    const std::wstring strPath = PipePath(strName);
    const ULONGLONG nDeadline = GetTickCount64() + ULONGLONG(std::max(nTimeoutMs, 0));
    CHandle pipe;
    for (;;) {
        // Identification only: the server may learn who sends, not act as this user.
        pipe = CHandle(CreateFileW(strPath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr));
        if (pipe)
            break;
        // Nobody serves the name (not found), or the server is busy with another start.
        if (GetLastError() != ERROR_PIPE_BUSY || Remaining(nDeadline) == 0)
            return std::nullopt;
        WaitNamedPipeW(strPath.c_str(), std::max<DWORD>(1, std::min<DWORD>(Remaining(nDeadline), 250)));
    }
    if (!ServedByThisUser(pipe.Get()))
        return std::nullopt;
    // The server may bring its window to the front for what it is sent: Windows lets only
    // the program in front, this start, give it that right.
    if (ULONG nServer = 0; GetNamedPipeServerProcessId(pipe.Get(), &nServer))
        AllowSetForegroundWindow(nServer);
    QByteArray frame = Frame(request);
    if (!TransferAll(pipe.Get(), true, frame.data(), DWORD(frame.size()), nDeadline, nullptr))
        return std::nullopt;
    char chAnswer = 0;
    if (!TransferAll(pipe.Get(), false, &chAnswer, 1, GetTickCount64() + DWORD(std::max(nTimeoutMs, 0)), nullptr))
        return std::nullopt;
    return chAnswer;
}

bool CLocalMessageServer::Listen()
{
    if (m_pImpl->listener.joinable())
        return true;
    // The first instance of the name, or none: a program that ended left no name behind
    // (a pipe goes with its last handle). Only this account may open it; remote clients
    // are refused.
    const PSECURITY_DESCRIPTOR pDescriptor = OwnAccountOnly();
    if (pDescriptor == nullptr)
        return false;
    SECURITY_ATTRIBUTES security{sizeof(SECURITY_ATTRIBUTES), pDescriptor, FALSE};
    CHandle pipe(CreateNamedPipeW(PipePath(m_strName).c_str(),
                                  PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
                                  PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1,
                                  kPipeBufferBytes, kPipeBufferBytes, 0, &security));
    LocalFree(pDescriptor);
    CHandle stop(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!pipe || !stop)
        return false;
    m_pImpl->pipe = std::move(pipe);
    m_pImpl->stop = std::move(stop);
    const HANDLE hPipe = m_pImpl->pipe.Get();
    const HANDLE hStop = m_pImpl->stop.Get();
    m_pImpl->listener = std::thread([this, hPipe, hStop] {
        for (;;) {
            CHandle connected(CreateEventW(nullptr, TRUE, FALSE, nullptr));
            if (!connected)
                return;
            OVERLAPPED overlapped{};
            overlapped.hEvent = connected.Get();
            bool bClient = ConnectNamedPipe(hPipe, &overlapped) != 0 || GetLastError() == ERROR_PIPE_CONNECTED;
            if (!bClient && GetLastError() == ERROR_IO_PENDING) {
                const HANDLE waits[2] = {connected.Get(), hStop};
                DWORD nIgnored = 0;
                if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0) {
                    CancelIoEx(hPipe, &overlapped);
                    GetOverlappedResult(hPipe, &overlapped, &nIgnored, TRUE);
                    return;
                }
                bClient = GetOverlappedResult(hPipe, &overlapped, &nIgnored, FALSE) != 0;
            }
            if (bClient)
                ServeClient(hPipe, hStop);
            DisconnectNamedPipe(hPipe);
            // (A pipe that fails at once again and again is not spun on.)
            if (WaitForSingleObject(hStop, bClient ? 0 : 50) == WAIT_OBJECT_0)
                return;
        }
    });
    return true;
}

void CLocalMessageServer::ServeClient(void* hPipe, void* hStop)
{
    const ULONGLONG nDeadline = GetTickCount64() + kClientPatienceMs;
    char header[kHeaderBytes];
    if (!TransferAll(hPipe, false, header, kHeaderBytes, nDeadline, hStop))
        return;
    const quint32 nLength = FrameLength(header);
    if (nLength > m_nMaxRequestBytes)
        return;
    QByteArray request(qsizetype(nLength), '\0');
    if (!TransferAll(hPipe, false, request.data(), nLength, nDeadline, hStop))
        return;
    const std::optional<char> answer = m_judge(request);
    if (!answer)
        return;
    char chAnswer = *answer;
    if (!TransferAll(hPipe, true, &chAnswer, 1, nDeadline, hStop))
        return;
    // Disconnecting drops what the client has not read yet: wait until it has closed its
    // end (the read then fails), or its time is up.
    char chMore = 0;
    Transfer(hPipe, false, &chMore, 1, nDeadline, hStop);
    QMetaObject::invokeMethod(
        this, [this, request, chAnswer] { emit requestAnswered(request, chAnswer); }, Qt::QueuedConnection);
}

bool CLocalMessageServer::IsListening() const
{
    return m_pImpl->listener.joinable();
}

#endif // Q_OS_WIN
