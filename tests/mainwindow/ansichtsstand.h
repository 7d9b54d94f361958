#pragma once
#include "mainwindow/bildsteuerung.h"
#include "mainwindow/zeichenprotokoll.h"
#include "support/pruefstand.h"

#include <gtest/gtest.h>

// The contour view of a 1920 x 1080 pixel window on the default travel:
// scale 46, picture 27600 x 13800 units, the world origin at (50, 13700).
// What is drawn is recorded.
struct Ansichtsstand : ::testing::Test {
    Zeichenprotokoll protokoll;
    Pruefstand p{nullptr, &protokoll};
    Ansichtzustand& a = p.z.Ansicht;

    void SetUp() override
    {
        a.Fensterbreite = 1920 * 15;
        a.Fensterhoehe = 1080 * 15;
        Massstab_berechnen(p.k);
        Bild_zeichnen(p.k);
    }
};
