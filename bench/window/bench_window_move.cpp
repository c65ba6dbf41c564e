// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One pointer movement through the real window, in the offscreen platform:
// the move enters at the window as the platform hands it in (Qt's delivery,
// the control's capture rule, the handler, the drawing core), and then the
// event loop's pending work paints what the movement marked as changed.
//
//   move/SHAPE/DENSITY      event in, rubber band redrawn, changed part painted
//   repaint/DENSITY         the whole picture repainted alone, for scale
//
// DENSITY 1, 2, 3: the window built as on a display where "0" measures 13, 26
// or 39 pixels, so the picture is 609 x 369, 1218 x 738 or 1827 x 1107, and
// the figure's path is scaled with it.
#include "app/Startup.h"
#include "bench/PointerInput.h"
#include "drawing/FigureDrawing.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cmath>
#include <vector>

namespace {

constexpr int designedTextHeight = 13;

struct Window {
    MainWindow form;
    explicit Window(int density) : form(createMainWindow(designedTextHeight * density))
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
    int qtArgc = 1;
    QApplication app(qtArgc, argv);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
