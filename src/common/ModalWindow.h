#pragma once

#include <functional>

class QDialog;

// Shows the program's own modal windows (the designer and its dialogs).
// Tests answer a window in advance: the answer works the real window while it
// shows, and whatever it leaves open is closed as by the title-bar close box.
namespace ModalWindow {

using Answer = std::function<void(QDialog *window)>;

// The window's result (QDialog::Accepted or Rejected).
int exec(QDialog *window);

// Tests: the next window shown runs this answer in place of a modal loop.
void setNextAnswer(Answer answer);
// Tests: windows never wait for a user; one without a prepared answer is
// closed at once.
void setHeadless(bool headless);

} // namespace ModalWindow
