/*
 * Turns the engine's integer icon value and button-flag sum into a MessageBoxRequest, passes it to
 * the installed handler, and turns the handler's choice back into a button flag. The default
 * handler, ShowSystemMessageBox, builds SDL's button list from ButtonRow's table and maps the
 * pressed index back through the same table. The handler lives in the one file-level pointer
 * g_handler, which SetMessageBoxHandler swaps and ShowMessageBox reads on every call, so a new
 * handler serves from the next box on.
 */
#include "PAL_MessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <vector>

namespace PAL {

namespace {

// The index of an entry within its row is the button id given to SDL, so the row's order is what
// maps a press back to its choice.
struct ButtonLabel {
    MessageBoxChoice choice;
    const char* label;
};

// Ok, and any value outside the enum, reach the final return: a row with the single OK button.
std::vector<ButtonLabel> ButtonRow(MessageBoxButtons buttons) {
    switch (buttons) {
    case MessageBoxButtons::OkCancel: return {{MessageBoxChoice::Ok, "OK"}, {MessageBoxChoice::Cancel, "Cancel"}};
    case MessageBoxButtons::AbortRetryIgnore:
        return {{MessageBoxChoice::Abort, "Abort"}, {MessageBoxChoice::Retry, "Retry"}, {MessageBoxChoice::Ignore, "Ignore"}};
    case MessageBoxButtons::YesNoCancel:
        return {{MessageBoxChoice::Yes, "Yes"}, {MessageBoxChoice::No, "No"}, {MessageBoxChoice::Cancel, "Cancel"}};
    case MessageBoxButtons::YesNo: return {{MessageBoxChoice::Yes, "Yes"}, {MessageBoxChoice::No, "No"}};
    case MessageBoxButtons::RetryCancel: return {{MessageBoxChoice::Retry, "Retry"}, {MessageBoxChoice::Cancel, "Cancel"}};
    case MessageBoxButtons::CancelTryAgainContinue:
        return {{MessageBoxChoice::Cancel, "Cancel"},
                {MessageBoxChoice::TryAgain, "Try Again"},
                {MessageBoxChoice::Continue, "Continue"}};
    case MessageBoxButtons::Ok: break;
    }
    return {{MessageBoxChoice::Ok, "OK"}};
}

MessageBoxChoice ShowSystemMessageBox(const MessageBoxRequest& request) {
    const std::vector<ButtonLabel> row = ButtonRow(request.buttons);
    std::vector<SDL_MessageBoxButtonData> buttons;
    // Flags 0 marks no button as the default for Return or Escape; the id is the row index read
    // back below.
    for (std::size_t i = 0; i < row.size(); ++i) {
        buttons.push_back({0, static_cast<int>(i), row[i].label});
    }
    // None keeps 0, SDL's plain box without an icon.
    Uint32 flags = 0;
    switch (request.icon) {
    case MessageBoxIconKind::Error: flags = SDL_MESSAGEBOX_ERROR; break;
    case MessageBoxIconKind::Warning: flags = SDL_MESSAGEBOX_WARNING; break;
    // SDL has no question icon; information is the nearest.
    case MessageBoxIconKind::Information:
    case MessageBoxIconKind::Question: flags = SDL_MESSAGEBOX_INFORMATION; break;
    case MessageBoxIconKind::None: break;
    }
    // No parent window and no colour scheme; the strings point into request, which outlives the
    // call.
    const SDL_MessageBoxData data{flags, nullptr, request.caption.c_str(), request.text.c_str(),
                                  static_cast<int>(buttons.size()), buttons.data(), nullptr};
    int pressed = -1;
    // A box closed without pressing a button leaves pressed at -1, and an id outside the row is
    // refused; both, like a failed call, print the text and give None.
    if (SDL_ShowMessageBox(&data, &pressed) != 0 || pressed < 0 || pressed >= static_cast<int>(row.size())) {
        // No display to show it on: the text still reaches whoever started the program.
        std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
        return MessageBoxChoice::None;
    }
    return row[static_cast<std::size_t>(pressed)].choice;
}

// Never null: it starts at the SDL box and SetMessageBoxHandler replaces a null handler with it.
MessageBoxHandler g_handler = &ShowSystemMessageBox;

// The argument must equal one sum exactly: Yes + No + Cancel is 256 + 16 + 2 = 274 and gives
// YesNoCancel. Since the flags are distinct powers of two, each sum names one row; any other
// value, an extra bit or Ok alone (32), gives the single OK row.
MessageBoxButtons ButtonsFromFlags(int buttons) {
    switch (buttons) {
    case MessageBoxOk + MessageBoxCancel: return MessageBoxButtons::OkCancel;
    // Abort is 0, so its set is the sum of the other two.
    case MessageBoxRetry + MessageBoxIgnore: return MessageBoxButtons::AbortRetryIgnore;
    case MessageBoxYes + MessageBoxNo + MessageBoxCancel: return MessageBoxButtons::YesNoCancel;
    case MessageBoxYes + MessageBoxNo: return MessageBoxButtons::YesNo;
    case MessageBoxRetry + MessageBoxCancel: return MessageBoxButtons::RetryCancel;
    case MessageBoxCancel + MessageBoxTryAgain + MessageBoxContinue: return MessageBoxButtons::CancelTryAgainContinue;
    default: return MessageBoxButtons::Ok;
    }
}

// Values outside 1 to 4 give no icon.
MessageBoxIconKind IconFromValue(int icon) {
    switch (icon) {
    case MessageBoxIconInformation: return MessageBoxIconKind::Information;
    case MessageBoxIconWarning: return MessageBoxIconKind::Warning;
    case MessageBoxIconError: return MessageBoxIconKind::Error;
    case MessageBoxIconQuestion: return MessageBoxIconKind::Question;
    default: return MessageBoxIconKind::None;
    }
}

// Ok and None both answer MessageBoxOk, so a box that could not be shown reads as an OK press;
// Abort answers 0.
int FlagFromChoice(MessageBoxChoice choice) {
    switch (choice) {
    case MessageBoxChoice::Cancel: return MessageBoxCancel;
    case MessageBoxChoice::Abort: return MessageBoxAbort;
    case MessageBoxChoice::Retry: return MessageBoxRetry;
    case MessageBoxChoice::Ignore: return MessageBoxIgnore;
    case MessageBoxChoice::Yes: return MessageBoxYes;
    case MessageBoxChoice::No: return MessageBoxNo;
    case MessageBoxChoice::TryAgain: return MessageBoxTryAgain;
    case MessageBoxChoice::Continue: return MessageBoxContinue;
    case MessageBoxChoice::Ok:
    case MessageBoxChoice::None: break;
    }
    return MessageBoxOk;
}

} // namespace

// Returning the previous handler lets a test put it back when done.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    const MessageBoxHandler previous = g_handler;
    g_handler = handler != nullptr ? handler : &ShowSystemMessageBox;
    return previous;
}

// Example: buttons 34 (Ok 32 + Cancel 2) shows OK and Cancel; pressing Cancel selects row index 1,
// the choice Cancel, and returns 2.
int ShowMessageBox(const Core::String& caption, const Core::String& text, int icon, int buttons) {
    MessageBoxRequest request;
    request.caption = caption;
    request.text = text;
    request.icon = IconFromValue(icon);
    request.buttons = ButtonsFromFlags(buttons);
    return FlagFromChoice(g_handler(request));
}

} // namespace PAL
