/*
 * Tells whether two open streams are one file by comparing what the system reports for the open
 * handles, so different names for the same file still match. The platform picks one of two
 * versions of the function, and both answer false when either stream cannot be queried.
 */
#include "same_file.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace mitoka::cli {

#ifdef _WIN32

// The C runtime's stat gives no file numbers on Windows: the volume and the
// file index of the open handles tell instead.
bool isOutputFile(std::FILE *input, std::FILE *output)
{
    const auto handle = [](std::FILE *file) {
        return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    };
    const HANDLE in = handle(input);
    const HANDLE out = handle(output);
    if (in == INVALID_HANDLE_VALUE || out == INVALID_HANDLE_VALUE ||
        GetFileType(out) != FILE_TYPE_DISK)
        return false;
    BY_HANDLE_FILE_INFORMATION inInfo{};
    BY_HANDLE_FILE_INFORMATION outInfo{};
    if (!GetFileInformationByHandle(in, &inInfo) || !GetFileInformationByHandle(out, &outInfo))
        return false;
    // A file index is unique only within its volume, so all three numbers must agree.
    return inInfo.dwVolumeSerialNumber == outInfo.dwVolumeSerialNumber &&
           inInfo.nFileIndexHigh == outInfo.nFileIndexHigh &&
           inInfo.nFileIndexLow == outInfo.nFileIndexLow;
}

#else

bool isOutputFile(std::FILE *input, std::FILE *output)
{
    struct stat in {};
    struct stat out {};
    if (fstat(fileno(input), &in) != 0 || fstat(fileno(output), &out) != 0)
        return false;
    // The regular-file test matters for a terminal used as both input and output: its device and
    // inode match, yet the answer must be false.
    return S_ISREG(out.st_mode) && in.st_dev == out.st_dev && in.st_ino == out.st_ino;
}

#endif

} // namespace mitoka::cli
