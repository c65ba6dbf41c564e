#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <optional>

// The text the box shows for a message: the message with a final "." when it
// is not empty and its last character's code is above that of ".".
QString errorBoxText(const QString& message);

// What the box says for an error: nothing for EAbort, the message of any
// std::exception, and an empty text for anything else.
std::optional<QString> errorBoxMessage(std::exception_ptr error);

// Shows the error box: the title as caption, the critical icon, one OK button,
// modal for the whole program, on the monitor of the active window. Returns
// when the user closes it.
void showErrorBox(const QString& message);

// The function that puts the box on the screen, given the caption and the final
// text. Tests replace it to see what would be shown. Returns the previous one.
// The presenter that shows the box on the screen.
void presentErrorBox(const QString& caption, const QString& text);

using ErrorBoxPresenter = std::function<void(const QString& caption, const QString& text)>;
ErrorBoxPresenter setErrorBoxPresenter(ErrorBoxPresenter presenter);

// The application's handling of an error that escaped one event: a capture held
// by the picture ends first, then the box, unless the error is an EAbort.
void handleException(std::exception_ptr error);
