// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/windowzoom.h"

#include "drawing.h"

#include "zoom/canvas.h"
#include "zoom/glyphcache.h"
#include "zoom/steps.h"
#include "zoom/twips.h"
#include "zoom/zoomstyle.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <stdexcept>

namespace {

// Qt's own margin round a text document, in pixels at 100 %.

// Draws `widget` and what it is made of (a text box's scroll bars) with `style`.
void setStyleWithin(QWidget *widget, QStyle *style)
{
    widget->setStyle(style);
    for (QWidget *part : widget->findChildren<QWidget *>()) {
        part->setStyle(style);
    }
}

// Makes the window's platform window, as QWidget::create() does for the widget itself: the
// platform knows the window's frame only once it exists. create() is protected; a pointer to
// it, taken through a class that makes it public, calls it on any widget.
void createPlatformWindow(QWidget *window)
{
    struct Creator : QWidget
    {
        using QWidget::create;
    };
    (window->*&Creator::create)(0, true, true);
}

} // namespace

WindowZoom::WindowZoom(QWidget *window, zoom::Scale &scale, const controls::List &controls)
    : QObject(window), m_window(window), m_scale(scale), m_controls(controls)
{
    // The window's own events, and Ctrl and the wheel wherever the pointer is.
    window->installEventFilter(this);
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        widget->installEventFilter(this);
    }
    addKeys();
}

void WindowZoom::addKeys()
{
    // Ctrl and = is the + of keyboards that need Shift for it; the keypad's keys find these
    // too, Qt trying them without the keypad when nothing asks for the keypad's own.
    for (const QKeyCombination key : {Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Equal}) {
        connect(new QShortcut(key, m_window), &QShortcut::activated, this, [this] { zoomBy(1); });
    }
    connect(new QShortcut(Qt::CTRL | Qt::Key_Minus, m_window), &QShortcut::activated, this,
            [this] { zoomBy(-1); });
    connect(new QShortcut(Qt::CTRL | Qt::Key_0, m_window), &QShortcut::activated, this,
            [this] { zoomFromKeys(zoom::Steps.front()); });
    connect(new QShortcut(Qt::Key_F11, m_window), &QShortcut::activated, this,
            [this] { setFullScreen(!m_window->isFullScreen()); });
    m_leaveFullScreen = new QShortcut(Qt::Key_Escape, m_window);
    m_leaveFullScreen->setEnabled(false);
    connect(m_leaveFullScreen, &QShortcut::activated, this, [this] { setFullScreen(false); });
}

bool WindowZoom::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_window->windowHandle()) {
        if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Expose) {
            noticeFrame();
        }
        if (type == QEvent::Expose && m_window->windowHandle()->isExposed()) {
            m_opening = false;
        }
        return false;
    }
    // Ctrl and the wheel, over a control, any of its parts, or the window's own background.
    if (type == QEvent::Wheel) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        if (!(wheel->modifiers() & Qt::ControlModifier)) {
            return false;
        }
        zoomFromWheel(wheel->angleDelta().y());
        return true;
    }
    if (watched == m_window) {
        switch (type) {
        case QEvent::Show:
            m_window->windowHandle()->installEventFilter(this); // a second time replaces the first
            connect(m_window->windowHandle(), &QWindow::screenChanged, this,
                    &WindowZoom::followScreen, Qt::UniqueConnection);
            followScreen(m_window->screen());
            break;
        case QEvent::WindowStateChange:
            stateChanged(static_cast<QWindowStateChangeEvent *>(event)->oldState());
            break;
        case QEvent::Resize:
            fillScreen();
            break;
        default:
            break;
        }
    }
    return false;
}

// A notch is 120; a touchpad sends less at a time.
void WindowZoom::zoomFromWheel(int angleDelta)
{
    m_wheelDelta += angleDelta;
    for (; m_wheelDelta >= 120; m_wheelDelta -= 120) {
        zoomBy(1);
    }
    for (; m_wheelDelta <= -120; m_wheelDelta += 120) {
        zoomBy(-1);
    }
}

void WindowZoom::zoomBy(int steps)
{
    const auto at = std::find(zoom::Steps.begin(), zoom::Steps.end(), m_step);
    const auto to = std::clamp<std::ptrdiff_t>(at - zoom::Steps.begin() + steps, 0,
                                               std::ptrdiff_t(zoom::Steps.size()) - 1);
    zoomFromKeys(zoom::Steps.at(std::size_t(to)));
}

// Ctrl and +, − or 0, or the wheel. In full screen the exercise is already as large as it can
// be, and the step it returns to stays as it was.
void WindowZoom::zoomFromKeys(int percent)
{
    if (!m_window->isFullScreen()) {
        setStep(percent);
    }
}

int WindowZoom::largestFittingStep() const
{
    const QMargins frame = platformFrame();
    return zoom::largestFittingStep(controls::windowSize(),
                                    {frame.left() + frame.right(), frame.top() + frame.bottom()},
                                    m_window->screen()->availableGeometry().size());
}

// On another screen, or when its available area shrinks (a projector's lower resolution), the
// zoom steps down to what fits there; it does not grow again by itself.
void WindowZoom::followScreen(QScreen *screen)
{
    disconnect(m_screenArea);
    if (screen) {
        m_screenArea =
            connect(screen, &QScreen::availableGeometryChanged, this, &WindowZoom::fitToScreen);
    }
    fitToScreen();
}

void WindowZoom::fitToScreen()
{
    if (m_step > largestFittingStep()) {
        setStep(m_step);
    }
}

// An X11 window manager frames the window as it shows it, and may frame it anew (taking the
// frame away in full screen): the window's platform events tell, and the frame is known then.
void WindowZoom::noticeFrame()
{
    const QMargins frame = platformFrame();
    if (frame == m_frame) {
        return;
    }
    m_frame = frame;
    // Once Qt is done with the event that told, since the window may be resized.
    QMetaObject::invokeMethod(
        this, [this, opening = m_opening] { fitToFrame(opening); }, Qt::QueuedConnection);
}

// With its frame, the window may no longer fit at its step; as it opens, it is centred anew.
void WindowZoom::fitToFrame(bool opening)
{
    if (m_window->isFullScreen()) {
        return;
    }
    fitToScreen();
    if (opening) {
        centreOnScreen();
    }
}

void WindowZoom::centreOnScreen()
{
    placeFrameAround(m_window->screen()->availableGeometry().center());
}

void WindowZoom::open()
{
    // The platform window first, so that the frame is as large as the platform knows it
    // (the offscreen platform's 2-pixel frame). An X11 window manager adds its own only as it
    // shows the window: then the zoom and the centring count it (noticeFrame).
    createPlatformWindow(m_window);
    centreOnScreen();
    m_frame = platformFrame();
    m_opening = true;
    m_window->show();
}

void WindowZoom::setStep(int percent)
{
    if (!zoom::isStep(percent)) {
        throw std::invalid_argument("a zoom that is not one of the steps");
    }
    m_step = std::min(percent, largestFittingStep());
    if (m_window->isFullScreen()) {
        return;
    }
    const QPoint centre = m_window->geometry().marginsAdded(platformFrame()).center();
    if (showStep() && m_window->isVisible()) {
        placeFrameAround(centre);
    }
}

// The window at its step, every control in its place; false if it was so already.
bool WindowZoom::showStep()
{
    const qreal factor = m_step / 100.0;
    const QSize size = zoom::toZoomed(QRect(QPoint(), controls::windowSize()), factor).size();
    if (m_scale.factor() == factor && m_scale.origin().isNull() &&
        m_window->minimumSize() == size && m_window->maximumSize() == size) {
        return false; // as it is, as at the start
    }
    // The whole window is drawn anew at the step: without updates while every control moves,
    // Qt does not add each one's old and new place to what is to be drawn, a region that
    // grew to some seventy rectangles at every step (0.6 M instructions of a step at
    // 3840 x 2160). Turned on again, they draw the whole window once. F11 keeps them on:
    // there the window changes size as the window manager answers, and with them off F11 in
    // took a third longer.
    m_window->setUpdatesEnabled(false);
    applyZoom(factor, {});
    m_window->setFixedSize(size);
    m_window->setUpdatesEnabled(true);
    return true;
}

// Moves the window's frame to be centred on `centre`, as near as it can be with the whole
// frame in the screen's available area.
void WindowZoom::placeFrameAround(QPoint centre)
{
    const QRect available = m_window->screen()->availableGeometry();
    const QMargins margins = platformFrame();
    QRect frame = QRect(QPoint(), m_window->size()).marginsAdded(margins);
    frame.moveCenter(centre);
    frame.moveLeft(std::clamp(frame.left(), available.left(),
                              std::max(available.left(), available.right() - frame.width() + 1)));
    frame.moveTop(std::clamp(frame.top(), available.top(),
                             std::max(available.top(), available.bottom() - frame.height() + 1)));
    // The window itself, inside its frame: move() would place the frame by QWidget's idea of
    // it, which can lag behind an X11 window manager's.
    m_window->setGeometry(frame.marginsRemoved(margins));
}

QMargins WindowZoom::platformFrame() const
{
    return m_window->windowHandle() ? m_window->windowHandle()->frameMargins() : QMargins();
}

void WindowZoom::setFullScreen(bool fullScreen)
{
    if (fullScreen == m_window->isFullScreen()) {
        return;
    }
    if (fullScreen) {
        // Where it comes back to; a window that was never shown comes back centred.
        if (!m_window->isVisible()) {
            createPlatformWindow(m_window);
            centreOnScreen();
        }
        m_normalGeometry = m_window->geometry();
        // A fixed size would keep the window from taking the screen's.
        m_window->setMinimumSize(0, 0);
        m_window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // A window that opens in full screen is laid out and first drawn at the screen's
        // size: shown at its own, it would be laid out and drawn there first, for nothing.
        if (!m_window->isVisible()) {
            m_window->setGeometry(m_window->screen()->geometry());
        }
        m_window->showFullScreen();
    } else {
        m_window->showNormal();
    }
}

void WindowZoom::stateChanged(Qt::WindowStates oldState)
{
    m_leaveFullScreen->setEnabled(m_window->isFullScreen());
    // Back where it was: the window itself, not its frame, which an X11 window manager gives
    // back only later (noticeFrame).
    if (!m_window->isFullScreen() && (oldState & Qt::WindowFullScreen)) {
        showStep();
        QRect normal(QPoint(), m_window->size());
        normal.moveCenter(m_normalGeometry.center());
        m_window->setGeometry(normal);
    }
}

// In full screen the exercise takes the largest size that fits, centred.
void WindowZoom::fillScreen()
{
    if (!m_window->isFullScreen()) {
        return;
    }
    const QSize unzoomed = controls::windowSize();
    const QSize now = m_window->size();
    const qreal factor = std::max(1.0, std::min(qreal(now.width()) / unzoomed.width(),
                                                qreal(now.height()) / unzoomed.height()));
    const QSize zoomed = zoom::toZoomed(QRect(QPoint(), unzoomed), factor).size();
    applyZoom(factor,
              QPoint((now.width() - zoomed.width()) / 2, (now.height() - zoomed.height()) / 2));
}

// The application's style, zoomed, for the controls it draws: the text boxes with their
// scroll bars, the label and the variants. They take it at the first zoom, so that a window
// that is never zoomed starts as it always did.
void WindowZoom::useZoomStyle()
{
    if (m_zoomStyle) {
        return;
    }
    m_zoomStyle = new ZoomStyle(m_scale, QApplication::style()->name());
    m_zoomStyle->setParent(m_window);
    for (QWidget *control : m_controls) {
        if (qobject_cast<QPlainTextEdit *>(control) || qobject_cast<QLabel *>(control) ||
            qobject_cast<QRadioButton *>(control)) {
            setStyleWithin(control, m_zoomStyle);
        }
    }
}

// Places every control at its twips at `factor`, the exercise's top-left at `origin`.
void WindowZoom::applyZoom(qreal factor, QPoint origin)
{
    if (factor != 1.0) {
        useZoomStyle();
    } else {
        zoom::Canvas::releaseMemory(); // at 100 % no canvas draws on it, kept pictures aside
    }
    m_scale.set(factor, origin);
    // Each control's place in the window at 100 %, zoomed, then taken relative to its
    // frame's zoomed place: so it lands where a zoomed screen would put it.
    std::array<QRect, 3> containers{}; // the window and the two frames, at 100 %
    for (std::size_t i = 0; i < layout::Controls.size(); ++i) {
        const layout::Control &c = layout::Controls[i];
        const QRect container = containers.at(std::size_t(c.in));
        const QRect place =
            twips::toPixelRect(c.left, c.top, c.width, c.height).translated(container.topLeft());
        const QRect zoomed = zoom::toZoomed(place, factor, origin);
        // The text boxes draw their own text: it takes the zoom in its font. Font and margin
        // come before the new size, so that the text is laid out once, at the end, for all
        // three; the saying, which never shows, is not laid out at every step for nothing.
        if (auto *box = qobject_cast<QPlainTextEdit *>(m_controls[i]); box && !box->isHidden()) {
            QFont font = QApplication::font();
            font.setPointSizeF(font.pointSizeF() * factor);
            box->setFont(glyphcache::forScale(font, box->devicePixelRatioF()));
            box->document()->setDocumentMargin(drawing::TextMargin * factor);
            box->setCursorWidth(qRound(factor));
        }
        m_controls[i]->setGeometry(
            c.in == layout::Container::Window
                ? zoomed
                : zoomed.translated(-zoom::toZoomed(container, factor, origin).topLeft()));
        if (c.role == layout::Role::VariantsFrame) {
            containers.at(std::size_t(layout::Container::VariantsFrame)) = place;
        } else if (c.role == layout::Role::PaletteFrame) {
            containers.at(std::size_t(layout::Container::PaletteFrame)) = place;
        }
    }
    // The style-drawn controls take their measures (frame widths, the scroll bar's width) when
    // their style changes: so it does, each part before what holds it.
    for (QWidget *control : m_controls) {
        if (qobject_cast<ZoomStyle *>(control->style())) {
            QWidgetList parts = control->findChildren<QWidget *>();
            std::reverse(parts.begin(), parts.end());
            for (QWidget *part : parts + QWidgetList{control}) {
                QEvent styleChange(QEvent::StyleChange);
                QApplication::sendEvent(part, &styleChange);
            }
        }
    }
    emit placed();
    m_window->update();
}
