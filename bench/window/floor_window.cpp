// The floor for the start-up benchmark: the least a Qt 6 Widgets program needs
// to show a window with Pennalo's kinds of controls at Pennalo's places: a
// 609 x 369 picture (black, top row and left column white, painted from a
// QImage as it is), three editable combo boxes with their labels and two
// buttons. No scaling rule, no handlers, no error box, no dialog.
#include "ui/Scaling.h"
#include "ui/WindowDescription.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QWidget>

namespace {

class PictureWidget final : public QWidget {
public:
    explicit PictureWidget(QWidget* parent) : QWidget(parent), image_(609, 369, QImage::Format_RGB32)
    {
        image_.fill(Qt::black);
        for (int x = 0; x < image_.width(); ++x)
            image_.setPixel(x, 0, 0xFFFFFFFFu);
        for (int y = 0; y < image_.height(); ++y)
            image_.setPixel(0, y, 0xFFFFFFFFu);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(0, 0, image_);
    }

private:
    QImage image_;
};

QComboBox* list(QWidget* parent, int x, int width, const QStringList& items)
{
    auto* c = new QComboBox(parent);
    c->setEditable(true);
    c->addItems(items);
    c->setGeometry(x, 416, width, 21);
    return c;
}

QLabel* label(QWidget* parent, int x, const char* text)
{
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->move(x, 400);
    l->adjustSize();
    return l;
}

} // namespace

int main(int, char** argv)
{
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor"));
    // The program's font request, so that both pay for the same font lookup.
    QFont font(mainWindowDescription().fontFamily);
    font.setPixelSize(DesignedFontPixels);
    window.setFont(font);
    window.setFixedSize(646, 473);
    window.move(192, 114);

    auto* picture = new PictureWidget(&window);
    picture->setGeometry(16, 16, 609, 369);
    label(&window, 280, "Spessore:");
    label(&window, 168, "Colore:");
    label(&window, 16, "Forma:");
    list(&window, 16, 113, {"Linea", "Cerchio", "Rettangolo"})->setFocus();
    list(&window, 168, 65, {"Bianco", "Rosso", "Verde", "Giallo", "Blu"});
    list(&window, 280, 57, {"1", "2", "3", "4"});
    (new QPushButton(QStringLiteral("Cancella tutto"), &window))->setGeometry(368, 416, 121, 25);
    (new QPushButton(QStringLiteral("Salva disegno..."), &window))->setGeometry(512, 416, 113, 25);

    window.show();
    return app.exec();
}
