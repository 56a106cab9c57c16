// Asks UI Automation, from a process of its own, for the window titled ヌカポル and prints
// its name and control type id, tab-separated, in UTF-8. Exit code 2: no such window within
// three minutes; 3: UI Automation gave no element or no name for it.
//
// The flat client API of uiautomationcore.dll is loaded at run time: MinGW's headers lack
// the IUIAutomation interfaces and ship no import library for it. Only the window itself
// is asked for: under wine 8 every query that returns an element below it (navigation,
// find, element from point) waits forever on the program's own thread.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

using Node = void *;
constexpr int namePropertyId = 30005;
constexpr int controlTypePropertyId = 30003;

std::string utf8(const wchar_t *text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(size > 1 ? size - 1 : 0, '\0');
    if (size > 1)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    return out;
}

} // namespace

int main()
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    const HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
    const auto nodeFromHandle = reinterpret_cast<HRESULT(WINAPI *)(HWND, Node *)>(
            GetProcAddress(core, "UiaNodeFromHandle"));
    const auto propertyValue = reinterpret_cast<HRESULT(WINAPI *)(Node, int, VARIANT *)>(
            GetProcAddress(core, "UiaGetPropertyValue"));
    if (!nodeFromHandle || !propertyValue) {
        std::fputs("uia_window: uiautomationcore.dll lacks its client functions\n", stderr);
        return 3;
    }
    // Wine starts the program slowly on a loaded machine: poll, with a generous bound.
    HWND window = nullptr;
    for (int i = 0; i < 360 && !window; ++i) {
        window = FindWindowW(nullptr, L"\u30cc\u30ab\u30dd\u30eb");
        if (!window)
            Sleep(500);
    }
    if (!window) {
        std::fputs("uia_window: no window titled ヌカポル\n", stderr);
        return 2;
    }
    Node node = nullptr;
    if (FAILED(nodeFromHandle(window, &node)) || !node) {
        std::fputs("uia_window: UI Automation has no element for the window\n", stderr);
        return 3;
    }
    VARIANT name;
    VARIANT type;
    VariantInit(&name);
    VariantInit(&type);
    propertyValue(node, namePropertyId, &name);
    propertyValue(node, controlTypePropertyId, &type);
    if (name.vt != VT_BSTR || type.vt != VT_I4) {
        std::fputs("uia_window: the window's element has no name or control type\n", stderr);
        return 3;
    }
    std::printf("%s\t%ld\n", utf8(name.bstrVal).c_str(), type.lVal);
    return 0;
}
