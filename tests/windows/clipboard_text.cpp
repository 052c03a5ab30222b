// Writes the clipboard's plain text (CF_TEXT: the bytes a Windows program
// pastes, here code page 932) to standard output byte for byte, line breaks
// included; for the window checks, which see the clipboard from X11 only
// with CR LF turned into LF. Exit status 1 when the clipboard holds no text.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <io.h>

int main()
{
    _setmode(_fileno(stdout), _O_BINARY);
    if (!OpenClipboard(nullptr))
        return 1;
    int status = 1;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const auto *text = static_cast<const char *>(GlobalLock(data))) {
            std::fwrite(text, 1, std::strlen(text), stdout);
            GlobalUnlock(data);
            status = 0;
        }
    }
    CloseClipboard();
    return status;
}
