// The command line's own entry on Windows, nukaporu-cli.exe: a console program, so a
// Command Prompt or a batch file waits for it, shows its output in order and gets its exit
// code in %ERRORLEVEL%. The window program cannot be that: Windows starts a console
// program with a console window of its own.
#include "cli/commandline.h"

int main(int argc, char *argv[])
{
    // Without arguments there is no window to open here: the help says what to give.
    CommandLineRequest request;
    request.What = CommandLineRequest::ShowHelp;
    if (HasCommandLine(argc, argv))
        request = ReadCommandLine(argc, argv);
    // A sheet file alone opens the window's program; here it has nothing to make of it.
    if (request.What == CommandLineRequest::OpenSheet)
        request.What = CommandLineRequest::ShowHelp;
    return RunCommandLine(request, argc, argv);
}
