// SPDX-License-Identifier: MIT
#include "cli/system.h"

#include <cerrno>
#include <sys/stat.h>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#endif

namespace
{

#ifdef _WIN32
constexpr const char *NullDevice = "NUL";
bool IsOpen(int Fd)
{
    return _get_osfhandle(Fd) >= 0; // -1: not open, -2: not connected to a stream
}
#else
constexpr const char *NullDevice = "/dev/null";
bool IsOpen(int Fd)
{
    return ::fcntl(Fd, F_GETFD) >= 0 || errno != EBADF;
}
#endif

} // namespace

void PrepareStandardStreams(bool &InputClosed, bool &OutputClosed)
{
    InputClosed = OutputClosed = false;
    for (int Fd : {0, 1, 2})
    {
        if (IsOpen(Fd))
            continue;
        InputClosed = InputClosed || Fd == 0;
        OutputClosed = OutputClosed || Fd == 1;
        const int Null = ::open(NullDevice, Fd == 0 ? O_RDONLY : O_WRONLY);
        if (Null >= 0 && Null != Fd)
        {
            ::dup2(Null, Fd);
            ::close(Null);
        }
    }
#ifdef _WIN32
    // The bytes as they are: no "\n" written as "\r\n", no "\r\n" read as "\n".
    for (int Fd : {0, 1, 2})
        _setmode(Fd, _O_BINARY);
#else
    // A reader that goes away is seen as a failed write (EPIPE) rather than killing the program.
    std::signal(SIGPIPE, SIG_IGN);
#endif
}

bool ReadableNow(int Fd)
{
#ifdef _WIN32
    const auto Handle = reinterpret_cast<HANDLE>(_get_osfhandle(Fd));
    switch (GetFileType(Handle))
    {
    case FILE_TYPE_PIPE:
    {
        DWORD Waiting = 0;
        // A pipe whose writer has gone fails here: its end is there to be read.
        return !PeekNamedPipe(Handle, nullptr, 0, nullptr, &Waiting, nullptr) || Waiting > 0;
    }
    case FILE_TYPE_CHAR:
        return WaitForSingleObject(Handle, 0) == WAIT_OBJECT_0;
    default:
        return true;
    }
#else
    pollfd Poll{Fd, POLLIN, 0};
    int Ready = 0;
    do
        Ready = ::poll(&Poll, 1, 0);
    while (Ready < 0 && errno == EINTR);
    return Ready != 0;
#endif
}

bool IsRegularFile(int Fd)
{
    struct stat Status
    {
    };
    return ::fstat(Fd, &Status) == 0 && S_ISREG(Status.st_mode);
}

int OpenForReading(const QString &Path)
{
#ifdef _WIN32
    return ::_wopen(reinterpret_cast<const wchar_t *>(Path.utf16()), _O_RDONLY | _O_BINARY);
#else
    return ::open(Path.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
#endif
}

void CloseFile(int Fd)
{
    ::close(Fd);
}
