/*
 * Creates the main window, runs the event loop and reports an error that escapes either. Form1 is
 * set before construction and cleared on destruction or a failed constructor.
 */
#include "Startup.h"

#include "ErrorBox.h"
#include "ui/EventGuard.h"

#include <QApplication>

#include <new>

void MainWindowDeleter::operator()(TForm1* window) const
{
    if (Form1 == window)
        Form1 = nullptr;
    window->~TForm1();
    ::operator delete(window);
}

MainWindow createMainWindow(std::optional<int> textHeight)
{
    void* storage = ::operator new(sizeof(TForm1));
    Form1 = static_cast<TForm1*>(storage);
    try {
        return MainWindow(new (storage) TForm1(textHeight));
    } catch (...) {
        Form1 = nullptr;
        ::operator delete(storage);
        throw;
    }
}

int runPennalo(std::optional<int> textHeight)
{
    setEventErrorHandler(handleException);
    try {
        // Declared inside the try, so an exception destroys the window and clears Form1 before the
        // handler opens the box.
        MainWindow window = createMainWindow(textHeight);
        window->show();
        QApplication::exec();
    } catch (...) {
        if (const std::optional<QString> message = errorBoxMessage(std::current_exception()))
            showErrorBox(*message);
    }
    // The result is 0 even after an error was shown, and the value from exec() is not passed on.
    return 0;
}
