#pragma once
// Modal message boxes with the engine's own button and result flags. The box itself is shown
// by a replaceable handler, so that a test or a headless run never blocks on one.

#include "Core_String.h"

namespace PAL {

// Button flags: their sum chooses the buttons, and one of them is the result.
enum MessageBoxButton {
    MessageBoxAbort = 0,
    MessageBoxCancel = 2,
    MessageBoxContinue = 4,
    MessageBoxIgnore = 8,
    MessageBoxNo = 16,
    MessageBoxOk = 32,
    MessageBoxRetry = 64,
    MessageBoxTryAgain = 128,
    MessageBoxYes = 256,
};

// Any other value shows no icon.
enum MessageBoxIcon {
    MessageBoxIconInformation = 1,
    MessageBoxIconWarning = 2,
    MessageBoxIconError = 3,
    MessageBoxIconQuestion = 4,
};

// The button rows a box can have.
enum class MessageBoxButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel, CancelTryAgainContinue };

// What the user pressed; None when the box could not be shown.
enum class MessageBoxChoice { None, Ok, Cancel, Abort, Retry, Ignore, Yes, No, TryAgain, Continue };

enum class MessageBoxIconKind { None, Information, Warning, Error, Question };

struct MessageBoxRequest {
    Core::String caption;
    Core::String text;
    MessageBoxIconKind icon = MessageBoxIconKind::None;
    MessageBoxButtons buttons = MessageBoxButtons::Ok;
};

using MessageBoxHandler = MessageBoxChoice (*)(const MessageBoxRequest& request);

// Installs the handler that shows every box from now on and returns the previous one; null
// restores the default (SDL's box, or the text on stderr when that cannot be shown).
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// Shows a modal box without owner window and returns the pressed button as a flag; a box
// that cannot be shown answers MessageBoxOk.
int ShowMessageBox(const Core::String& caption, const Core::String& text, int icon, int buttons);

} // namespace PAL
