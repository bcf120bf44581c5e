#include "win32/window_font.h"

#include <array>
#include <cwchar>
#include <string_view>

namespace kestrin::win32 {
namespace {

constexpr std::array<std::wstring_view, 8> kJapaneseFaces = {
    L"Meiryo UI", L"Yu Gothic UI", L"MS UI Gothic", L"IPAPGothic", L"IPAGothic", L"Noto Sans CJK JP",
    L"VL PGothic", L"TakaoPGothic",
};

int CALLBACK NoteFaceFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool FaceInstalled(std::wstring_view face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    const HDC screen = ::GetDC(nullptr);
    ::EnumFontFamiliesExW(screen, &wanted, NoteFaceFound, reinterpret_cast<LPARAM>(&found), 0);
    ::ReleaseDC(nullptr, screen);
    return found;
}

}  // namespace

HFONT CreateWindowFont(UINT dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    LOGFONTW font{};
    if (::SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi)) {
        font = metrics.lfMessageFont;
    }
    const std::wstring_view messageFace = font.lfFaceName;
    bool japanese = false;
    for (std::wstring_view face : kJapaneseFaces) japanese = japanese || face == messageFace;
    if (!japanese) {
        for (std::wstring_view face : kJapaneseFaces) {
            if (!FaceInstalled(face)) continue;
            std::wmemset(font.lfFaceName, L'\0', LF_FACESIZE);
            face.copy(font.lfFaceName, LF_FACESIZE - 1);
            font.lfCharSet = DEFAULT_CHARSET;
            break;
        }
    }
    font.lfHeight = -::MulDiv(9, static_cast<int>(dpi), 72);
    font.lfWidth = 0;
    font.lfWeight = FW_NORMAL;
    font.lfQuality = CLEARTYPE_QUALITY;
    return ::CreateFontIndirectW(&font);
}

Place Scaled(const Place& place, UINT dpi) {
    return {Scaled(place.x, dpi), Scaled(place.y, dpi), Scaled(place.width, dpi), Scaled(place.height, dpi)};
}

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
