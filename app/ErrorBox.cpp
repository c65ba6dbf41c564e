#include "ErrorBox.h"

#include "drawing/Errors.h"
#include "ui/TForm1.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>

void presentErrorBox(const QString& caption, const QString& text)
{
    // The box belongs to the program, not to a window.
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    const QWidget* active = QApplication::activeWindow();
    if (!active)
        active = Form1;
    const QScreen* screen = active ? active->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        box.adjustSize();
        const QRect area = screen->availableGeometry();
        box.move(area.center() - QPoint(box.width() / 2, box.height() / 2));
    }
    box.exec();
}

namespace {

ErrorBoxPresenter& presenter()
{
    static ErrorBoxPresenter installed = presentErrorBox;
    return installed;
}

}

QString errorBoxText(const QString& message)
{
    return QString::fromStdString(errorBoxText(message.toStdString()));
}

std::optional<QString> errorBoxMessage(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
        return std::nullopt;
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QString();
    }
}

ErrorBoxPresenter setErrorBoxPresenter(ErrorBoxPresenter replacement)
{
    return std::exchange(presenter(), std::move(replacement));
}

void showErrorBox(const QString& message)
{
    presenter()(QCoreApplication::applicationName(), errorBoxText(message));
}

void handleException(std::exception_ptr error)
{
    cancelMouseCapture();
    if (const std::optional<QString> message = errorBoxMessage(error))
        showErrorBox(*message);
}
