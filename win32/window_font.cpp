/*
 * Makes the font for the program's windows and hands it to their controls. The face is that of the
 * system's message font if it is one of the Japanese faces, otherwise the first of those
 * installed; size, weight and quality are fixed here.
 */
#include "win32/window_font.h"

#include "desk/font_faces.h"
#include "platform/wide_text_win.h"

#include <array>
#include <string>
#include <vector>
#include <cwchar>
#include <string_view>

namespace kestrin::win32 {
namespace {

// The window core's faces by their English names, as Windows lists them under any locale.
std::vector<std::wstring> JapaneseFaces() {
    std::vector<std::wstring> faces;
    for (const desk::FaceNames& names : desk::JapaneseUiFaces()) {
        for (std::string_view name : names) faces.push_back(platform::windows::WideFromUtf8(std::string(name)));
    }
    return faces;
}

// Being called at all means the face exists; returning 0 ends the listing at the first hit.
int CALLBACK NoteFaceFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool FaceInstalled(std::wstring_view face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    // A name is cut to 31 characters; the zeroed structure supplies the closing NUL.
    face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    const HDC screen = ::GetDC(nullptr);
    ::EnumFontFamiliesExW(screen, &wanted, NoteFaceFound, reinterpret_cast<LPARAM>(&found), 0);
    ::ReleaseDC(nullptr, screen);
    return found;
}

}  // namespace

// The caller owns the font and has to delete it. If the metrics cannot be read, the face name
// starts out empty and the search below still runs.
HFONT CreateWindowFont(UINT dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    LOGFONTW font{};
    if (::SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi)) {
        font = metrics.lfMessageFont;
    }
    // A view into font itself, so it is compared before the name is overwritten.
    const std::wstring_view messageFace = font.lfFaceName;
    const std::vector<std::wstring> faces = JapaneseFaces();
    bool japanese = false;
    for (std::wstring_view face : faces) japanese = japanese || face == messageFace;
    if (!japanese) {
        // The list's order is the order of preference; with none installed, the message font's
        // face stays.
        for (std::wstring_view face : faces) {
            if (!FaceInstalled(face)) continue;
            // Cleared first so that nothing of a longer old name remains behind the new one.
            std::wmemset(font.lfFaceName, L'\0', LF_FACESIZE);
            face.copy(font.lfFaceName, LF_FACESIZE - 1);
            font.lfCharSet = DEFAULT_CHARSET;
            break;
        }
    }
    // 9 points: 12 pixels at 96 dpi, 18 at 144. The minus sign asks for the height of the
    // characters, not of the line cell.
    font.lfHeight = -::MulDiv(9, static_cast<int>(dpi), 72);
    font.lfWidth = 0;
    font.lfWeight = FW_NORMAL;
    font.lfQuality = CLEARTYPE_QUALITY;
    return ::CreateFontIndirectW(&font);
}

Place Scaled(const Place& place, UINT dpi) {
    return {Scaled(place.x, dpi), Scaled(place.y, dpi), Scaled(place.width, dpi), Scaled(place.height, dpi)};
}

// Reaches children of children too. The controls do not take over the font, so it must live as
// long as they use it.
void SetFontOfChildren(HWND parent, HFONT font) {
    ::EnumChildWindows(
        parent,
        [](HWND child, LPARAM font) -> BOOL {
            ::SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), TRUE);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(font));
}

}  // namespace kestrin::win32
