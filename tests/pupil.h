// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A pupil at the real window: mouse clicks and key presses go to the window as the
// platform would deliver them, so a control hidden under another cannot be reached, and
// what the pupil sees is read back from the screen (Screen below). Controls are found by
// their layout names, "cell(4)", as a screen reader or a script would find them.

#include "referenceexercise.h"
#include "widgets/cellbox.h"
#include "widgets/flatbutton.h"
#include "window/mainwindow.h"
#include "window/windowzoom.h"

#include <QApplication>
#include <QBackingStore>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QWindow>
#include <qpa/qplatformbackingstore.h>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>
#include <cmath>
#include <memory>

class Pupil
{
public:
    Pupil() : m_window(std::make_unique<MainWindow>()) {}

    // Opens the window as the program does and makes it the active one, so that key
    // presses reach it.
    [[nodiscard]] bool sitDown()
    {
        m_window->open();
        m_window->activateWindow();
        return QTest::qWaitForWindowExposed(m_window.get()) &&
               QTest::qWaitForWindowActive(m_window.get());
    }

    MainWindow &window() const { return *m_window; }

    // A control by its name: "checkButton", "cell(4)".
    template <typename Control = QWidget> Control *control(const QString &name) const
    {
        auto *found = m_window->findChild<Control *>(name);
        if (!found) {
            qFatal("the window has no %s", qPrintable(name));
        }
        return found;
    }
    template <typename Control = QWidget> Control *control(const char *name) const
    {
        return control<Control>(QString::fromUtf8(name));
    }
    // One of the numbered controls: "cell", 4 for "cell(4)".
    template <typename Control = QWidget> Control *control(const char *role, int index) const
    {
        return control<Control>(QStringLiteral("%1(%2)").arg(QLatin1String(role)).arg(index));
    }
    CellBox *cell(int i) const { return control<CellBox>("cell", i); }
    FlatButton *paletteButton(int i) const { return control<FlatButton>("paletteButton", i); }
    QRadioButton *variant(int v) const { return control<QRadioButton>("variant", v); }
    FlatButton *clearButton() const { return control<FlatButton>("clearButton"); }
    FlatButton *checkButton() const { return control<FlatButton>("checkButton"); }
    QPlainTextEdit *messageBox() const { return control<QPlainTextEdit>("messageBox"); }
    QString message() const { return messageBox()->toPlainText(); }

    // A left click at `at` in w's own coordinates, delivered through the window.
    void clickAt(QWidget *w, QPoint at)
    {
        QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          w->mapTo(m_window.get(), at));
    }
    void click(QWidget *w, QPoint offset = {}) { clickAt(w, w->rect().center() + offset); }

    // On the radio button's round indicator.
    void chooseVariant(int v, int dy = 0)
    {
        QRadioButton *o = variant(v);
        clickAt(o, {8, o->height() / 2 + dy});
    }
    void pressPalette(int i, QPoint offset = {}) { click(paletteButton(i), offset); }
    // offset from the middle of the dot
    void clickCell(int i, QPoint offset = {}) { clickAt(cell(i), dotCentre() + offset); }
    void pressClear(QPoint offset = {}) { click(clearButton(), offset); }
    void pressCheck(QPoint offset = {}) { click(checkButton(), offset); }

    // Colours every open cell with the continuation of variant v, by mouse.
    void colourContinuation(int v)
    {
        for (int cell = 0; cell < reference::Cells; ++cell) {
            if (reference::isOpen(cell)) {
                pressPalette(
                    reference::Patterns[v][reference::rowOf(cell)][reference::columnOf(cell)]);
                clickCell(cell);
            }
        }
    }

    // A key press to whatever has the focus, through the window.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(m_window->windowHandle(), Qt::Key(key), modifiers);
    }
    void pressSpace() { press(Qt::Key_Space); }
    // A key held down until the keyboard repeats it `repeats` times, then let go, through
    // the window as the platform delivers it: the repeated presses are auto-repeats.
    void hold(int key, int repeats, Qt::KeyboardModifiers modifiers, const QString &text)
    {
        QWindow *window = m_window->windowHandle();
        using System = QWindowSystemInterface;
        for (int i = 0; i <= repeats; ++i) {
            System::handleKeyEvent<System::SynchronousDelivery>(window, QEvent::KeyPress, key,
                                                                modifiers, text, i > 0);
        }
        System::handleKeyEvent<System::SynchronousDelivery>(window, QEvent::KeyRelease, key,
                                                            modifiers, text);
    }
    static QWidget *focused() { return QApplication::focusWidget(); }
    // Moves the keyboard focus to w; false if w does not take it.
    bool focus(QWidget *w)
    {
        w->setFocus(Qt::TabFocusReason);
        return focused() == w;
    }
    // Tabs forward until `target` has the focus; false if a whole round never reaches it.
    bool tabTo(QWidget *target)
    {
        for (int i = 0; i < 40 && focused() != target; ++i) {
            press(Qt::Key_Tab);
        }
        return focused() == target;
    }

    // Where a cell's dot is centred, in the cell's own logical pixels: 15 pixels into
    // the drawing area inside the 2-pixel border.
    static QPoint dotCentre() { return {CellBox::BorderWidth + 15, CellBox::BorderWidth + 15}; }
    // The colour at the middle of cell i's dot, as the screen shows it.
    QColor dotColour(int i) const;
    QColor cellBackground() const { return cell(0)->palette().color(QPalette::Button); }

private:
    std::unique_ptr<MainWindow> m_window;
};

// What the platform shows of the whole window, read in logical coordinates of its
// controls: the pixels of the window's backing store, the image the platform is given to
// show (flushed), once the repaints the last events asked for are done. Unlike
// QWidget::grab(), which paints every control afresh, this keeps what a control failed to
// repaint. (On the offscreen platform QScreen::grabWindow reads the same store, but in
// Qt 6.4 at QT_SCALE_FACTOR=2 it gives 465 x 376 device pixels, not 930 x 752.)
class Screen
{
public:
    explicit Screen(const MainWindow &window)
        : m_window(window), m_image(shown(window)), m_ratio(m_image.devicePixelRatio())
    {}

    // The window as it is on the screen, in device pixels.
    static QImage shown(const QWidget &window)
    {
        QCoreApplication::sendPostedEvents(); // the update requests the last event left
        QCoreApplication::processEvents();
        QBackingStore *store = window.backingStore();
        QImage image = store && store->handle() ? store->handle()->toImage().copy() : QImage();
        image.setDevicePixelRatio(window.devicePixelRatioF());
        if (image.isNull() || image.deviceIndependentSize() != QSizeF(window.size())) {
            qFatal("the screen shows no %dx%d window", window.width(), window.height());
        }
        return image;
    }

    const QImage &image() const { return m_image; }
    qreal ratio() const { return m_ratio; }

    // The device pixel that holds logical pixel `at` of w.
    QPoint devicePixel(const QWidget *w, QPoint at) const
    {
        const QPoint p = w->mapTo(&m_window, at);
        return {int(p.x() * m_ratio), int(p.y() * m_ratio)};
    }
    QColor at(const QWidget *w, QPoint at) const { return m_image.pixelColor(devicePixel(w, at)); }

    // The part of the grab that w covers, grown by `margin` logical pixels on each side,
    // in device pixels.
    QImage of(const QWidget *w, int margin = 0) const
    {
        const QPoint topLeft = devicePixel(w, {-margin, -margin});
        return m_image.copy(QRect(topLeft, (w->size() + QSize(2, 2) * margin) * m_ratio));
    }

private:
    const MainWindow &m_window;
    QImage m_image;
    qreal m_ratio;
};

inline QColor Pupil::dotColour(int i) const { return Screen(*m_window).at(cell(i), dotCentre()); }

// The contrast ratio of two colours, 1 to 21, as the web's accessibility guidelines
// define it.
inline double contrastRatio(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        const auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// How many pixels differ between two pictures of the same place by a contrast of at
// least 3:1.
inline int pixelsChangedByThreeToOne(const QImage &before, const QImage &after)
{
    int changed = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (contrastRatio(before.pixelColor(x, y), after.pixelColor(x, y)) >= 3.0) {
                ++changed;
            }
        }
    }
    return changed;
}
