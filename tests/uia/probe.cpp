// SPDX-License-Identifier: GPL-3.0-or-later
// Asks a window for its UI Automation root, as a client starts: a WM_GETOBJECT with
// UiaRootObjectId, sent to the first visible top-level window whose title holds TITLE.
// With the recording uiautomationcore.dll in the window's program, that records its tree.
//
//   uia-probe.exe TITLE      exit status 0 when the window answered, 1 when there is none
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

struct Search
{
    const wchar_t *title;
    HWND found = nullptr;
};

BOOL CALLBACK visit(HWND window, LPARAM search)
{
    auto *s = reinterpret_cast<Search *>(search);
    wchar_t title[512];
    if (IsWindowVisible(window) && GetWindowTextW(window, title, 512) > 0 &&
        std::wcsstr(title, s->title)) {
        s->found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc != 2) {
        std::fputs("usage: uia-probe.exe TITLE\n", stderr);
        return 2;
    }
    Search search{argv[1]};
    EnumWindows(visit, reinterpret_cast<LPARAM>(&search));
    if (!search.found) {
        std::fputs("uia-probe: no window with that title\n", stderr);
        return 1;
    }
    constexpr LPARAM UiaRootObjectId = -25;
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(search.found, WM_GETOBJECT, 0, UiaRootObjectId, SMTO_ABORTIFHUNG,
                             20000, &result)) {
        std::fputs("uia-probe: the window did not answer\n", stderr);
        return 1;
    }
    return 0;
}
