// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A pupil at the real window: mouse clicks and key presses go to the window as the
// platform would deliver them, and what the pupil sees is read back from a grab.

#include "cellbox.h"
#include "flatbutton.h"
#include "mainwindow.h"

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

class Pupil
{
public:
    explicit Pupil(MainWindow &window) : m_window(window) {}

    // Shows the window and makes it the active one, so that key presses reach it.
    bool sitDown()
    {
        m_window.show();
        m_window.activateWindow();
        return QTest::qWaitForWindowExposed(&m_window) && QTest::qWaitForWindowActive(&m_window);
    }

    MainWindow &window() const { return m_window; }

    // A left click at `at` in w's own coordinates, delivered through the window.
    void clickAt(QWidget *w, QPoint at)
    {
        QTest::mouseClick(m_window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          w->mapTo(&m_window, at));
    }

    // On the radio button's round indicator.
    void chooseVariant(int v, int dy = 0)
    {
        QRadioButton *option = m_window.Option1.at(std::size_t(v));
        clickAt(option, {8, option->height() / 2 + dy});
    }
    void pressPalette(int i, QPoint offset = {})
    {
        QWidget *button = m_window.Command2.at(std::size_t(i));
        clickAt(button, button->rect().center() + offset);
    }
    // offset from the middle of the dot
    void clickCell(int cell, QPoint offset = {})
    {
        clickAt(m_window.Picture1.at(std::size_t(cell)), dotCentre() + offset);
    }
    void pressClear(QPoint offset = {})
    {
        clickAt(clearButton(), clearButton()->rect().center() + offset);
    }
    void pressCheck(QPoint offset = {})
    {
        clickAt(checkButton(), checkButton()->rect().center() + offset);
    }

    // Moves the keyboard focus to w; false if w does not take it.
    bool focus(QWidget *w)
    {
        w->setFocus(Qt::TabFocusReason);
        return QApplication::focusWidget() == w;
    }
    // Space, to whatever has the focus.
    void pressSpace() { QTest::keyClick(m_window.windowHandle(), Qt::Key_Space); }

    QWidget *clearButton() const { return m_window.Command1[0]; }
    QWidget *checkButton() const { return m_window.Command1[1]; }
    QWidget *messageBox() const { return m_window.Text1[0]; }
    QString message() const { return m_window.Text1[0]->toPlainText(); }

    // Where a cell's dot is centred, in the cell's own logical pixels: 15 pixels into
    // the drawing area inside the 2-pixel border.
    static QPoint dotCentre() { return {CellBox::BorderWidth + 15, CellBox::BorderWidth + 15}; }

    QColor cellBackground() const
    {
        return m_window.Picture1[0]->palette().color(QPalette::Button);
    }

private:
    MainWindow &m_window;
};

// One grab of the whole window, read in logical coordinates of its controls.
class Screen
{
public:
    explicit Screen(MainWindow &window)
        : m_window(window), m_image(window.grab().toImage()), m_ratio(m_image.devicePixelRatio())
    {}

    const QImage &image() const { return m_image; }
    qreal ratio() const { return m_ratio; }

    // The device pixel that holds logical pixel `at` of w.
    QPoint devicePixel(const QWidget *w, QPoint at) const
    {
        const QPoint p = w->mapTo(&m_window, at);
        return {int(p.x() * m_ratio), int(p.y() * m_ratio)};
    }
    QColor at(const QWidget *w, QPoint at) const { return m_image.pixelColor(devicePixel(w, at)); }

    // The part of the grab that w covers, in device pixels.
    QImage of(const QWidget *w) const
    {
        const QPoint topLeft = devicePixel(w, {0, 0});
        return m_image.copy(QRect(topLeft, w->size() * m_ratio));
    }

private:
    const MainWindow &m_window;
    QImage m_image;
    qreal m_ratio;
};
