// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exercise.h"
#include "palette.h"
#include "variantpatterns.h"
#include "zoom/scale.h"

#include <QWidget>

#include <array>

class CellBox;
class FlatButton;
class FocusRing;
class Narration;
class QPlainTextEdit;
class WindowZoom;

// The exercise's only window. It owns its controls and the exercise, and answers the pupil's
// clicks in the handlers below: each hands the action to the exercise and shows what that
// leaves to be shown. Its controls are made from the layout (controls.h); what a
// screen reader hears (Narration), the arrow keys (KeyboardMoves) and the zoom and full
// screen (WindowZoom) are classes of their own, which the window makes and uses.
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);

    // The caption: the web site the build names (COLOUR_SEQUENCE_SITE), one blank, then
    // the title; the title alone where the build names none.
    static QString caption(const QString &site);

    const model::Puzzle &puzzle() const { return m_exercise.puzzle(); }

    // The window's zoom step and full screen, and its place on the screen.
    WindowZoom &zoom() const { return *m_zoom; }
    // Opens the window as the program does: centred on its screen's available area.
    void open();

    // Whether every dot and palette button carries its colour's symbol; F2 turns them on
    // and off.
    bool symbolsShown() const { return m_symbolsShown; }
    void setSymbolsShown(bool shown);

private slots:
    void variantClicked(model::Int16 variant);
    void clearClicked();
    void checkClicked();
    void paletteButtonClicked(model::Int16 colourIndex);
    void cellClicked(model::Int16 cell);

private:
    void installShortcuts();
    void load();

    void present(const model::Shown &shown);
    void drawDot(model::Int16 cell, model::Int16 colourIndex);
    void showMessage(const QString &text);
    void showSelectedColour();

    // The zoom every control draws at; WindowZoom sets it.
    zoom::Scale m_scale;

    // The controls the handlers use, by the indices of the layout.
    QPlainTextEdit *m_messageBox = nullptr;
    std::array<CellBox *, model::CellCount> m_cells{};
    std::array<FlatButton *, model::PaletteSize> m_paletteButtons{};

    model::Exercise m_exercise;
    bool m_symbolsShown = false;
    Narration *m_narration = nullptr;
    WindowZoom *m_zoom = nullptr;
    FocusRing *m_focusRing = nullptr;
};
