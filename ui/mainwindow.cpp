// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow.h"

#include "announcer.h"
#include "cellbox.h"
#include "colours.h"
#include "flatbutton.h"
#include "focusring.h"
#include "framebox.h"
#include "glyphcache.h"
#include "layout.h"
#include "lightscheme.h"
#include "messages.h"
#include "twips.h"
#include "windowicon.h"
#include "zoom.h"
#include "zoomstyle.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QStyleFactory>
#include <QTextBlock>
#include <QTextLayout>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <stdexcept>

using model::Int16;

namespace {

const QString ColourAllRest = QString::fromUtf8(messages::ColourAllRest);
const QString WrongSequence = QString::fromUtf8(messages::WrongSequence);
const QString RightSequence = QString::fromUtf8(messages::RightSequence);
const QString Separator = QString::fromUtf8(messages::Separator);

// Spoken and shown as tooltips.
QString colourName(Int16 colourIndex)
{
    return QString::fromUtf8(model::paletteEntry(colourIndex).name);
}

const QString ChosenColour = QString::fromUtf8(messages::ChosenColour);

// The digit that chooses a palette colour wherever the focus is: 1 for the leftmost.
QString keyOf(Int16 colourIndex) { return QString::fromUtf8(messages::KeyOf).arg(colourIndex + 1); }

QString readText(const char *resource)
{
    QFile file(QString::fromUtf8(resource));
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error(std::string("cannot read the built-in text ") + resource);
    }
    // The texts keep their CR LF line ends; the text box wants plain line feeds.
    return QString::fromUtf8(file.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Times New Roman where it is installed, else a metric-compatible serif by name: asking
// for a missing family makes fontconfig sort every font on the system for a stand-in.
QFont windowFont()
{
    const QStringList installed = QFontDatabase::families();
    for (const char *family : {layout::FontFamily, "Liberation Serif", "Tinos"}) {
        if (installed.contains(QString::fromUtf8(family))) {
            return QFont(QString::fromUtf8(family), layout::FontPointSize, QFont::Normal);
        }
    }
    return QFont(QString::fromUtf8(layout::FontFamily), layout::FontPointSize, QFont::Normal);
}

// The size of the window's client area at 100 %.
QSize unzoomedSize()
{
    return {twips::toPixels(layout::ClientWidth), twips::toPixels(layout::ClientHeight)};
}

// Qt's own margin round a text document, in pixels at 100 %.
constexpr qreal TextMargin = 4;

// Draws `widget` and what it is made of (a text box's scroll bars) with `style`.
void setStyleWithin(QWidget *widget, QStyle *style)
{
    widget->setStyle(style);
    for (QWidget *part : widget->findChildren<QWidget *>()) {
        part->setStyle(style);
    }
}

void setBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(widget->backgroundRole(), colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// A text box's lines are shaped (each character's glyph and advance found) as they are laid
// out. Qt throws that away after the layout and shapes the lines it draws again at every
// paint: in full screen on a large screen, where each glyph's advance is loaded anew for
// that, 12 M instructions of a start-up. Each block keeps its shaping here, for as long as
// its text and font stay.
void setBoxText(QPlainTextEdit *box, const QString &text)
{
    box->setPlainText(text);
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
        block.layout()->setCacheEnabled(true);
    }
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral(COLOUR_SEQUENCE_SITE " ") +
                   QString::fromUtf8(layout::CaptionTitle));
    setWindowIcon(windowicon::icon());
    setFixedSize(unzoomedSize());
    // Set before any control exists, so that every control takes it.
    setPalette(lightscheme::palette());
    setBackground(this, colours::toQColor(layout::WindowBackground, palette()));
    // Application-wide too, so that the text boxes lay out their documents in it from
    // the start rather than in the default font first.
    QApplication::setFont(windowFont());
    setFont(QApplication::font());

    installAccessibleRoles();
    buildControls();
    m_announcer = new Announcer(this);
    m_focusRing = new FocusRing(this);
    installShortcuts();
    addZoomKeys();
    m_messageBox->setFocus();
    Form_Load();
}

void MainWindow::buildControls()
{
    QGroupBox *frame1 = nullptr;
    QGroupBox *frame2 = nullptr;
    std::array<QWidget *, layout::Controls.size()> byTabIndex{};
    for (const layout::Control &c : layout::Controls) {
        // The layout lists every frame before what it holds.
        QWidget *container = this;
        if (c.in != layout::Container::Window) {
            container = c.in == layout::Container::Frame1 ? frame1 : frame2;
        }
        const QString caption = QString::fromUtf8(c.caption);
        const QColor background = colours::toQColor(c.background, palette());
        const auto index = Int16(c.index);
        QWidget *widget = nullptr;
        // Every clickable control reports its index to its array's handler.
        const auto onClick = [this, index](QAbstractButton *button,
                                           void (MainWindow::*handler)(Int16)) {
            connect(button, &QAbstractButton::clicked, this,
                    [this, handler, index] { (this->*handler)(index); });
        };

        switch (c.array) {
        case layout::Array::Text1: {
            auto *box = new QPlainTextEdit(container);
            box->setReadOnly(true);
            // Nothing in a read-only box can be undone; with its undo stack on, each zoom's
            // new document margin would be kept there, a little more memory at each step.
            box->setUndoRedoEnabled(false);
            box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
            box->setTabChangesFocus(true);
            box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            setBoxText(box, readText(c.caption));
            if (c.index == 0) {
                box->setAccessibleName(QString::fromUtf8(messages::MessageBoxName));
                m_messageBox = box;
            } else {
                // A saying that nothing shows.
                box->setAccessibleName(QString::fromUtf8(messages::SayingName));
                box->hide();
            }
            widget = box;
            break;
        }
        case layout::Array::Label1: {
            auto *label = new QLabel(caption, container);
            label->setAlignment(Qt::AlignCenter);
            setBackground(label, background);
            widget = label;
            break;
        }
        case layout::Array::Picture1: {
            auto *cell = new CellBox(container);
            setBackground(cell, background);
            onClick(cell, &MainWindow::Picture1_Click);
            Picture1.at(std::size_t(c.index)) = cell;
            widget = cell;
            break;
        }
        case layout::Array::Command1: {
            auto *button = new FlatButton(caption, background, container);
            onClick(button, &MainWindow::Command1_Click);
            widget = button;
            break;
        }
        case layout::Array::Command2: {
            auto *button = new FlatButton(caption, background, container);
            button->setAccessibleName(colourName(index));
            button->setToolTip(colourName(index) + Separator + keyOf(index));
            button->setAccessibleDescription(keyOf(index));
            onClick(button, &MainWindow::Command2_Click);
            Command2.at(std::size_t(c.index)) = button;
            widget = button;
            break;
        }
        case layout::Array::Frame1:
        case layout::Array::Frame2: {
            auto *frame = new FrameBox(caption, container);
            // The classic etched frame with its caption in the top line, untinted inside.
            frame->setStyle(frameStyle());
            setBackground(frame, background);
            (c.array == layout::Array::Frame1 ? frame1 : frame2) = frame;
            widget = frame;
            break;
        }
        case layout::Array::Option1: {
            auto *option = new QRadioButton(caption, container);
            setBackground(option, background);
            onClick(option, &MainWindow::Option1_Click);
            widget = option;
            break;
        }
        }

        widget->setObjectName(
            QStringLiteral("%1(%2)").arg(QLatin1String(layout::nameOf(c.array))).arg(c.index));
        widget->setGeometry(twips::toPixelRect(c.left, c.top, c.width, c.height));
        byTabIndex.at(std::size_t(c.tabIndex)) = widget;
        m_controls.at(std::size_t(&c - layout::Controls.data())) = widget;
    }
    // One filter for every control and its parts: Enter and the arrow keys on the buttons,
    // cells and variants, and Ctrl and the wheel wherever the pointer is.
    for (QWidget *widget : findChildren<QWidget *>()) {
        widget->installEventFilter(this);
    }
    for (std::size_t i = 1; i < byTabIndex.size(); ++i) {
        setTabOrder(byTabIndex[i - 1], byTabIndex[i]);
    }
}

// Keys that work wherever the focus is in the window.
void MainWindow::installShortcuts()
{
    for (Int16 i = 0; i < model::PaletteSize; ++i) {
        // Qt takes the keypad's digit for the same shortcut.
        auto *choose = new QShortcut(QKeySequence(Qt::Key_1 + i), this);
        choose->setAutoRepeat(false);
        connect(choose, &QShortcut::activated, this, [this, i] { Command2_Click(i); });
    }
    auto *symbols = new QShortcut(QKeySequence(Qt::Key_F2), this);
    symbols->setAutoRepeat(false);
    connect(symbols, &QShortcut::activated, this, [this] { setSymbolsShown(!m_symbolsShown); });
}

void MainWindow::setSymbolsShown(bool shown)
{
    m_symbolsShown = shown;
    for (Int16 i = 0; i < model::PaletteSize; ++i) {
        Command2[i]->setSymbol(shown ? std::optional(model::paletteEntry(i).symbol) : std::nullopt);
    }
    for (CellBox *cell : Picture1) {
        cell->setSymbolShown(shown);
    }
}

QStyle *MainWindow::frameStyle()
{
    if (!m_frameStyle) {
        QStyle *windows = QStyleFactory::create(QStringLiteral("Windows"));
        if (!windows) {
            throw std::runtime_error("Qt's Windows style is missing");
        }
        m_frameStyle = new ZoomStyle(windows);
        m_frameStyle->setParent(this);
    }
    return m_frameStyle;
}

// The application's style, zoomed, for the controls it draws: the text boxes with their
// scroll bars, the label and the variants. They take it at the first zoom, so that a window
// that is never zoomed starts as it always did.
void MainWindow::useZoomStyle()
{
    if (m_zoomStyle) {
        return;
    }
    m_zoomStyle = new ZoomStyle(QApplication::style()->name());
    m_zoomStyle->setParent(this);
    for (QWidget *control : m_controls) {
        if (qobject_cast<QPlainTextEdit *>(control) || qobject_cast<QLabel *>(control) ||
            qobject_cast<QRadioButton *>(control)) {
            setStyleWithin(control, m_zoomStyle);
        }
    }
}

// Enter presses any button, cell or variant option as Space does; the arrow keys move
// among the open cells as they lie, and along the palette.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == windowHandle()) {
        const QEvent::Type type = event->type();
        if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Expose) {
            noticeFrame();
        }
        if (type == QEvent::Expose && windowHandle()->isExposed()) {
            m_opening = false;
        }
        return false;
    }
    if (event->type() == QEvent::Wheel) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        if (!(wheel->modifiers() & Qt::ControlModifier)) {
            return false;
        }
        // A notch is 120; a touchpad sends less at a time.
        m_wheelDelta += wheel->angleDelta().y();
        for (; m_wheelDelta >= 120; m_wheelDelta -= 120) {
            zoomBy(1);
        }
        for (; m_wheelDelta <= -120; m_wheelDelta += 120) {
            zoomBy(-1);
        }
        return true;
    }
    auto *button = qobject_cast<QAbstractButton *>(watched);
    if (event->type() != QEvent::KeyPress || !button) {
        return false;
    }
    const auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!key->isAutoRepeat()) {
            button->click();
        }
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return moveFocusAlong(button, key->key());
    default:
        return false;
    }
}

// Moves the focus from an open cell or a palette button to its neighbour in the
// direction of `key`; at an edge it stays. Returns false for other controls.
bool MainWindow::moveFocusAlong(QWidget *from, int key)
{
    const int dx = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
    const int dy = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
    QWidget *to = nullptr;
    if (const auto cell = std::find(Picture1.begin(), Picture1.end(), from);
        cell != Picture1.end()) {
        const model::CellPosition at = model::cellPosition(Int16(cell - Picture1.begin()));
        const int row = at.row + dy;
        const int column = at.column + dx;
        if (row >= 0 && row < model::RowCount && model::isOpenColumn(Int16(column)) &&
            column < model::ColumnCount) {
            to = Picture1[model::cellIndex(Int16(row), Int16(column))];
        }
    } else if (const auto swatch = std::find(Command2.begin(), Command2.end(), from);
               swatch != Command2.end()) {
        const auto next = swatch - Command2.begin() + dx;
        if (next >= 0 && next < model::PaletteSize) {
            to = Command2[std::size_t(next)];
        }
    } else {
        return false;
    }
    if (to) {
        to->setFocus(Qt::TabFocusReason);
    }
    return true;
}

void MainWindow::centreOnScreen() { placeFrameAround(screen()->availableGeometry().center()); }

void MainWindow::open()
{
    // The platform window first, so that the frame is as large as the platform knows it
    // (the offscreen platform's 2-pixel frame). An X11 window manager adds its own only as it
    // shows the window: then the zoom and the centring count it (noticeFrame).
    create();
    centreOnScreen();
    m_frame = platformFrame();
    m_opening = true;
    show();
}

// ---- Zoom and full screen ----

void MainWindow::addZoomKeys()
{
    // Ctrl and = is the + of keyboards that need Shift for it; the keypad's keys find these
    // too, Qt trying them without the keypad when nothing asks for the keypad's own.
    for (const QKeyCombination key : {Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Equal}) {
        connect(new QShortcut(key, this), &QShortcut::activated, this, [this] { zoomBy(1); });
    }
    connect(new QShortcut(Qt::CTRL | Qt::Key_Minus, this), &QShortcut::activated, this,
            [this] { zoomBy(-1); });
    connect(new QShortcut(Qt::CTRL | Qt::Key_0, this), &QShortcut::activated, this,
            [this] { zoomFromKeys(zoom::Steps.front()); });
    connect(new QShortcut(Qt::Key_F11, this), &QShortcut::activated, this,
            [this] { setFullScreen(!isFullScreen()); });
    m_leaveFullScreen = new QShortcut(Qt::Key_Escape, this);
    m_leaveFullScreen->setEnabled(false);
    connect(m_leaveFullScreen, &QShortcut::activated, this, [this] { setFullScreen(false); });
}

void MainWindow::zoomBy(int steps)
{
    const auto at = std::find(zoom::Steps.begin(), zoom::Steps.end(), m_zoomStep);
    const auto to = std::clamp<std::ptrdiff_t>(at - zoom::Steps.begin() + steps, 0,
                                               std::ptrdiff_t(zoom::Steps.size()) - 1);
    zoomFromKeys(zoom::Steps.at(std::size_t(to)));
}

// Ctrl and +, − or 0, or the wheel. In full screen the exercise is already as large as it can
// be, and the step it returns to stays as it was.
void MainWindow::zoomFromKeys(int percent)
{
    if (!isFullScreen()) {
        setZoomStep(percent);
    }
}

int MainWindow::largestFittingStep() const
{
    const QMargins frame = platformFrame();
    return zoom::largestFittingStep(unzoomedSize(),
                                    {frame.left() + frame.right(), frame.top() + frame.bottom()},
                                    screen()->availableGeometry().size());
}

// On another screen, or when its available area shrinks (a projector's lower resolution), the
// zoom steps down to what fits there; it does not grow again by itself.
void MainWindow::followScreen(QScreen *screen)
{
    disconnect(m_screenArea);
    if (screen) {
        m_screenArea =
            connect(screen, &QScreen::availableGeometryChanged, this, &MainWindow::fitZoomToScreen);
    }
    fitZoomToScreen();
}

void MainWindow::fitZoomToScreen()
{
    if (m_zoomStep > largestFittingStep()) {
        setZoomStep(m_zoomStep);
    }
}

// An X11 window manager frames the window as it shows it, and may frame it anew (taking the
// frame away in full screen): the window's platform events tell, and the frame is known then.
void MainWindow::noticeFrame()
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
void MainWindow::fitToFrame(bool opening)
{
    if (isFullScreen()) {
        return;
    }
    fitZoomToScreen();
    if (opening) {
        centreOnScreen();
    }
}

void MainWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    windowHandle()->installEventFilter(this); // once: a second time replaces the first
    connect(windowHandle(), &QWindow::screenChanged, this, &MainWindow::followScreen,
            Qt::UniqueConnection);
    followScreen(screen());
}

void MainWindow::setZoomStep(int percent)
{
    if (!zoom::isStep(percent)) {
        throw std::invalid_argument("a zoom that is not one of the steps");
    }
    m_zoomStep = std::min(percent, largestFittingStep());
    if (isFullScreen()) {
        return;
    }
    const QPoint centre = geometry().marginsAdded(platformFrame()).center();
    if (showZoomStep() && isVisible()) {
        placeFrameAround(centre);
    }
}

// The window at its step, every control in its place; false if it was so already.
bool MainWindow::showZoomStep()
{
    const qreal factor = m_zoomStep / 100.0;
    const QSize size = zoom::toZoomed(QRect(QPoint(), unzoomedSize()), factor).size();
    if (zoom::factorOf(this) == factor && zoom::originOf(this).isNull() && minimumSize() == size &&
        maximumSize() == size) {
        return false; // as it is, as at the start
    }
    applyZoom(factor, {});
    setFixedSize(size);
    return true;
}

// Moves the window's frame to be centred on `centre`, as near as it can be with the whole
// frame in the screen's available area.
void MainWindow::placeFrameAround(QPoint centre)
{
    const QRect available = screen()->availableGeometry();
    const QMargins margins = platformFrame();
    QRect frame = QRect(QPoint(), size()).marginsAdded(margins);
    frame.moveCenter(centre);
    frame.moveLeft(std::clamp(frame.left(), available.left(),
                              std::max(available.left(), available.right() - frame.width() + 1)));
    frame.moveTop(std::clamp(frame.top(), available.top(),
                             std::max(available.top(), available.bottom() - frame.height() + 1)));
    // The window itself, inside its frame: move() would place the frame by QWidget's idea of
    // it, which can lag behind an X11 window manager's.
    setGeometry(frame.marginsRemoved(margins));
}

QMargins MainWindow::platformFrame() const
{
    return windowHandle() ? windowHandle()->frameMargins() : QMargins();
}

void MainWindow::setFullScreen(bool fullScreen)
{
    if (fullScreen == isFullScreen()) {
        return;
    }
    if (fullScreen) {
        // Where it comes back to; a window that was never shown comes back centred.
        if (!isVisible()) {
            create();
            centreOnScreen();
        }
        m_normalGeometry = geometry();
        // A fixed size would keep the window from taking the screen's.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // A window that opens in full screen is laid out and first drawn at the screen's
        // size: shown at its own, it would be laid out and drawn there first, for nothing.
        if (!isVisible()) {
            setGeometry(screen()->geometry());
        }
        showFullScreen();
    } else {
        showNormal();
    }
}

void MainWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) {
        return;
    }
    m_leaveFullScreen->setEnabled(isFullScreen());
    const auto *change = static_cast<QWindowStateChangeEvent *>(event);
    // Back where it was: the window itself, not its frame, which an X11 window manager gives
    // back only later (noticeFrame).
    if (!isFullScreen() && (change->oldState() & Qt::WindowFullScreen)) {
        showZoomStep();
        QRect normal(QPoint(), size());
        normal.moveCenter(m_normalGeometry.center());
        setGeometry(normal);
    }
}

// In full screen the exercise takes the largest size that fits, centred.
void MainWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!isFullScreen()) {
        return;
    }
    const QSize unzoomed = unzoomedSize();
    const qreal factor = std::max(
        1.0, std::min(qreal(width()) / unzoomed.width(), qreal(height()) / unzoomed.height()));
    const QSize zoomed = zoom::toZoomed(QRect(QPoint(), unzoomed), factor).size();
    applyZoom(factor, QPoint((width() - zoomed.width()) / 2, (height() - zoomed.height()) / 2));
}

// Places every control at its twips at `factor`, the exercise's top-left at `origin`.
void MainWindow::applyZoom(qreal factor, QPoint origin)
{
    if (factor != 1.0) {
        useZoomStyle();
    } else {
        zoom::Canvas::releaseMemory(); // at 100 % nothing draws on a canvas
    }
    setProperty(zoom::Property, factor);
    setProperty(zoom::OriginProperty, origin);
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
            box->document()->setDocumentMargin(TextMargin * factor);
            box->setCursorWidth(qRound(factor));
        }
        m_controls[i]->setGeometry(
            c.in == layout::Container::Window
                ? zoomed
                : zoomed.translated(-zoom::toZoomed(container, factor, origin).topLeft()));
        if (c.array == layout::Array::Frame1) {
            containers.at(std::size_t(layout::Container::Frame1)) = place;
        } else if (c.array == layout::Array::Frame2) {
            containers.at(std::size_t(layout::Container::Frame2)) = place;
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
    m_focusRing->follow(QApplication::focusWidget());
    update();
}

// ---- Handlers ----

void MainWindow::Form_Load()
{
    DrawStartRows();
    m_puzzle.ResetEntries();
    showSelectedColour();
}

void MainWindow::Option1_Click(Int16 Index)
{
    ClearUserCells();
    showMessage(ColourAllRest);
    m_puzzle.LoadVariant(Index);
    DrawGivenCells();
    m_puzzle.PrepareEntries();
}

void MainWindow::Command1_Click(Int16 Index)
{
    if (Index == 0) {
        ClearUserCells();
        showMessage(QString());
    } else {
        const Int16 mismatches = m_puzzle.CountMismatches();
        showMessage(model::verdictOf(mismatches) == model::Verdict::Right ? RightSequence
                                                                          : WrongSequence);
    }
}

void MainWindow::Command2_Click(Int16 Index)
{
    m_puzzle.SelectColour(Index);
    showSelectedColour();
    m_announcer->say(colourName(Index) + Separator + ChosenColour);
}

void MainWindow::Picture1_Click(Int16 Index)
{
    PaintCell(Index);
    m_puzzle.RecordEntry(Index);
}

// ---- Painting ----

// A dot takes its colour from the palette button of that colour index.
void MainWindow::drawDot(Int16 cell, Int16 colourIndex)
{
    Picture1.at(std::size_t(cell))
        ->setDot(colourIndex, Command2.at(std::size_t(colourIndex))->face());
    describeCell(cell);
}

void MainWindow::DrawStartRows()
{
    for (Int16 row = 0; row < model::RowCount; ++row) {
        for (Int16 column = 0; column < model::GivenColumnCount; ++column) {
            const Int16 cell = model::cellIndex(row, column);
            Picture1[cell]->setEnabled(false);
            drawDot(cell, column);
        }
        for (Int16 column = model::GivenColumnCount; column < model::ColumnCount; ++column) {
            describeCell(model::cellIndex(row, column));
        }
        describeRow(row);
    }
}

void MainWindow::DrawGivenCells()
{
    for (Int16 row = 0; row < model::RowCount; ++row) {
        for (Int16 column = 0; column < model::GivenColumnCount; ++column) {
            drawDot(model::cellIndex(row, column), m_puzzle.PatternGrid().at(row, column).number());
        }
        describeRow(row);
    }
}

// The dot shows the colour that the cell's entry will record, so that what the pupil
// sees is what the check judges.
void MainWindow::PaintCell(Int16 index)
{
    drawDot(index, m_puzzle.SelectedColourIndex());
    m_announcer->say(colourName(m_puzzle.SelectedColourIndex()));
}

void MainWindow::ClearUserCells()
{
    m_puzzle.ClearUserCells();
    for (const Int16 cell : model::OpenCells) {
        Picture1[cell]->clear();
        describeCell(cell);
    }
    showSelectedColour();
}

// ---- What the pupil and a screen reader are told ----

void MainWindow::showMessage(const QString &text)
{
    setBoxText(m_messageBox, text);
    if (!text.isEmpty()) {
        m_announcer->say(text);
    }
}

void MainWindow::showSelectedColour()
{
    for (std::size_t i = 0; i < Command2.size(); ++i) {
        FlatButton *button = Command2[i];
        const bool selected = Int16(i) == m_puzzle.SelectedColourIndex();
        if (button->isSelected() != selected) {
            button->setSelected(selected);
            const QString key = keyOf(Int16(i));
            button->setAccessibleDescription(selected ? ChosenColour + Separator + key : key);
        }
    }
}

QString MainWindow::colourNameShownIn(Int16 cell) const
{
    const std::optional<Int16> shown = Picture1.at(std::size_t(cell))->colourIndex();
    return shown ? colourName(*shown) : QString::fromUtf8(messages::EmptyCell);
}

// Names change only when what they say does, so that a screen reader hears each
// change once.
void MainWindow::describeCell(Int16 cell)
{
    const model::CellPosition at = model::cellPosition(cell);
    QString name = QString::fromUtf8(messages::CellName)
                       .arg(at.row + 1)
                       .arg(at.column + 1)
                       .arg(colourNameShownIn(cell));
    if (!model::isOpenColumn(at.column)) {
        name += Separator + QString::fromUtf8(messages::GivenCell);
    }
    if (Picture1[cell]->accessibleName() != name) {
        Picture1[cell]->setAccessibleName(name);
    }
}

// A row's open cells tell what its given cells show, which a screen reader cannot
// otherwise reach: the given cells take no focus.
void MainWindow::describeRow(Int16 row)
{
    QStringList given;
    for (Int16 column = 0; column < model::GivenColumnCount; ++column) {
        given << colourNameShownIn(model::cellIndex(row, column));
    }
    const QString description = given.join(Separator);
    for (Int16 column = model::GivenColumnCount; column < model::ColumnCount; ++column) {
        CellBox *cell = Picture1[model::cellIndex(row, column)];
        if (cell->accessibleDescription() != description) {
            cell->setAccessibleDescription(description);
        }
    }
}
