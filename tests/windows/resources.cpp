// Reads a program's resources as Explorer does: the number of icons, the version strings
// and the manifest's settings. Run under wine: resources.exe PROGRAM.exe
// Prints "icons=N", "FileVersion=…", "ProductName=…", "FileDescription=…" and the manifest's
// dpiAwareness, activeCodePage and the common controls' version, one a line.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {
void printUtf8(const std::wstring &text)
{
    // The length -1 makes the count include the terminating null: "ab" gives 3, so the string
    // below holds 2 bytes. A failed conversion gives 0 and prints an empty line.
    const int size
            = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(size > 0 ? size - 1 : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes.data(), size, nullptr, nullptr);
    std::fputs(bytes.c_str(), stdout);
    std::fputc('\n', stdout);
}

// Takes the language and code page of the first translation listed and reads the named string from
// that table alone. A missing block or name gives an empty string. VerQueryValueW hands back
// pointers into info, so nothing is freed here and the text is copied on return.
std::wstring versionString(const std::vector<char> &info, const wchar_t *name)
{
    struct Translation
    {
        WORD language, codePage;
    } *translations = nullptr;
    UINT size = 0;
    if (!VerQueryValueW(info.data(),
                        L"\\VarFileInfo\\Translation",
                        reinterpret_cast<void **>(&translations),
                        &size)
        || size < sizeof(Translation))
        return L"";
    wchar_t key[128];
    // Language 0x0409 with code page 0x04b0 gives \StringFileInfo\040904b0\FileVersion; the zero
    // padding matters because the table's name has eight hex digits.
    swprintf(key,
             128,
             L"\\StringFileInfo\\%04x%04x\\%ls",
             translations->language,
             translations->codePage,
             name);
    wchar_t *value = nullptr;
    if (!VerQueryValueW(info.data(), key, reinterpret_cast<void **>(&value), &size) || !value)
        return L"";
    return value;
}

// The text of an XML element in the manifest, empty when it has none.
std::string element(const std::string &xml, const std::string &name)
{
    const std::size_t open = xml.find("<" + name);
    if (open == std::string::npos)
        return "";
    // Skips any attributes, up to the end of the opening tag. For <a>xy</a>, start is 2 and end is
    // 5, so 5 - 2 - 1 = 2 characters are taken.
    const std::size_t start = xml.find('>', open);
    const std::size_t end = xml.find("</" + name, start);
    return start == std::string::npos || end == std::string::npos
                   ? ""
                   : xml.substr(start + 1, end - start - 1);
}
} // namespace

int wmain(int argc, wchar_t *argv[])
{
    if (argc != 2)
        return 2;
    const wchar_t *program = argv[1];
    // Index -1 with no arrays asks for the number of icons and extracts none.
    printUtf8(L"icons=" + std::to_wstring(ExtractIconExW(program, -1, nullptr, nullptr, 0)));

    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(program, &handle);
    std::vector<char> info(size);
    if (size && GetFileVersionInfoW(program, 0, size, info.data())) {
        for (const wchar_t *name : {L"FileVersion", L"ProductName", L"FileDescription"})
            printUtf8(std::wstring(name) + L"=" + versionString(info, name));
    }

    // Mapped as data, the program is not run and its DllMain or imports play no part.
    HMODULE module = LoadLibraryExW(program, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    HRSRC found
            = module ? FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)) : nullptr;
    if (found) {
        const char *bytes = static_cast<const char *>(LockResource(LoadResource(module, found)));
        // Resource data need not end in a null, so the length is passed explicitly.
        const std::string xml(bytes, SizeofResource(module, found));
        std::printf("dpiAwareness=%s\nactiveCodePage=%s\n",
                    element(xml, "dpiAwareness").c_str(),
                    element(xml, "activeCodePage").c_str());
        // The common controls' assembly and the version asked for.
        const std::size_t controls = xml.find("Microsoft.Windows.Common-Controls");
        // Starting at the assembly's name passes over earlier version attributes, such as the XML
        // declaration's. The 9 below is the length of version=" with its quote.
        const std::size_t version = xml.find("version=\"", controls);
        if (controls != std::string::npos && version != std::string::npos)
            std::printf("commonControls=%s\n",
                        xml.substr(version + 9, xml.find('"', version + 9) - version - 9).c_str());
    }
    return 0;
}
