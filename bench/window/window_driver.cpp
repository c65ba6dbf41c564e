// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Drives the real window in the offscreen platform: each pointer event is
// handed to the window as the platform hands it in (Qt's delivery, the
// control's capture rule, the handler, the drawing core), and then the event
// loop's pending work paints what the event marked as changed. Two modes:
//
//   window_driver [benchmark options]     one movement, timed (Google Benchmark)
//     move/SHAPE/DENSITY      event in, rubber band redrawn, changed part painted
//     repaint/DENSITY         the whole picture repainted alone, for scale
//   DENSITY 1, 2, 3: the window built as on a display where "0" measures 13,
//   26 or 39 pixels, so the picture is 609 x 369, 1218 x 738 or 1827 x 1107,
//   and the figure's path is scaled with it.
//
//   window_driver long-run [MOVEMENTS]    (default 1000000, a multiple of 10, at least 10000)
//     A long run: figures in progress in blocks of a thousand movements, every
//     block with the next shape, pen width and colour; every other block holds
//     the left button, so the rubber band follows the pointer off the picture
//     too. Prints, one "key value" a line:
//       movements, picture                    what was run
//       rss_kib_after_first_thousand          VmRSS after the first 1000 movements
//       rss_kib_after_run                     VmRSS after the last one
//       tenth N cpu_ns wall_ns                mean cost of one movement in each tenth
//     Exits 1 when the resident memory grew by more than 1 MiB.
#include "qt/Startup.h"
#include "bench/PointerInput.h"
#include "drawing/FigureDrawing.h"
#include "ui/Scaling.h"
#include "qt/TForm1.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

struct Window {
    MainWindow form;
    explicit Window(int density) : form(createMainWindow(DesignedTextHeight * density))
    {
        figureDrawing = FigureDrawing{};
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            std::abort();
    }
    ~Window()
    {
        form.reset();
        figureDrawing = FigureDrawing{};
    }
};

void click(QWidget* picture, QPoint at)
{
    sendPointer(picture, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    sendPointer(picture, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

// A closed path through the lower right part of the picture, so the figure
// from the anchor at a quarter of the picture keeps changing size and shape.
std::vector<QPoint> path(int width, int height)
{
    std::vector<QPoint> points;
    constexpr int count = 256;
    for (int i = 0; i < count; ++i) {
        const double t = 2 * M_PI * i / count;
        points.emplace_back(static_cast<int>(width * (0.65 + 0.25 * std::cos(t))),
                            static_cast<int>(height * (0.65 + 0.25 * std::sin(2 * t))));
    }
    return points;
}

void move(benchmark::State& state)
{
    const int shape = static_cast<int>(state.range(0));
    const int density = static_cast<int>(state.range(1));
    Window window(density);
    QWidget* picture = window.form->Image1;
    window.form->cmbForma->selectQuietly(shape);
    const std::vector<QPoint> points = path(picture->width(), picture->height());

    click(picture, QPoint(picture->width() / 4, picture->height() / 4));
    std::size_t i = 0;
    for (auto _ : state) {
        sendPointer(picture, QEvent::MouseMove, points[i], Qt::NoButton, Qt::NoButton);
        QCoreApplication::processEvents();
        i = (i + 1) % points.size();
    }
    click(picture, points[i]);
    state.counters["pixels"] = picture->width() * picture->height();
}

void repaint(benchmark::State& state)
{
    Window window(static_cast<int>(state.range(0)));
    QWidget* picture = window.form->Image1;
    for (auto _ : state) {
        picture->update();
        picture->repaint();
    }
    state.counters["pixels"] = picture->width() * picture->height();
}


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
        window_.cmbSpessoreChange(findControl(mainWindowDescription(), "cmbSpessore"));
        window_.cmbColore->selectQuietly(static_cast<int>(block / 12 % 5));
        window_.cmbColoreChange(findControl(mainWindowDescription(), "cmbColore"));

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


int longRun(long movements)
{
    MainWindow window = createMainWindow(DesignedTextHeight);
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

} // namespace

BENCHMARK(move)
    ->ArgNames({"shape", "density"})
    ->ArgsProduct({{0, 1, 2}, {1, 2, 3}})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(repaint)->ArgName("density")->DenseRange(1, 3)->UseRealTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program itself: one picture pixel is one device pixel.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    const bool longRunMode = argc > 1 && std::strcmp(argv[1], "long-run") == 0;
    const long movements = longRunMode && argc > 2 ? std::strtol(argv[2], nullptr, 10) : 1000000;
    if (longRunMode && (movements < 10000 || movements % 10 != 0)) {
        std::fprintf(stderr, "window_driver: MOVEMENTS must be a multiple of 10, at least 10000\n");
        return 2;
    }
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    if (longRunMode)
        return longRun(movements);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
