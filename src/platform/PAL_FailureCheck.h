#pragma once
// The checker around platform calls whose failure the engine treats as fatal: a failed call
// shows an error box with the call site and the system's error text, then ends the process.
//
//     PAL::BeginWin32Check("SDL_GL_MakeCurrent", "Renderer::OGLRenderer::Present", __LINE__, "Internal_OGLRenderer");
//     PAL::EndWin32Check(SDL_GL_MakeCurrent(window, context) != 0);
//
// The line passed is the check's own; the checked call stands on the next line, which is the
// one reported.

namespace PAL {

// Remembers the call site (storing line + 1) and clears the pending SDL error and errno.
void BeginWin32Check(const char* apiName, const char* enclosingFunction, int line, const char* file);

// On failure: the box "Error" with the call site and the error text (SDL's, else errno's),
// then the process ends with the error code (errno, or 1 without one) as its 8-bit exit code.
// A failure without error text still ends the process.
void EndWin32Check(bool failed);

// The exit code for an error code: its low 8 bits, and 1 where those are 0.
int ExitCodeForError(int errorCode);

} // namespace PAL
