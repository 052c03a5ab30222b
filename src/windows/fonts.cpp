/*
 * Turns a null-terminated list of family names into a GDI font: the names are tried in order
 * against the installed fonts, and a Japanese fallback serves when none matches.
 */
#include "fonts.h"

#include <cwchar>

namespace mitoka::windows {
namespace {

int CALLBACK noteFound(const LOGFONTW *, const TEXTMETRICW *, DWORD, LPARAM found)
{
    *reinterpret_cast<bool *>(found) = true;
    // Zero ends the enumeration, as one match already proves the family is there.
    return 0;
}

bool installed(const wchar_t *family)
{
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    // lfFaceName holds LF_FACESIZE units including the NUL, so a longer name could not be copied
    // and counts as not installed.
    if (std::wcslen(family) >= LF_FACESIZE)
        return false;
    std::wcscpy(wanted.lfFaceName, family);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, noteFound, LPARAM(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

const wchar_t *firstInstalled(const wchar_t *const *families, bool fixedPitch)
{
    for (const wchar_t *const *family = families; family && *family; ++family) {
        if (installed(*family))
            return *family;
    }
    return fixedPitch ? L"MS Gothic" : L"MS PGothic";
}

} // namespace

HFONT createFont(const wchar_t *const *families, bool fixedPitch, int pixelHeight)
{
    const wchar_t *family = firstInstalled(families, fixedPitch);
    // The minus sign asks for the character height, not the taller cell height.
    return CreateFontW(-pixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       (fixedPitch ? FIXED_PITCH : VARIABLE_PITCH) | FF_MODERN, family);
}

} // namespace mitoka::windows
