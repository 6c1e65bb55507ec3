// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cellbox.h"
#include "flatbutton.h"
#include "mainwindow.h"
#include "palette.h"
#include "variantpatterns.h"

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include <memory>

// A shown, active main window and the ways a pupil acts on it.
struct WindowFixture
{
    std::unique_ptr<MainWindow> window;

    // Clicks and grabs need a window that is on the screen, so the constructor waits for its
    // exposure. A failed QVERIFY leaves only this constructor, not the test function that made the
    // fixture.
    WindowFixture() : window(std::make_unique<MainWindow>())
    {
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    static QColor palette(int colourIndex)
    {
        const model::ColourValue v = model::paletteColour(model::Int16(colourIndex));
        return QColor(model::redOf(v), model::greenOf(v), model::blueOf(v));
    }

    static void clickAt(QWidget *w, QPoint at)
    {
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
    }
    static void click(QWidget *w) { clickAt(w, w->rect().center()); }

    void chooseVariant(int v)
    {
        // A radio button takes clicks only on its indicator and text; 8 pixels from the left edge
        // stays there, where the middle of a wide button could miss.
        clickAt(window->Option1[v], {8, window->Option1[v]->height() / 2});
    }
    void pickColour(int c) { click(window->Command2[c]); }
    void clickCell(int i) { click(window->Picture1[i]); }
    void pressClear() { click(window->Command1[0]); }
    void pressCheck() { click(window->Command1[1]); }

    QString message() const { return window->Text1[0]->toPlainText(); }

    // What the screen shows of cell i, grabbed from the whole window.
    QImage cellImage(int i) const
    {
        CellBox *cell = window->Picture1[i];
        // geometry() counts from the cell's parent, grab() from the window: the two agree only
        // while both have the same origin.
        return window->grab(cell->geometry()).toImage();
    }
    // The colour at the centre of cell i's dot: 225 twips in from its drawing area.
    QColor dotColour(int i) const
    {
        // The image starts at the cell's outer edge, so the border comes first; 225 twips at 15 a
        // pixel are 15 pixels.
        const int centre = CellBox::BorderWidth + 15;
        return cellImage(i).pixelColor(centre, centre);
    }
    QColor background() const { return window->Picture1[0]->palette().color(QPalette::Button); }

    void colourContinuation(int v)
    {
        for (const model::Int16 cell : model::OpenCells) {
            const model::CellPosition at = model::cellPosition(cell);
            // The colour goes first, as the click on the cell names none. Variant v is not chosen
            // here; that takes chooseVariant().
            pickColour(model::patternCell(model::Int16(v), at.row, at.column));
            clickCell(cell);
        }
    }
};

inline const QString ColourAllRest = QStringLiteral("Оцветете останалите!");
inline const QString WrongSequence = QStringLiteral("Жалко! Въведената последователност е грешна.");
inline const QString RightSequence = QStringLiteral("Браво! Тази последователност е вярна.");
