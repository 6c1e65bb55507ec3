// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout.h"
#include "palette.h"
#include "puzzle.h"
#include "variantpatterns.h"

#include <QMargins>
#include <QWidget>

#include <array>

class Announcer;
class CellBox;
class FlatButton;
class FocusRing;
class QShortcut;
class QPlainTextEdit;
class QRadioButton;
class QStyle;

// The exercise's only window. It owns its controls and the puzzle, and answers the
// pupil's clicks in the handlers below. Its controls are named after the layout,
// "Picture1(4)", which is how tests and screen readers find them.
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);

    const model::Puzzle &puzzle() const { return m_puzzle; }

    // Places the window, its frame included, in the middle of its screen's available area.
    void centreOnScreen();
    // Opens the window as the program does: centred on its screen's available area.
    void open();

    // Whether every dot and palette button carries its colour's symbol; F2 turns them on
    // and off.
    bool symbolsShown() const { return m_symbolsShown; }
    void setSymbolsShown(bool shown);

    // The zoom step in per cent, one of zoom::Steps; in full screen, the one it returns to.
    int zoomStep() const { return m_zoomStep; }
    // Zooms to `percent`, one of zoom::Steps, or to the largest step that fits the screen's
    // available area if that one does not. The window keeps its centre, inside that area.
    void setZoomStep(int percent);
    // The exercise fills the screen, centred, as large as fits; leaving brings back the step.
    void setFullScreen(bool fullScreen);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void Option1_Click(model::Int16 Index);
    void Command1_Click(model::Int16 Index);
    void Command2_Click(model::Int16 Index);
    void Picture1_Click(model::Int16 Index);

private:
    void Form_Load();
    void buildControls();
    void installShortcuts();
    QStyle *frameStyle();
    void useZoomStyle();
    bool moveFocusAlong(QWidget *from, int key);
    void addZoomKeys();
    void zoomBy(int steps);
    void zoomFromKeys(int percent);
    int largestFittingStep() const;
    void followScreen(QScreen *screen);
    void fitZoomToScreen();
    bool showZoomStep();
    void placeFrameAround(QPoint centre);
    // The frame round the window as the platform knows it now.
    QMargins platformFrame() const;
    void noticeFrame();
    void fitToFrame(bool opening);
    void applyZoom(qreal factor, QPoint origin);

    void DrawStartRows();
    void DrawGivenCells();
    void PaintCell(model::Int16 index);
    void ClearUserCells();
    void drawDot(model::Int16 cell, model::Int16 colourIndex);

    void showMessage(const QString &text);
    void showSelectedColour();
    QString colourNameShownIn(model::Int16 cell) const;
    void describeCell(model::Int16 cell);
    void describeRow(model::Int16 row);

    // The controls the handlers use, by the indices of the layout.
    QPlainTextEdit *m_messageBox = nullptr; // Text1(0)
    std::array<CellBox *, model::CellCount> Picture1{};
    std::array<FlatButton *, model::PaletteSize> Command2{};

    // Every control in the layout's order, for placing them anew at each zoom.
    std::array<QWidget *, layout::Controls.size()> m_controls{};

    model::Puzzle m_puzzle;
    QStyle *m_frameStyle = nullptr;
    QStyle *m_zoomStyle = nullptr;
    Announcer *m_announcer = nullptr;
    bool m_symbolsShown = false;
    FocusRing *m_focusRing = nullptr;
    QShortcut *m_leaveFullScreen = nullptr; // Escape, only in full screen
    int m_zoomStep = 100;
    // The window manager's frame round the window, as last seen; while `m_opening`, open()
    // has centred the window and the window manager has not yet shown it.
    QMargins m_frame;
    bool m_opening = false;
    QRect m_normalGeometry;               // before full screen
    QMetaObject::Connection m_screenArea; // the screen's available area changing
    int m_wheelDelta = 0;                 // of Ctrl and the wheel, until it makes a step
};
