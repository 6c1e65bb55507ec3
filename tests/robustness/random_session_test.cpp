// SPDX-License-Identifier: GPL-3.0-or-later
// A long random session of a pupil at the real window, each step also played on the
// reference exercise; what the window shows must never differ from it.
//
// COLOUR_SEQUENCE_SEED picks the session's seed and COLOUR_SEQUENCE_ACTIONS its number of
// actions (defaults below). The suite plays several seeds, each in a process of its own
// (tests/CMakeLists.txt), so that they run side by side, each within its own time limit.
#include "pupil.h"
#include "referenceexercise.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <deque>
#include <memory>
#include <random>

namespace {

constexpr quint32 DefaultSeed = 20240917;
constexpr int DefaultActions = 5000;
constexpr int CheckpointEvery = 25;
constexpr std::size_t HistoryShown = 40;

// The statement the window opens with, as the program holds it but with plain line feeds.
QString taskStatement()
{
    QFile file(QStringLiteral(":/texts/task.txt"));
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("(cannot read %1)").arg(file.fileName());
    }
    return QString::fromUtf8(file.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

quint32 envNumber(const char *name, quint32 fallback)
{
    bool ok = false;
    const quint32 value = qEnvironmentVariable(name).toUInt(&ok, 0);
    return ok ? value : fallback;
}

QString rgb(const QColor &c)
{
    return QStringLiteral("(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

enum class Kind { Variant, Palette, Cell, Clear, Check };
enum class Input { Mouse, Space };

struct Action
{
    Kind kind;
    Input input;
    int arg = 0;     // variant, palette index or cell
    QPoint offset{}; // of the click from the control's middle

    QString describe() const
    {
        QString what;
        switch (kind) {
        case Kind::Variant:
            what = QStringLiteral("variant %1").arg(arg);
            break;
        case Kind::Palette:
            what = QStringLiteral("palette %1").arg(arg);
            break;
        case Kind::Cell:
            what = QStringLiteral("cell %1").arg(arg);
            break;
        case Kind::Clear:
            what = QStringLiteral("clear");
            break;
        case Kind::Check:
            what = QStringLiteral("check");
            break;
        }
        if (input == Input::Space) {
            return QStringLiteral("focus %1, Space").arg(what);
        }
        return QStringLiteral("click %1 at %2,%3").arg(what).arg(offset.x()).arg(offset.y());
    }
};

// Chooses what the pupil does next: mostly single clicks and key presses, now and then
// a careful attempt at the whole continuation so that right answers get checked too.
class ActionSource
{
public:
    explicit ActionSource(quint32 seed) : m_random(seed) {}

    std::vector<Action> next(const reference::Exercise &exercise)
    {
        const int roll = below(1000);
        if (roll < 40) {
            return attempt(exercise);
        }
        return {single(roll)};
    }

private:
    int below(int n) { return int(m_random() % quint32(n)); }
    Input input(int spacePercent)
    {
        return below(100) < spacePercent ? Input::Space : Input::Mouse;
    }
    QPoint jitter(int reach)
    {
        return {below(2 * reach + 1) - reach, below(2 * reach + 1) - reach};
    }

    Action single(int roll)
    {
        if (roll < 90) {
            return {Kind::Variant, input(25), below(reference::Variants), {0, below(7) - 3}};
        }
        if (roll < 350) {
            return {Kind::Palette, input(20), below(reference::Colours), jitter(5)};
        }
        if (roll < 780) {
            // Given cells now and then; they must ignore the pupil.
            const int cell = below(100) < 25 ? givenCell() : openCell();
            return {Kind::Cell, input(20), cell, jitter(8)};
        }
        if (roll < 940) {
            return {Kind::Check, input(20), 0, jitter(10)};
        }
        return {Kind::Clear, input(20), 0, jitter(10)};
    }

    // Colours every open cell with its continuation, one of them wrong now and then,
    // usually followed by a check.
    std::vector<Action> attempt(const reference::Exercise &exercise)
    {
        std::vector<int> cells = {4, 5, 10, 11, 16, 17};
        std::shuffle(cells.begin(), cells.end(), m_random);
        const int mistake = below(100) < 30 ? cells[std::size_t(below(6))] : -1;
        std::vector<Action> steps;
        for (const int cell : cells) {
            int colour = exercise.continuation(cell);
            if (cell == mistake) {
                colour = (colour + 1 + below(reference::Colours - 1)) % reference::Colours;
            }
            steps.push_back({Kind::Palette, input(20), colour, jitter(5)});
            steps.push_back({Kind::Cell, input(20), cell, jitter(8)});
        }
        if (below(100) < 80) {
            steps.push_back({Kind::Check, input(20), 0, jitter(10)});
        }
        return steps;
    }

    int openCell() { return below(reference::Rows) * reference::Columns + 4 + below(2); }
    int givenCell() { return below(reference::Rows) * reference::Columns + below(4); }

    std::mt19937 m_random;
};

} // namespace

class RandomSessionTest : public QObject
{
    Q_OBJECT

private slots:
    void pupilSession_data();
    void pupilSession();

private:
    QString compareControls(const Pupil &pupil, const reference::Exercise &exercise) const;
    QString compareCells(const Pupil &pupil, const reference::Exercise &exercise) const;
    QWidget *target(const Pupil &pupil, const Action &action) const;
    QString perform(Pupil &pupil, reference::Exercise &exercise, const Action &action);
};

void RandomSessionTest::pupilSession_data()
{
    const quint32 seed = envNumber("COLOUR_SEQUENCE_SEED", DefaultSeed);
    const quint32 actions = envNumber("COLOUR_SEQUENCE_ACTIONS", DefaultActions);
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("actions");
    QTest::addRow("seed %u", seed) << seed << int(actions > 0 ? actions : DefaultActions);
}

QWidget *RandomSessionTest::target(const Pupil &pupil, const Action &action) const
{
    switch (action.kind) {
    case Kind::Variant:
        return pupil.variant(action.arg);
    case Kind::Palette:
        return pupil.paletteButton(action.arg);
    case Kind::Cell:
        return pupil.cell(action.arg);
    case Kind::Clear:
        return pupil.clearButton();
    case Kind::Check:
        return pupil.checkButton();
    }
    return nullptr;
}

// Does the action at the window and on the reference; a non-empty answer says how the
// window misbehaved on the way.
QString RandomSessionTest::perform(Pupil &pupil, reference::Exercise &exercise,
                                   const Action &action)
{
    QWidget *control = target(pupil, action);
    if (action.input == Input::Space) {
        const bool given = action.kind == Kind::Cell && !reference::isOpen(action.arg);
        if (given) {
            // A given cell takes no focus: Space then goes to the message box, where it
            // does nothing.
            if (!pupil.focus(pupil.messageBox())) {
                return QStringLiteral("the message box does not take the focus");
            }
            if (pupil.focus(control)) {
                return QStringLiteral("given cell %1 takes the focus").arg(action.arg);
            }
        } else if (!pupil.focus(control)) {
            return QStringLiteral("%1 does not take the focus").arg(control->objectName());
        }
        pupil.pressSpace();
    } else {
        switch (action.kind) {
        case Kind::Variant:
            pupil.chooseVariant(action.arg, action.offset.y());
            break;
        case Kind::Palette:
            pupil.pressPalette(action.arg, action.offset);
            break;
        case Kind::Cell:
            pupil.clickCell(action.arg, action.offset);
            break;
        case Kind::Clear:
            pupil.pressClear(action.offset);
            break;
        case Kind::Check:
            pupil.pressCheck(action.offset);
            break;
        }
    }

    switch (action.kind) {
    case Kind::Variant:
        exercise.chooseVariant(action.arg);
        break;
    case Kind::Palette:
        exercise.pressPalette(action.arg);
        break;
    case Kind::Cell:
        exercise.clickCell(action.arg);
        break;
    case Kind::Clear:
        exercise.pressClear();
        break;
    case Kind::Check:
        exercise.pressCheck();
        break;
    }
    return {};
}

// The message, the radio buttons and the palette buttons.
QString RandomSessionTest::compareControls(const Pupil &pupil,
                                           const reference::Exercise &exercise) const
{
    QStringList diffs;
    const QString message = pupil.message();
    if (message != exercise.message()) {
        diffs << QStringLiteral("message is \"%1\", expected \"%2\"")
                     .arg(message.left(60), exercise.message().left(60));
    }
    for (int v = 0; v < reference::Variants; ++v) {
        const bool checked = pupil.variant(v)->isChecked();
        if (checked != (v == exercise.variant())) {
            diffs << QStringLiteral("variant %1 is %2checked")
                         .arg(v)
                         .arg(checked ? QLatin1String() : QLatin1String("not "));
        }
    }
    for (int i = 0; i < reference::Colours; ++i) {
        const bool checked = pupil.paletteButton(i)->isSelected();
        if (checked != (i == exercise.selectedColour())) {
            diffs << QStringLiteral("palette button %1 is %2selected")
                         .arg(i)
                         .arg(checked ? QLatin1String() : QLatin1String("not "));
        }
    }
    return diffs.join(QStringLiteral("; "));
}

// What every cell shows on screen: inside the dot (its middle and four points 8 pixels
// out) its colour or the background, and near the drawing area's corners, beyond any
// dot and clear of the focus ring, the background; and that every palette button shows
// what it would paint afresh.
QString RandomSessionTest::compareCells(const Pupil &pupil,
                                        const reference::Exercise &exercise) const
{
    const Screen screen(pupil.window());
    const QColor background = pupil.cellBackground();
    const QPoint c = Pupil::dotCentre();
    const QPoint inside[] = {c, c + QPoint(8, 0), c - QPoint(8, 0), c + QPoint(0, 8),
                             c - QPoint(0, 8)};
    const QPoint outside[] = {{6, 6}, {27, 6}, {6, 27}, {27, 27}};
    QStringList diffs;
    for (int cell = 0; cell < reference::Cells; ++cell) {
        const QWidget *box = pupil.cell(cell);
        const int shown = exercise.shown(cell);
        const QColor dot = shown == reference::None ? background : reference::colour(shown);
        for (const QPoint &p : inside) {
            const QColor seen = screen.at(box, p);
            if (seen != dot) {
                diffs << QStringLiteral("cell %1 shows %2 at %3,%4, expected %5 (%6)")
                             .arg(cell)
                             .arg(rgb(seen))
                             .arg(p.x())
                             .arg(p.y())
                             .arg(rgb(dot))
                             .arg(shown == reference::None
                                      ? QStringLiteral("empty")
                                      : QStringLiteral("colour %1").arg(shown));
                break;
            }
        }
        for (const QPoint &p : outside) {
            const QColor seen = screen.at(box, p);
            if (seen != background) {
                diffs << QStringLiteral("cell %1 shows %2 at %3,%4, outside its dot")
                             .arg(cell)
                             .arg(rgb(seen))
                             .arg(p.x())
                             .arg(p.y());
                break;
            }
        }
    }
    // A palette button on screen is what it paints now, chosen or not: one that missed a
    // repaint still shows the mark it had, or lacks the one it got.
    for (int i = 0; i < reference::Colours; ++i) {
        QWidget *button = pupil.paletteButton(i);
        const QImage fresh = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (screen.of(button).convertToFormat(QImage::Format_RGB32) != fresh) {
            diffs << QStringLiteral("palette button %1 on screen is not what it paints, %2")
                         .arg(i)
                         .arg(i == exercise.selectedColour() ? QStringLiteral("chosen")
                                                             : QStringLiteral("not chosen"));
        }
    }
    return diffs.join(QStringLiteral("; "));
}

void RandomSessionTest::pupilSession()
{
    QFETCH(quint32, seed);
    QFETCH(int, actions);

    Pupil pupil;
    QVERIFY(pupil.sitDown());
    // From here on any warning (a painter misused, an event nobody took) is a fault.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));

    const QColor background = pupil.cellBackground();
    for (int i = 0; i < reference::Colours; ++i) {
        QVERIFY2(reference::colour(i) != background, "the cell background hides a colour");
    }

    reference::Exercise exercise(taskStatement());
    ActionSource source(seed);
    std::deque<QString> history;
    int done = 0;
    int rightVerdicts = 0;
    int wrongVerdicts = 0;

    const auto fail = [&](const QString &what) {
        const QString shot =
            QDir::temp().filePath(QStringLiteral("colour-sequence-seed-%1.png").arg(seed));
        Screen::shown(pupil.window()).save(shot);
        QStringList report;
        report << QStringLiteral("seed %1, after action %2 of %3: %4")
                      .arg(seed)
                      .arg(done)
                      .arg(actions)
                      .arg(what);
        report << QStringLiteral("last actions:");
        for (const QString &line : history) {
            report << QStringLiteral("  ") + line;
        }
        QStringList cells;
        for (int cell = 0; cell < reference::Cells; ++cell) {
            const int shown = exercise.shown(cell);
            cells << (shown == reference::None ? QStringLiteral("-") : QString::number(shown));
        }
        report << QStringLiteral("expected: variant %1, colour %2 selected, cells %3")
                      .arg(exercise.variant())
                      .arg(exercise.selectedColour())
                      .arg(cells.join(QLatin1Char(' ')));
        report << QStringLiteral("window grab: %1").arg(shot);
        report << QStringLiteral("again: COLOUR_SEQUENCE_SEED=%1 COLOUR_SEQUENCE_ACTIONS=%2 %3")
                      .arg(seed)
                      .arg(actions)
                      .arg(QCoreApplication::applicationFilePath());
        return report.join(QLatin1Char('\n'));
    };

    QString diff = compareControls(pupil, exercise);
    if (diff.isEmpty()) {
        diff = compareCells(pupil, exercise);
    }
    if (!diff.isEmpty()) {
        QFAIL(qPrintable(fail(QStringLiteral("at the start: ") + diff)));
    }

    while (done < actions) {
        for (const Action &action : source.next(exercise)) {
            if (done == actions) {
                break;
            }
            history.push_back(QStringLiteral("%1: %2").arg(done + 1).arg(action.describe()));
            if (history.size() > HistoryShown) {
                history.pop_front();
            }
            diff = perform(pupil, exercise, action);
            ++done;
            if (diff.isEmpty()) {
                diff = compareControls(pupil, exercise);
            }
            if (diff.isEmpty() && (done % CheckpointEvery == 0 || done == actions)) {
                diff = compareCells(pupil, exercise);
            }
            if (!diff.isEmpty()) {
                QFAIL(qPrintable(fail(diff)));
            }
            if (action.kind == Kind::Check) {
                ++(exercise.message() == reference::Right ? rightVerdicts : wrongVerdicts);
            }
        }
    }

    // A session that never earns praise, or never a rebuke, has not tried the check.
    if (actions >= 500) {
        QVERIFY2(rightVerdicts > 0 && wrongVerdicts > 0,
                 qPrintable(QStringLiteral("seed %1: %2 right and %3 wrong verdicts")
                                .arg(seed)
                                .arg(rightVerdicts)
                                .arg(wrongVerdicts)));
    }
    qInfo("seed %u: %d actions, %d right and %d wrong verdicts", seed, actions, rightVerdicts,
          wrongVerdicts);
}

QTEST_MAIN(RandomSessionTest)
#include "random_session_test.moc"
