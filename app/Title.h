#pragma once

#include <QString>

// The application title, from the executable's path: the file name without its
// folder, cut before its first ".", every character after the first in lower case.
QString applicationTitle(const QString& executablePath);
