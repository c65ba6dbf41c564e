// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowDescription.h"

const WindowDescription& mainWindowDescription()
{
    // The window's font: a plain sans-serif face that the setup installs, at 11
    // pixels (DesignedFontPixels) at 96 pixels per inch, where its "0" measures
    // 13 pixels (DesignedTextHeight), the height the window's geometry is laid
    // out for.
    static const WindowDescription description{
        "Form1",
        "Pennalo",
        192,
        114,
        QSize(646, 473),
        "DejaVu Sans",
        {
            {ControlKind::Picture, "Image1", 16, 16, 609, 369, {}, {}, -1, "Disegno",
             "Superficie di disegno: un clic fissa il primo punto della figura, un secondo clic la lascia"},
            {ControlKind::Label, "Label1", 280, 400, 47, 13, "Spessore:", {}, -1, "Spessore:", {}},
            {ControlKind::Label, "Label2", 168, 400, 33, 13, "Colore:", {}, -1, "Colore:", {}},
            {ControlKind::Label, "Label3", 16, 400, 32, 13, "Forma:", {}, -1, "Forma:", {}},
            {ControlKind::List, "cmbForma", 16, 416, 113, 21, {}, {"Linea", "Cerchio", "Rettangolo"}, 0, "Forma", {}},
            {ControlKind::List, "cmbColore", 168, 416, 65, 21, {}, {"Bianco", "Rosso", "Verde", "Giallo", "Blu"}, 1, "Colore", {}},
            {ControlKind::List, "cmbSpessore", 280, 416, 57, 21, {}, {"1", "2", "3", "4"}, 2, "Spessore", {}},
            {ControlKind::Button, "btnCancella", 368, 416, 121, 25, "Cancella tutto", {}, 3, "Cancella tutto", {}},
            {ControlKind::Button, "btnSalva", 512, 416, 113, 25, "Salva disegno...", {}, 4, "Salva disegno...", {}},
            {ControlKind::SaveDialog, "dlgSalva", 0, 0, 0, 0, {}, {}, -1, {}, {}},
        },
    };
    return description;
}
