// SPDX-License-Identifier: GPL-3.0-or-later
// The chosen colour's mark and the focus ring, as a pupil sees them on the palette and on
// the variants, at every zoom step: the chosen colour is marked at least as plainly as the
// focus, the two are told apart, and the focus ring hides nothing of the variants' texts.
#include "pupil.h"

#include <QtMath>

namespace {

// A zoom step in each row, on a screen that holds them all.
void zoomRows()
{
    QTest::addColumn<int>("zoom");
    for (const int percent : {100, 125, 150, 175, 200, 250, 300}) {
        QTest::addRow("%d %%", percent) << percent;
    }
}

// A pupil at the window zoomed to the row's step.
std::unique_ptr<Pupil> pupilAtZoom()
{
    QFETCH(int, zoom);
    auto p = std::make_unique<Pupil>();
    if (!p->sitDown()) {
        return nullptr;
    }
    p->window().zoom().setStep(zoom);
    if (p->window().zoom().step() != zoom) {
        return nullptr;
    }
    return p;
}

// A palette button with room round it for the focus ring, in each of the four ways it
// can be marked.
struct Swatch
{
    QImage unmarked, chosen, focused, both;
    QRect button; // where the button itself lies in each picture
};

Swatch swatchOf(Pupil &p, int colour)
{
    FlatButton *button = p.paletteButton(colour);
    // The ring lies 3 pixels out at 100 %; a pixel more, at each step.
    const int margin = qCeil(4 * p.window().zoom().step() / 100.0);
    const auto picture = [&] { return Screen(p.window()).of(button, margin); };
    const auto choose = [&](int c) { p.press(Qt::Key_1 + c); };
    const int other = (colour + 1) % reference::Colours;
    Swatch s;
    const qreal ratio = p.window().devicePixelRatioF();
    s.button = QRect(QPoint(margin, margin) * ratio, button->size() * ratio);
    if (!p.focus(p.messageBox())) {
        qFatal("the message box takes no focus");
    }
    choose(other);
    s.unmarked = picture();
    choose(colour);
    s.chosen = picture();
    if (!p.focus(button)) {
        qFatal("the palette button takes no focus");
    }
    s.both = picture();
    choose(other);
    s.focused = picture();
    return s;
}

// The pixels that differ at all, and whether all of them lie inside `area` or all outside.
bool changesOnlyInside(const QImage &before, const QImage &after, const QRect &area, bool inside)
{
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y) && area.contains(x, y) != inside) {
                return false;
            }
        }
    }
    return true;
}

// The pixels where `before` and `after` differ at all.
QList<QPoint> differences(const QImage &before, const QImage &after)
{
    QList<QPoint> points;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y)) {
                points << QPoint(x, y);
            }
        }
    }
    return points;
}

} // namespace

class MarksTest : public QObject
{
    Q_OBJECT

private slots:
    void chosenColourIsMarkedAtLeastAsPlainlyAsTheFocus_data() { zoomRows(); }
    void chosenColourIsMarkedAtLeastAsPlainlyAsTheFocus();
    void chosenMarkLinesEveryColourAllRound_data() { zoomRows(); }
    void chosenMarkLinesEveryColourAllRound();
    void focusRingOnAVariantHidesNoText_data() { zoomRows(); }
    void focusRingOnAVariantHidesNoText();
};

// On each swatch, the chosen mark changes at 3:1 at least as many pixels as the focus
// ring; the mark lies on the button and the ring only round it, so that each shows with
// or without the other; and the chosen colour keeps most of its face.
void MarksTest::chosenColourIsMarkedAtLeastAsPlainlyAsTheFocus()
{
    const std::unique_ptr<Pupil> p = pupilAtZoom();
    QVERIFY(p);
    int leastMargin = INT_MAX;
    for (int colour = 0; colour < reference::Colours; ++colour) {
        const QString name = reference::colourName(colour);
        const Swatch s = swatchOf(*p, colour);
        const int chosen = pixelsChangedByThreeToOne(s.unmarked, s.chosen);
        const int focus = pixelsChangedByThreeToOne(s.unmarked, s.focused);
        QVERIFY2(chosen >= focus,
                 qPrintable(QStringLiteral("%1: the chosen mark changes %2 pixels, the focus %3")
                                .arg(name)
                                .arg(chosen)
                                .arg(focus)));
        leastMargin = std::min(leastMargin, chosen - focus);

        QVERIFY2(changesOnlyInside(s.unmarked, s.chosen, s.button, true), qPrintable(name));
        QVERIFY2(changesOnlyInside(s.unmarked, s.focused, s.button, false), qPrintable(name));
        for (int y = 0; y < s.both.height(); ++y) {
            for (int x = 0; x < s.both.width(); ++x) {
                const QImage &each = s.button.contains(x, y) ? s.chosen : s.focused;
                QVERIFY2(s.both.pixel(x, y) == each.pixel(x, y),
                         qPrintable(QStringLiteral("%1, chosen and focused, at %2, %3")
                                        .arg(name)
                                        .arg(x)
                                        .arg(y)));
            }
        }

        const QColor face = reference::colour(colour);
        int faceBefore = 0;
        int faceAfter = 0;
        for (int y = 0; y < s.unmarked.height(); ++y) {
            for (int x = 0; x < s.unmarked.width(); ++x) {
                faceBefore += s.unmarked.pixelColor(x, y) == face;
                faceAfter +=
                    s.unmarked.pixelColor(x, y) == face && s.chosen.pixelColor(x, y) == face;
            }
        }
        QVERIFY2(faceAfter * 2 >= faceBefore,
                 qPrintable(QStringLiteral("%1: %2 of %3 pixels of the face keep its colour")
                                .arg(name)
                                .arg(faceAfter)
                                .arg(faceBefore)));
        QCOMPARE(s.chosen.pixelColor(s.button.center()), face);
    }
    qInfo("the chosen mark changes at least %d pixels more than the focus ring", leastMargin);
}

// Chosen, every colour has a line of 3:1 against it all round its face, where the face
// met its border: on a dark face a black frame alone would merge with it, and the chosen
// colour would look hardly different from the others.
void MarksTest::chosenMarkLinesEveryColourAllRound()
{
    const std::unique_ptr<Pupil> p = pupilAtZoom();
    QVERIFY(p);
    for (int colour = 0; colour < reference::Colours; ++colour) {
        const Swatch s = swatchOf(*p, colour);
        const QColor face = reference::colour(colour);
        const auto isFace = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < s.unmarked.width() && y < s.unmarked.height() &&
                   s.unmarked.pixelColor(x, y) == face;
        };
        // The face's edge: its pixels at the edge, and the pixels just round it.
        int edge = 0;
        int lined = 0;
        for (int y = 0; y < s.unmarked.height(); ++y) {
            for (int x = 0; x < s.unmarked.width(); ++x) {
                int neighbours = 0;
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    neighbours += isFace(x + d.x(), y + d.y());
                }
                const bool inner = isFace(x, y) && neighbours < 4;
                const bool outer = !isFace(x, y) && neighbours > 0;
                edge += inner;
                const QColor seen = s.chosen.pixelColor(x, y);
                lined += (inner || outer) && contrastRatio(seen, face) >= 3 &&
                         contrastRatio(seen, s.unmarked.pixelColor(x, y)) >= 3;
            }
        }
        QVERIFY(edge > 0);
        QVERIFY2(lined >= edge,
                 qPrintable(QStringLiteral("%1: %2 pixels line the face, round its edge of %3")
                                .arg(reference::colourName(colour))
                                .arg(lined)
                                .arg(edge)));
    }
}

// The variants lie one under another: the ring round one covers none of the texts, its own
// or the others'. It still stands out all round at 3:1.
void MarksTest::focusRingOnAVariantHidesNoText()
{
    const std::unique_ptr<Pupil> p = pupilAtZoom();
    QVERIFY(p);
    QWidget *frame = p->control("variantsFrame");
    QVERIFY(p->focus(p->messageBox()));
    const QImage unfocused = Screen(p->window()).of(frame);
    // Each variant's text: the pixels that blanking it changes.
    QList<QPoint> text;
    for (int v = 0; v < reference::Variants; ++v) {
        QRadioButton *option = p->variant(v);
        const QString caption = option->text();
        option->setText(QString());
        text << differences(unfocused, Screen(p->window()).of(frame));
        option->setText(caption);
    }
    QCOMPARE(Screen(p->window()).of(frame), unfocused);
    for (int v = 0; v < reference::Variants; ++v) {
        QRadioButton *option = p->variant(v);
        QVERIFY(p->focus(option));
        const QImage focused = Screen(p->window()).of(frame);
        for (const QPoint &at : std::as_const(text)) {
            QVERIFY2(focused.pixel(at) == unfocused.pixel(at),
                     qPrintable(QStringLiteral("the ring round %1 covers text at %2, %3")
                                    .arg(option->text())
                                    .arg(at.x())
                                    .arg(at.y())));
        }
        const int perimeter = 2 * 2 * (option->width() + option->height()) - 4 * 2 * 2;
        QVERIFY2(pixelsChangedByThreeToOne(unfocused, focused) >= perimeter,
                 qPrintable(option->text()));
    }
}

QTEST_MAIN(MarksTest)
#include "marks_test.moc"
