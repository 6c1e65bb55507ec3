// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window/controls.h"
#include "zoom/scale.h"

#include <QMargins>
#include <QObject>
#include <QRect>

class QScreen;
class QShortcut;
class QStyle;
class QWidget;

// The window's size and place on its screen: its zoom step (Ctrl and +, − and 0, Ctrl and the
// wheel), full screen (F11, and Escape to leave), opening centred, and following the window
// manager's frame and the screen. At each zoom it places every control at its twips times
// the zoom and sets the zoom::Scale the controls draw at. It watches the window's own
// events (its resizes, state and showing) rather than being called from them.
class WindowZoom : public QObject
{
    Q_OBJECT

public:
    // `controls`: every control of `window`, in the layout's order; `scale`: the one the
    // controls were made to draw at.
    WindowZoom(QWidget *window, zoom::Scale &scale, const controls::List &controls);

    // The zoom step in per cent, one of zoom::Steps; in full screen, the one it returns to.
    int step() const { return m_step; }
    // Zooms to `percent`, one of zoom::Steps, or to the largest step that fits the screen's
    // available area if that one does not. The window keeps its centre, inside that area.
    void setStep(int percent);
    // The exercise fills the screen, centred, as large as fits; leaving brings back the step.
    void setFullScreen(bool fullScreen);

    // Places the window, its frame included, in the middle of its screen's available area.
    void centreOnScreen();
    // Opens the window as the program does: centred on its screen's available area.
    void open();

signals:
    // Every control has its place and size at a new zoom.
    void placed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addKeys();
    void zoomFromWheel(int angleDelta);
    void zoomBy(int steps);
    void zoomFromKeys(int percent);
    int largestFittingStep() const;
    void followScreen(QScreen *screen);
    void fitToScreen();
    bool showStep();
    void placeFrameAround(QPoint centre);
    // The frame round the window as the platform knows it now.
    QMargins platformFrame() const;
    void noticeFrame();
    void fitToFrame(bool opening);
    void stateChanged(Qt::WindowStates oldState);
    void fillScreen();
    void useZoomStyle();
    void applyZoom(qreal factor, QPoint origin);

    QWidget *m_window;
    zoom::Scale &m_scale;
    controls::List m_controls;
    QStyle *m_zoomStyle = nullptr;
    QShortcut *m_leaveFullScreen = nullptr; // Escape, only in full screen
    int m_step = 100;
    // The window manager's frame round the window, as last seen; while `m_opening`, open()
    // has centred the window and the window manager has not yet shown it.
    QMargins m_frame;
    bool m_opening = false;
    QRect m_normalGeometry;               // before full screen
    QMetaObject::Connection m_screenArea; // the screen's available area changing
    int m_wheelDelta = 0;                 // of Ctrl and the wheel, until it makes a step
};
