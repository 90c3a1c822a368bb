/*
 * Keeps the call site from BeginWin32Check in one global and, when EndWin32Check is told the call
 * failed, builds a message from that site and from SDL's or errno's error text, shows it in a box
 * and ends the process. Each End must follow its own Begin, since End reads whatever site the last
 * Begin stored and relies on Begin having cleared both error sources. Because the site lives in a
 * single global, a check started inside another check overwrites the outer site.
 */
#include "PAL_FailureCheck.h"

#include "PAL_MessageBox.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace PAL {

namespace {

// The call site of the check in progress (main thread only).
struct CheckSite {
    const char* apiName = "";
    const char* enclosingFunction = "";
    const char* file = "";
    int line = 0;
};

CheckSite g_site;

const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }

} // namespace

void BeginWin32Check(const char* apiName, const char* enclosingFunction, int line, const char* file) {
    g_site.apiName = OrEmpty(apiName);
    g_site.enclosingFunction = OrEmpty(enclosingFunction);
    g_site.file = OrEmpty(file);
    g_site.line = line + 1;
    SDL_ClearError();
    errno = 0;
}

int ExitCodeForError(int errorCode) {
    // Exit statuses keep only 8 bits, so 256 & 0xFF gives 0, which would read as success and
    // becomes 1 instead, while 13 stays 13.
    const int code = errorCode & 0xFF;
    return code != 0 ? code : 1;
}

void EndWin32Check(bool failed) {
    if (!failed) return;
    const int savedErrno = errno;
    // Begin cleared errno and SDL's error, so any value found here was set after Begin, normally
    // by the checked call.
    const int errorCode = savedErrno != 0 ? savedErrno : 1;
    const char* systemText = SDL_GetError();
    if (systemText == nullptr || systemText[0] == '\0') {
        systemText = savedErrno != 0 ? std::strerror(savedErrno) : "Unknown error";
    }
    char text[512] = {};
    // snprintf stops at 511 characters plus the terminator, so a long path or error text is cut
    // short rather than written past the buffer.
    std::snprintf(text, sizeof(text), "The \"%s\" function failed with error %d: %s\nEnclosing Function: %s\nFile: %s\nLine: %d",
                  g_site.apiName, errorCode, systemText, g_site.enclosingFunction, g_site.file, g_site.line);
    ShowMessageBox("Error", text, MessageBoxIconError, MessageBoxOk);
    // Ends at once, as a fatal platform failure does: nothing half-built is torn down.
    std::_Exit(ExitCodeForError(errorCode));
}

} // namespace PAL
