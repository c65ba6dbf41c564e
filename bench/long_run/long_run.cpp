// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A long run through the real window in the offscreen platform: a million
// pointer movements with figures in progress, each one a mouse event handed
// to the window as the platform hands it in (Qt's delivery, the control's
// capture rule, the handler, the drawing core) followed by the event loop's
// pending work, which paints what changed. Figures go in blocks of a thousand movements, every block with the
// next shape, pen width and colour; every other block holds the left button, so
// the rubber band follows the pointer off the picture too.
//
// Prints, one "key value" a line:
//   movements, picture                    what was run
//   rss_kib_after_first_thousand          VmRSS after the first 1000 movements
//   rss_kib_after_run                     VmRSS after the last one
//   tenth N cpu_ns wall_ns                mean cost of one movement in each tenth
// Exits 1 when the resident memory grew by more than 1 MiB.
//
//   long_run [MOVEMENTS]     (default 1000000, at least 10000)
#include "app/Startup.h"
#include "bench/PointerInput.h"
#include "drawing/FigureDrawing.h"
#include "ui/TForm1.h"

#include <QApplication>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

long residentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

std::int64_t cpuNanoseconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return std::int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

std::int64_t wallNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

constexpr int blockLength = 1000;

// Drives the figures: a press begins each block's figure, a press ends it.
class Run {
public:
    explicit Run(TForm1& window) : window_(window), picture_(window.Image1) {}

    void beginBlock(long block)
    {
        window_.cmbForma->selectQuietly(static_cast<int>(block % 3));
        window_.cmbSpessore->selectQuietly(static_cast<int>(block / 3 % 4));
        window_.cmbSpessoreChange(window_.cmbSpessore);
        window_.cmbColore->selectQuietly(static_cast<int>(block / 12 % 5));
        window_.cmbColoreChange(window_.cmbColore);

        holding_ = block % 2 == 1;
        const int w = picture_->width();
        const int h = picture_->height();
        anchor_ = QPoint(std::uniform_int_distribution<int>(0, w - 1)(rng_),
                         std::uniform_int_distribution<int>(0, h - 1)(rng_));
        // Held blocks reach a third of the picture beyond every edge; the
        // others stay on the picture, where their movements are delivered.
        const double reach = holding_ ? 0.83 : 0.49;
        centre_ = QPointF(w / 2.0, h / 2.0);
        radius_ = QPointF(w * reach, h * reach);
        phase_ = std::uniform_real_distribution<double>(0, 2 * M_PI)(rng_);

        sendPointer(picture_, QEvent::MouseButtonPress, anchor_, Qt::LeftButton, Qt::LeftButton);
        if (!holding_)
            sendPointer(picture_, QEvent::MouseButtonRelease, anchor_, Qt::LeftButton, Qt::NoButton);
    }

    void endBlock()
    {
        const Qt::MouseButtons buttons = holding_ ? Qt::LeftButton : Qt::NoButton;
        sendPointer(picture_, QEvent::MouseButtonPress, last_, Qt::RightButton, buttons | Qt::RightButton);
        sendPointer(picture_, QEvent::MouseButtonRelease, last_, Qt::RightButton, buttons);
        if (holding_)
            sendPointer(picture_, QEvent::MouseButtonRelease, last_, Qt::LeftButton, Qt::NoButton);
    }

    void movement(long i)
    {
        const double t = phase_ + 2 * M_PI * static_cast<double>(i % blockLength) / 317.0;
        last_ = QPoint(static_cast<int>(centre_.x() + radius_.x() * std::cos(t)),
                       static_cast<int>(centre_.y() + radius_.y() * std::sin(1.7 * t)));
        sendPointer(picture_, QEvent::MouseMove, last_, Qt::NoButton, holding_ ? Qt::LeftButton : Qt::NoButton);
        QCoreApplication::processEvents();
    }

private:
    TForm1& window_;
    QWidget* picture_;
    std::mt19937 rng_{20240401};
    bool holding_ = false;
    QPoint anchor_;
    QPoint last_;
    QPointF centre_;
    QPointF radius_;
    double phase_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    const long movements = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000000;
    if (movements < 10000 || movements % 10 != 0) {
        std::fprintf(stderr, "long_run: MOVEMENTS must be a multiple of 10, at least 10000\n");
        return 2;
    }
    int qtArgc = 1;
    QApplication app(qtArgc, argv);

    MainWindow window = createMainWindow(13);
    window->show();
    QCoreApplication::processEvents();
    figureDrawing = FigureDrawing{};
    Run run(*window);

    const long tenth = movements / 10;
    std::vector<std::int64_t> cpu(10);
    std::vector<std::int64_t> wall(10);
    long rssAfterFirstThousand = -1;
    std::int64_t cpuStart = cpuNanoseconds();
    std::int64_t wallStart = wallNanoseconds();
    for (long i = 0; i < movements; ++i) {
        if (i % blockLength == 0) {
            if (i > 0)
                run.endBlock();
            run.beginBlock(i / blockLength);
        }
        run.movement(i);
        if (i + 1 == 1000)
            rssAfterFirstThousand = residentKiB();
        if ((i + 1) % tenth == 0) {
            const std::int64_t cpuNow = cpuNanoseconds();
            const std::int64_t wallNow = wallNanoseconds();
            cpu[i / tenth] = cpuNow - cpuStart;
            wall[i / tenth] = wallNow - wallStart;
            cpuStart = cpuNow;
            wallStart = wallNow;
        }
    }
    run.endBlock();
    QCoreApplication::processEvents();
    const long rssAfterRun = residentKiB();

    std::printf("movements %ld\n", movements);
    std::printf("picture %dx%d\n", window->Image1->width(), window->Image1->height());
    std::printf("rss_kib_after_first_thousand %ld\n", rssAfterFirstThousand);
    std::printf("rss_kib_after_run %ld\n", rssAfterRun);
    for (int k = 0; k < 10; ++k)
        std::printf("tenth %d %lld %lld\n", k + 1, static_cast<long long>(cpu[k] / tenth),
                    static_cast<long long>(wall[k] / tenth));
    return rssAfterRun - rssAfterFirstThousand > 1024 ? 1 : 0;
}
