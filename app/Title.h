// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The application title, from the executable's path: the file name without its
// folder, cut before its first ".", every character after the first in lower case.
QString applicationTitle(const QString& executablePath);
