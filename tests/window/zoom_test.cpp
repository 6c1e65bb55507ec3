// SPDX-License-Identifier: GPL-3.0-or-later
// Zoom and full screen: at each step the window is drawn anew, as the same window on a screen
// scaled by as much; the keys and the wheel step the zoom, never past what fits the screen;
// F11 fills the screen, centred, and Escape or F11 brings the zoom back; a screen reader
// finds each control where it is shown. The offscreen platform gives three screens here
// (zoom_screens.json): 2560×1600; 1920×1080, on which 300 % does not fit; and an upright
// 932×1400, as wide as the window at 200 % but for its frame.
#include "zoom/steps.h"
#include "zoomscene.h"

#include <QAccessible>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <qpa/qwindowsysteminterface.h>

namespace {

using zoomscene::Scene;

int fromTwips(int twips) { return qRound(twips / 15.0); }

// Where the layout puts a control in the window at 100 %.
QRect unzoomedPlace(const layout::Control &c)
{
    QRect place(fromTwips(c.left), fromTwips(c.top), fromTwips(c.width), fromTwips(c.height));
    for (const layout::Control &frame : layout::Controls) {
        if ((c.in == layout::Container::VariantsFrame &&
             frame.role == layout::Role::VariantsFrame) ||
            (c.in == layout::Container::PaletteFrame && frame.role == layout::Role::PaletteFrame)) {
            place.translate(fromTwips(frame.left), fromTwips(frame.top));
        }
    }
    return place;
}

// The same at `factor`, the exercise's corner at `origin`: each edge scaled and rounded.
QRect zoomedPlace(const QRect &r, qreal factor, QPoint origin = {})
{
    const QPoint topLeft(qRound(r.left() * factor), qRound(r.top() * factor));
    const QPoint end(qRound((r.left() + r.width()) * factor),
                     qRound((r.top() + r.height()) * factor));
    return QRect(topLeft, end - QPoint(1, 1)).translated(origin);
}

QRect placeInWindow(const QWidget &window, const QWidget *w)
{
    return {w->mapTo(&window, QPoint()), w->size()};
}

QSize windowAt(int percent) { return zoomedPlace(QRect(0, 0, 465, 376), percent / 100.0).size(); }

int channelDifference(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// How many pixels of two pictures of a text differ by more than the shading of a glyph's edge,
// which at a large size may come out a few levels apart from one drawing to the next.
int pixelsApart(const QImage &a, const QImage &b)
{
    if (a.size() != b.size()) {
        return a.width() * a.height();
    }
    int apart = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            apart += channelDifference(a.pixel(x, y), b.pixel(x, y)) > 16 ? 1 : 0;
        }
    }
    return apart;
}

// The wheel, `delta` eighths of a degree, at `at` in the window, through the window.
void wheelAt(Pupil &pupil, QPoint at, int delta, Qt::KeyboardModifiers modifiers)
{
    QWindow *window = pupil.window().windowHandle();
    QWindowSystemInterface::handleWheelEvent(window, at, window->mapToGlobal(at), QPoint(),
                                             QPoint(0, delta), modifiers);
    QWindowSystemInterface::flushWindowSystemEvents();
}

// The same over w's middle.
void wheel(Pupil &pupil, QWidget *w, int delta, Qt::KeyboardModifiers modifiers)
{
    wheelAt(pupil, w->mapTo(&pupil.window(), w->rect().center()), delta, modifiers);
}

// Where the window's frame lies, for a failure's message.
QByteArray frameAt(const QWidget &window)
{
    const QRect frame = window.frameGeometry();
    return QStringLiteral("the window's frame lies at %1, %2")
        .arg(frame.x())
        .arg(frame.y())
        .toUtf8();
}

// One of the two screens, by its size.
QScreen *screenOf(QSize size)
{
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->geometry().size() == size) {
            return screen;
        }
    }
    qFatal("no screen of %d×%d", size.width(), size.height());
}

const QSize Large(2560, 1600);
const QSize FullHd(1920, 1080);
const QSize Upright(932, 1400);

// Puts the window on `screen`, in the middle of it.
bool moveTo(MainWindow &window, QScreen *screen)
{
    window.setScreen(screen);
    window.move(screen->availableGeometry().center() - window.rect().center());
    return window.screen() == screen;
}

} // namespace

class ZoomTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void matchesTheWindowOnAScaledScreen_data();
    void matchesTheWindowOnAScaledScreen();
    void keysStepTheZoom_data();
    void keysStepTheZoom();
    void ctrlAndTheWheelZoomTheWindowNotTheText();
    void zoomStopsAtTheLargestStepThatFits_data();
    void zoomStopsAtTheLargestStepThatFits();
    void zoomedWindowStaysOnItsScreen_data();
    void zoomedWindowStaysOnItsScreen();
    void zoomStepsDownOnASmallerScreen();
    void largestFittingStepCountsTheFrame_data();
    void largestFittingStepCountsTheFrame();
    void fullScreenFitsCentredAndLeavesToTheZoom_data();
    void fullScreenFitsCentredAndLeavesToTheZoom();
    void zoomKeysInFullScreenKeepTheStepItReturnsTo_data();
    void zoomKeysInFullScreenKeepTheStepItReturnsTo();
    void scrollBarArrowsScrollTheText_data();
    void scrollBarArrowsScrollTheText();
    void screenReaderFindsEachControlWhereItIsShown_data();
    void screenReaderFindsEachControlWhereItIsShown();
};

void ZoomTest::initTestCase()
{
    QCOMPARE(QGuiApplication::screens().size(), 3);
    for (const QSize &size : {Large, FullHd, Upright}) {
        QCOMPARE(screenOf(size)->availableGeometry().size(), size);
    }
}

void ZoomTest::matchesTheWindowOnAScaledScreen_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<Scene>("scene");
    for (const int percent : zoom::Steps) {
        if (percent != 100) {
            QTest::addRow("%d %%, start", percent) << percent << Scene::Start;
            QTest::addRow("%d %%, playing", percent) << percent << Scene::Playing;
        }
    }
}

// Every control, the message box's parts and the focus ring on the pixels where a scaled
// screen puts them, the text wrapped alike; and the picture the same but for the message
// box, whose text is laid out in a font of the zoomed size (and whose scroll bar's arrows
// Fusion draws from a picture at the application's pixel ratio). Elsewhere a pixel may
// differ by 2 of 255 in a channel: the canvas blends antialiased edges in two steps.
void ZoomTest::matchesTheWindowOnAScaledScreen()
{
    QFETCH(int, percent);
    QFETCH(Scene, scene);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("scaled"));
    QProcess scaled;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(percent / 100.0));
    scaled.setProcessEnvironment(environment);
    scaled.start(
        QStringLiteral(ZOOM_REFERENCE),
        {scene == Scene::Start ? QStringLiteral("start") : QStringLiteral("playing"), out});

    Pupil pupil;
    QVERIFY(pupil.sitDown());
    pupil.press(Qt::Key_0, Qt::ControlModifier);
    for (int i = 0; i < 10 && pupil.window().zoom().step() < percent; ++i) {
        pupil.press(Qt::Key_Plus, Qt::ControlModifier);
    }
    QCOMPARE(pupil.window().zoom().step(), percent);
    QVERIFY(zoomscene::play(pupil, scene));
    const QImage zoomed = pupil.window().grab().toImage().convertToFormat(QImage::Format_RGB32);

    // The reference may be done already, its end seen while the window played: then
    // waitForFinished() has nothing to wait for and says false.
    QVERIFY(scaled.state() == QProcess::NotRunning || scaled.waitForFinished(60000));
    QVERIFY2(scaled.error() == QProcess::UnknownError &&
                 scaled.exitStatus() == QProcess::NormalExit && scaled.exitCode() == 0,
             qPrintable(scaled.errorString() + QLatin1Char('\n') +
                        QString::fromLocal8Bit(scaled.readAllStandardError())));
    QFile file(out + QStringLiteral(".txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList expected = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    const QStringList actual = zoomscene::describe(pupil.window(), 1).split(QLatin1Char('\n'));
    QCOMPARE(actual.size(), expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i) {
        if (!actual.at(i).startsWith(QLatin1String("part "))) {
            QCOMPARE(actual.at(i), expected.at(i));
            continue;
        }
        // The message box lays out its text area and scroll bar itself, in zoomed pixels: an
        // edge between them may round a pixel apart. Its text is set in a font of the zoomed
        // size, whose line height the font rounds at that size: up to a twentieth apart.
        const QStringList a = actual.at(i).split(QLatin1Char(' '));
        const QStringList e = expected.at(i).split(QLatin1Char(' '));
        QCOMPARE(a.size(), e.size());
        QCOMPARE(a.at(1), e.at(1));
        for (int n = 2; n < a.size(); ++n) {
            const int tolerance =
                a.at(1) == QLatin1String("line-height") ? std::max(1, e.at(n).toInt() / 20) : 1;
            QVERIFY2(std::abs(a.at(n).toInt() - e.at(n).toInt()) <= tolerance,
                     qPrintable(actual.at(i) + QStringLiteral(" against ") + expected.at(i)));
        }
    }

    const QImage reference =
        QImage(out + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(zoomed.size(), reference.size());
    const QRect box = placeInWindow(pupil.window(), pupil.messageBox());
    int worst = 0;
    QPoint worstAt;
    for (int y = 0; y < zoomed.height(); ++y) {
        for (int x = 0; x < zoomed.width(); ++x) {
            const int d = channelDifference(zoomed.pixel(x, y), reference.pixel(x, y));
            if (!box.contains(x, y) && d > worst) {
                worst = d;
                worstAt = {x, y};
            }
        }
    }
    QVERIFY2(worst <= 2, qPrintable(QStringLiteral("pixel (%1, %2) differs by %3")
                                        .arg(worstAt.x())
                                        .arg(worstAt.y())
                                        .arg(worst)));
}

void ZoomTest::keysStepTheZoom_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("to");
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers keypad = Qt::ControlModifier | Qt::KeypadModifier;

    QTest::newRow("Ctrl and +") << 100 << int(Qt::Key_Plus) << ctrl << 125;
    QTest::newRow("Ctrl and = for +") << 125 << int(Qt::Key_Equal) << ctrl << 150;
    QTest::newRow("Ctrl and the keypad's +") << 150 << int(Qt::Key_Plus) << keypad << 175;
    QTest::newRow("200 % and Ctrl and +") << 200 << int(Qt::Key_Plus) << ctrl << 250;
    QTest::newRow("+ at 300 %") << 300 << int(Qt::Key_Plus) << ctrl << 300;
    QTest::newRow("Ctrl and −") << 250 << int(Qt::Key_Minus) << ctrl << 200;
    QTest::newRow("Ctrl and the keypad's −") << 175 << int(Qt::Key_Minus) << keypad << 150;
    QTest::newRow("− at 100 %") << 100 << int(Qt::Key_Minus) << ctrl << 100;
    QTest::newRow("Ctrl and 0") << 250 << int(Qt::Key_0) << ctrl << 100;
    QTest::newRow("Ctrl and the keypad's 0") << 175 << int(Qt::Key_0) << keypad << 100;
    QTest::newRow("+ without Ctrl") << 100 << int(Qt::Key_Plus) << Qt::KeyboardModifiers() << 100;
}

// With the focus in the message box, which takes keys of its own; the whole window follows.
void ZoomTest::keysStepTheZoom()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, to);

    Pupil pupil;
    MainWindow &window = pupil.window();
    QVERIFY(moveTo(window, screenOf(Large)));
    QVERIFY(pupil.sitDown());
    window.zoom().setStep(from);
    QCOMPARE(window.zoom().step(), from);
    QVERIFY(pupil.focus(pupil.messageBox()));

    pupil.press(key, modifiers);
    QCOMPARE(window.zoom().step(), to);
    QCOMPARE(window.size(), windowAt(to));
    const layout::Control &lastCell = layout::Controls[20];
    QCOMPARE(placeInWindow(window, pupil.cell(17)),
             zoomedPlace(unzoomedPlace(lastCell), to / 100.0));
    // The focus ring goes with the message box: 1 pixel out and 2 wide at 100 %.
    const QRect ringAt100 = unzoomedPlace(layout::Controls[0]).adjusted(-3, -3, 3, 3);
    QCOMPARE(placeInWindow(window, window.findChild<FocusRing *>()),
             zoomedPlace(ringAt100, to / 100.0));
}

// A read-only text box zooms its own text on Ctrl and the wheel: here the window zooms
// instead, a step a notch, half notches adding up; without Ctrl the wheel only scrolls.
void ZoomTest::ctrlAndTheWheelZoomTheWindowNotTheText()
{
    Pupil pupil;
    MainWindow &window = pupil.window();
    QVERIFY(moveTo(window, screenOf(Large)));
    QVERIFY(pupil.sitDown());
    QWidget *text = pupil.messageBox()->viewport();
    const qreal pointSize = pupil.messageBox()->font().pointSizeF();

    wheel(pupil, text, 120, Qt::ControlModifier);
    QCOMPARE(window.zoom().step(), 125);
    QCOMPARE(pupil.messageBox()->font().pointSizeF(), pointSize * 1.25);
    wheel(pupil, text, 60, Qt::ControlModifier);
    QCOMPARE(window.zoom().step(), 125);
    wheel(pupil, text, 60, Qt::ControlModifier);
    QCOMPARE(window.zoom().step(), 150);
    wheel(pupil, pupil.cell(4), -120, Qt::ControlModifier);
    QCOMPARE(window.zoom().step(), 125);
    wheel(pupil, text, -120, Qt::NoModifier);
    QCOMPARE(window.zoom().step(), 125);
    QCOMPARE(pupil.messageBox()->font().pointSizeF(), pointSize * 1.25);
    QCOMPARE(window.size(), windowAt(125));

    // Over the window's own background, where no control lies, too.
    const QPoint bare(2, 2);
    QCOMPARE(window.childAt(bare), nullptr);
    wheelAt(pupil, bare, 120, Qt::ControlModifier);
    QCOMPARE(window.zoom().step(), 150);
    wheelAt(pupil, bare, -240, Qt::ControlModifier);
    QCOMPARE(window.zoom().step(), 100);
    QCOMPARE(window.size(), windowAt(100));
}

void ZoomTest::zoomStopsAtTheLargestStepThatFits_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("largest");
    QTest::newRow("2560×1600") << Large << 300;
    QTest::newRow("1920×1080") << FullHd << 250;
    QTest::newRow("932×1400, upright") << Upright << 175;
}

// By the keys and by the start-up option alike; the window stays on the screen.
void ZoomTest::zoomStopsAtTheLargestStepThatFits()
{
    QFETCH(QSize, screen);
    QFETCH(int, largest);

    Pupil pupil;
    MainWindow &window = pupil.window();
    QScreen *on = screenOf(screen);
    QVERIFY(moveTo(window, on));
    QVERIFY(pupil.sitDown());
    for (int i = 0; i < 8; ++i) {
        pupil.press(Qt::Key_Plus, Qt::ControlModifier);
    }
    QCOMPARE(window.zoom().step(), largest);
    QCOMPARE(window.size(), windowAt(largest));
    QVERIFY2(on->availableGeometry().contains(window.frameGeometry()), frameAt(window).constData());

    pupil.press(Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(window.zoom().step(), 100);
    window.zoom().setStep(300);
    QCOMPARE(window.zoom().step(), largest);
}

void ZoomTest::zoomedWindowStaysOnItsScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QPoint>("near"); // the edges: -1 left or top, 1 right or bottom, 0 neither
    QTest::newRow("2560×1600, near the top") << Large << QPoint(0, -1);
    QTest::newRow("2560×1600, near the bottom") << Large << QPoint(0, 1);
    QTest::newRow("2560×1600, near the left") << Large << QPoint(-1, 0);
    QTest::newRow("2560×1600, near the right") << Large << QPoint(1, 0);
    QTest::newRow("2560×1600, top left") << Large << QPoint(-1, -1);
    QTest::newRow("2560×1600, bottom right") << Large << QPoint(1, 1);
    QTest::newRow("1920×1080, near the bottom") << FullHd << QPoint(0, 1);
    QTest::newRow("1920×1080, near the left") << FullHd << QPoint(-1, 0);
    QTest::newRow("1920×1080, top right") << FullHd << QPoint(1, -1);
}

// A window 10 pixels from an edge of its screen grows past it at the next step: it is pushed
// back just onto the screen, its frame against that edge, and keeps its centre the other way.
void ZoomTest::zoomedWindowStaysOnItsScreen()
{
    QFETCH(QSize, screen);
    QFETCH(QPoint, near);

    Pupil pupil;
    MainWindow &window = pupil.window();
    QScreen *on = screenOf(screen);
    QVERIFY(moveTo(window, on));
    QVERIFY(pupil.sitDown());
    const QRect available = on->availableGeometry();
    QRect frame = window.frameGeometry();
    frame.moveCenter(available.center());
    if (near.x() != 0) {
        frame.moveLeft(near.x() < 0 ? available.left() + 10
                                    : available.right() - 10 - frame.width() + 1);
    }
    if (near.y() != 0) {
        frame.moveTop(near.y() < 0 ? available.top() + 10
                                   : available.bottom() - 10 - frame.height() + 1);
    }
    window.move(frame.topLeft());
    QTRY_COMPARE(window.frameGeometry(), frame);
    const QPoint centre = frame.center();

    for (int step = 1;
         window.zoom().step() <
         zoom::largestFittingStep(QSize(465, 376), window.frameGeometry().size() - window.size(),
                                  available.size());
         ++step) {
        pupil.press(Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(window.zoom().step(), zoom::Steps.at(step));
        const QRect now = window.frameGeometry();
        QVERIFY2(available.contains(now), frameAt(window).constData());
        if (near.x() < 0) {
            QCOMPARE(now.left(), available.left());
        } else if (near.x() > 0) {
            QCOMPARE(now.right(), available.right());
        } else {
            QVERIFY2(std::abs(now.center().x() - centre.x()) <= 1, frameAt(window).constData());
        }
        if (near.y() < 0) {
            QCOMPARE(now.top(), available.top());
        } else if (near.y() > 0) {
            QCOMPARE(now.bottom(), available.bottom());
        } else {
            QVERIFY2(std::abs(now.center().y() - centre.y()) <= 1, frameAt(window).constData());
        }
    }
}

// A teacher who drags the zoomed window to a smaller screen, the projector's say, finds it
// at the largest step that fits there, on that screen; back on the large one it stays so.
void ZoomTest::zoomStepsDownOnASmallerScreen()
{
    Pupil pupil;
    MainWindow &window = pupil.window();
    QVERIFY(moveTo(window, screenOf(Large)));
    QVERIFY(pupil.sitDown());
    window.zoom().setStep(300);
    QCOMPARE(window.zoom().step(), 300);

    QScreen *smaller = screenOf(FullHd);
    QVERIFY(moveTo(window, smaller));
    QCOMPARE(window.zoom().step(), 250);
    QCOMPARE(window.size(), windowAt(250));
    QVERIFY2(smaller->availableGeometry().contains(window.frameGeometry()),
             frameAt(window).constData());

    QVERIFY(moveTo(window, screenOf(Large)));
    QCOMPARE(window.zoom().step(), 250);
    QCOMPARE(window.size(), windowAt(250));
}

void ZoomTest::largestFittingStepCountsTheFrame_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QSize>("available");
    QTest::addColumn<int>("largest");
    QTest::newRow("200 % exactly") << QSize(0, 0) << QSize(930, 752) << 200;
    QTest::newRow("200 % but for the frame") << QSize(2, 30) << QSize(930, 752) << 175;
    QTest::newRow("a frame's height too many") << QSize(10, 30) << QSize(1920, 1155) << 250;
    QTest::newRow("300 % with its frame") << QSize(10, 30) << QSize(1405, 1158) << 300;
    QTest::newRow("a screen too small") << QSize(10, 30) << QSize(640, 400) << 100;
    QTest::newRow("upright, 200 % but for the frame's width")
        << QSize(10, 30) << QSize(935, 1600) << 175;
    QTest::newRow("upright, 200 % with its frame") << QSize(10, 30) << QSize(940, 1600) << 200;
}

void ZoomTest::largestFittingStepCountsTheFrame()
{
    QFETCH(QSize, frame);
    QFETCH(QSize, available);
    QFETCH(int, largest);
    QCOMPARE(zoom::largestFittingStep(QSize(465, 376), frame, available), largest);
}

void ZoomTest::fullScreenFitsCentredAndLeavesToTheZoom_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("leaveKey");
    QTest::newRow("2560×1600, F11 back") << Large << int(Qt::Key_F11);
    QTest::newRow("2560×1600, Escape back") << Large << int(Qt::Key_Escape);
    QTest::newRow("1920×1080, F11 back") << FullHd << int(Qt::Key_F11);
    QTest::newRow("1920×1080, Escape back") << FullHd << int(Qt::Key_Escape);
}

// The exercise takes the largest size that fits the screen, in its middle, on the window's
// background; every control in its place at that size. Leaving, the window is at its step.
void ZoomTest::fullScreenFitsCentredAndLeavesToTheZoom()
{
    QFETCH(QSize, screen);
    QFETCH(int, leaveKey);

    Pupil pupil;
    MainWindow &window = pupil.window();
    QScreen *on = screenOf(screen);
    QVERIFY(moveTo(window, on));
    QVERIFY(pupil.sitDown());
    pupil.press(Qt::Key_Plus, Qt::ControlModifier);
    pupil.press(Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(window.zoom().step(), 150);
    pupil.chooseVariant(2);
    QVERIFY(pupil.variant(2)->isChecked());
    QVERIFY(pupil.focus(pupil.paletteButton(4)));

    pupil.press(Qt::Key_F11);
    QTRY_VERIFY(window.isFullScreen());
    QTRY_COMPARE(window.geometry(), on->geometry());
    const QSize screenSize = on->geometry().size();
    const qreal factor = std::min(screenSize.width() / 465.0, screenSize.height() / 376.0);
    const QSize exercise = zoomedPlace(QRect(0, 0, 465, 376), factor).size();
    // It fills the screen one way, and lies in the middle the other.
    QVERIFY(exercise.width() == screenSize.width() || exercise.height() == screenSize.height());
    const QPoint origin((screenSize.width() - exercise.width()) / 2,
                        (screenSize.height() - exercise.height()) / 2);
    for (const layout::Control &c : layout::Controls) {
        QCOMPARE(placeInWindow(window, zoomscene::controlOf(window, c)),
                 zoomedPlace(unzoomedPlace(c), factor, origin));
    }
    const Screen shown(window);
    const QColor background = window.palette().color(window.backgroundRole());
    const QPoint middle(screenSize.width() / 2, screenSize.height() / 2);
    const QList<QPoint> margins =
        origin.x() > 0 ? QList<QPoint>{{origin.x() / 2, middle.y()},
                                       {screenSize.width() - 1 - origin.x() / 2, middle.y()}}
                       : QList<QPoint>{{middle.x(), origin.y() / 2},
                                       {middle.x(), screenSize.height() - 1 - origin.y() / 2}};
    for (const QPoint &margin : margins) {
        QCOMPARE(shown.image().pixelColor(margin), background);
    }
    // Variant III's first dot, at the middle of its cell.
    const QPoint dot =
        zoomedPlace(
            QRect(unzoomedPlace(layout::Controls[3]).topLeft() + Pupil::dotCentre(), QSize(1, 1)),
            factor, origin)
            .topLeft();
    QCOMPARE(shown.image().pixelColor(dot),
             pupil.paletteButton(reference::Patterns[2][0][0])->face());

    pupil.press(leaveKey);
    QTRY_VERIFY(!window.isFullScreen());
    QCOMPARE(window.zoom().step(), 150);
    QTRY_COMPARE(window.size(), windowAt(150));
    for (const layout::Control &c : layout::Controls) {
        QCOMPARE(placeInWindow(window, zoomscene::controlOf(window, c)),
                 zoomedPlace(unzoomedPlace(c), 1.5));
    }
    // Escape does nothing more out of full screen.
    pupil.press(Qt::Key_Escape);
    QCOMPARE(window.zoom().step(), 150);
    QVERIFY(!window.isFullScreen());
}

void ZoomTest::zoomKeysInFullScreenKeepTheStepItReturnsTo_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("wheel"); // in place of a key: Ctrl and the wheel, so far
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers keypad = Qt::ControlModifier | Qt::KeypadModifier;
    QTest::newRow("Ctrl and +") << int(Qt::Key_Plus) << ctrl << 0;
    QTest::newRow("Ctrl and =") << int(Qt::Key_Equal) << ctrl << 0;
    QTest::newRow("Ctrl and the keypad's +") << int(Qt::Key_Plus) << keypad << 0;
    QTest::newRow("Ctrl and −") << int(Qt::Key_Minus) << ctrl << 0;
    QTest::newRow("Ctrl and 0") << int(Qt::Key_0) << ctrl << 0;
    QTest::newRow("Ctrl and the keypad's 0") << int(Qt::Key_0) << keypad << 0;
    QTest::newRow("Ctrl and the wheel forward") << 0 << ctrl << 120;
    QTest::newRow("Ctrl and the wheel back") << 0 << ctrl << -120;
}

// In full screen the zoom keys do nothing: the exercise stays as it is, and leaving full
// screen the window comes back at the step it had.
void ZoomTest::zoomKeysInFullScreenKeepTheStepItReturnsTo()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, wheel);

    Pupil pupil;
    MainWindow &window = pupil.window();
    QScreen *on = screenOf(FullHd);
    QVERIFY(moveTo(window, on));
    QVERIFY(pupil.sitDown());
    pupil.press(Qt::Key_Plus, Qt::ControlModifier);
    pupil.press(Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(window.zoom().step(), 150);
    QVERIFY(pupil.focus(pupil.paletteButton(3))); // off the message box, whose cursor blinks
    pupil.press(Qt::Key_F11);
    QTRY_COMPARE(window.geometry(), on->geometry());
    const QImage fullScreen = Screen(window).image();

    for (int i = 0; i < 2; ++i) {
        if (wheel != 0) {
            ::wheel(pupil, pupil.cell(4), wheel, modifiers);
        } else {
            pupil.press(key, modifiers);
        }
    }
    QVERIFY(window.isFullScreen());
    QCOMPARE(Screen(window).image(), fullScreen);

    pupil.press(Qt::Key_F11);
    QTRY_VERIFY(!window.isFullScreen());
    QCOMPARE(window.zoom().step(), 150);
    QTRY_COMPARE(window.size(), windowAt(150));
}

void ZoomTest::scrollBarArrowsScrollTheText_data()
{
    QTest::addColumn<int>("percent"); // 0 for full screen
    for (const int percent : zoom::Steps) {
        QTest::addRow("%d %%", percent) << percent;
    }
    QTest::newRow("full screen") << 0;
}

// The task's text is longer than the message box; its scroll bar's arrows, squares as wide as
// the bar at its two ends, move it a line a click wherever on the arrow the pupil clicks, at
// every zoom, and back to where it began.
void ZoomTest::scrollBarArrowsScrollTheText()
{
    QFETCH(int, percent);

    Pupil pupil;
    MainWindow &window = pupil.window();
    // Full screen on 1920×1080, where the exercise is 2.87 times its size.
    QScreen *on = screenOf(percent == 0 ? FullHd : Large);
    QVERIFY(moveTo(window, on));
    QVERIFY(pupil.sitDown());
    if (percent == 0) {
        pupil.press(Qt::Key_F11);
        QTRY_COMPARE(window.geometry(), on->geometry());
    } else {
        window.zoom().setStep(percent);
        QCOMPARE(window.zoom().step(), percent);
    }
    QVERIFY(pupil.focus(pupil.paletteButton(3))); // off the message box, whose cursor blinks
    QPlainTextEdit *box = pupil.messageBox();
    QScrollBar *bar = box->verticalScrollBar();
    QVERIFY(bar->maximum() >= 5);
    const QImage start = Screen(window).of(box->viewport());

    const int side = bar->width();
    const QList<QPoint> onArrow = {{side / 2, side / 2},
                                   {side / 4, side / 4},
                                   {side * 3 / 4, side / 4},
                                   {side / 4, side * 3 / 4},
                                   {side * 3 / 4, side * 3 / 4}};
    int line = 0;
    for (const QPoint &at : onArrow) {
        pupil.clickAt(bar, at + QPoint(0, bar->height() - side)); // the arrow down
        QCOMPARE(bar->value(), ++line);
    }
    // A click on the bar gives the box the focus, and its cursor shows: off it again.
    QVERIFY(pupil.focus(pupil.paletteButton(3)));
    QVERIFY(pixelsApart(Screen(window).of(box->viewport()), start) > 0);
    for (const QPoint &at : onArrow) {
        pupil.clickAt(bar, at); // the arrow up
        QCOMPARE(bar->value(), --line);
    }
    QVERIFY(pupil.focus(pupil.paletteButton(3)));
    QCOMPARE(pixelsApart(Screen(window).of(box->viewport()), start), 0);
}

void ZoomTest::screenReaderFindsEachControlWhereItIsShown_data()
{
    QTest::addColumn<int>("percent"); // 0 for full screen
    QTest::newRow("100 %") << 100;
    QTest::newRow("175 %") << 175;
    QTest::newRow("300 %") << 300;
    QTest::newRow("full screen") << 0;
}

// Each control's extents, as the accessibility interface reports them on the screen, are
// its extents at 100 % (a radio button's are its indicator and text), zoomed and moved with
// the window: where the pupil sees it.
void ZoomTest::screenReaderFindsEachControlWhereItIsShown()
{
    QFETCH(int, percent);

    const auto extents = [](const MainWindow &window, const layout::Control &c) {
        QAccessibleInterface *accessible =
            QAccessible::queryAccessibleInterface(zoomscene::controlOf(window, c));
        return accessible ? accessible->rect().translated(-window.mapToGlobal(QPoint())) : QRect();
    };
    Pupil unzoomed;
    QVERIFY(moveTo(unzoomed.window(), screenOf(Large)));
    QVERIFY(unzoomed.sitDown());

    Pupil pupil;
    MainWindow &window = pupil.window();
    QScreen *on = screenOf(Large);
    QVERIFY(moveTo(window, on));
    QVERIFY(pupil.sitDown());
    qreal factor = percent / 100.0;
    QPoint origin;
    if (percent == 0) {
        pupil.press(Qt::Key_F11);
        QTRY_COMPARE(window.geometry(), on->geometry());
        factor = on->geometry().height() / 376.0;
        origin = {(on->geometry().width() - qRound(465 * factor)) / 2, 0};
    } else {
        window.zoom().setStep(percent);
        QCOMPARE(window.zoom().step(), percent);
    }
    for (const layout::Control &c : layout::Controls) {
        if (!zoomscene::controlOf(window, c)->isVisible()) {
            continue;
        }
        const QRect at100 = extents(unzoomed.window(), c);
        QVERIFY(at100.isValid());
        QCOMPARE(extents(window, c), zoomedPlace(at100, factor, origin));
    }
}

QTEST_MAIN(ZoomTest)
#include "zoom_test.moc"
