// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Finds the window's fresh picture (black, with a white top row and left column)
// of the given size on a screenshot of the whole output, pixel for pixel, and
// prints where it lies. With --window W H and OUT, also writes the W x H area
// around it (the picture at (PX, PY) of that area) to OUT.
//   picture_probe SCREENSHOT WIDTH HEIGHT [--window W H PX PY OUT]
// Exit status: 0 found, 1 not shown 1:1 anywhere, 2 bad use.
#include "PictureOnScreen.h"

#include <QCoreApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 10) {
        std::fprintf(stderr, "usage: picture_probe SCREENSHOT WIDTH HEIGHT [--window W H PX PY OUT]\n");
        return 2;
    }
    const QImage screen(QString::fromLocal8Bit(argv[1]));
    if (screen.isNull()) {
        std::fprintf(stderr, "picture_probe: cannot read %s\n", argv[1]);
        return 2;
    }
    const Picture picture = freshPicture(std::atoi(argv[2]), std::atoi(argv[3]));
    const std::optional<QPoint> at = findPictureOnScreen(screen, picture);
    if (!at) {
        std::printf("picture %dx%d not found 1:1 on the %dx%d screenshot\n", picture.Width(), picture.Height(),
                    screen.width(), screen.height());
        return 1;
    }
    std::printf("picture %dx%d at %d,%d on the %dx%d screenshot\n", picture.Width(), picture.Height(), at->x(),
                at->y(), screen.width(), screen.height());
    if (argc == 10) {
        const QRect area(at->x() - std::atoi(argv[7]), at->y() - std::atoi(argv[8]), std::atoi(argv[5]),
                         std::atoi(argv[6]));
        if (!screen.copy(area).save(QString::fromLocal8Bit(argv[9]))) {
            std::fprintf(stderr, "picture_probe: cannot write %s\n", argv[9]);
            return 2;
        }
    }
    return 0;
}
