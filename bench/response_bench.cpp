// SPDX-License-Identifier: GPL-3.0-or-later
// Response benchmark: how long each thing a pupil does takes, from the click to the
// changed controls painted, in one shown window.
//
// What is timed, for every action: the mouse press and release, sent through the
// application's event dispatch the way a real click arrives, the handler it triggers,
// and then delivering the events that the click left posted. Among them is the window's
// UpdateRequest, whose handling paints every widget that the click changed (and only
// those) into the backing store and flushes it. That is the work the event loop does
// before the pupil sees the result; a full window.repaint() or grab() would paint all 37
// controls and overstate it. Before each action is timed it is run once with a paint
// counter on the window to confirm that the controls it should change were really
// repainted, so a change that stops the repaint cannot make the figure look good.
//
// The platform is offscreen (unless QT_QPA_PLATFORM says otherwise), so the flush copies
// into memory instead of sending the image to an X server.
//
// Run with Google Benchmark's usual flags; bench/run-all.sh asks for repetitions and their
// median (--benchmark_repetitions, --benchmark_display_aggregates_only). The Time column
// is the timed part alone; the CPU column also holds the untimed set-up between clicks.
// The target is a median under 1 ms for every action.

#include "app/application.h"
#include "variantpatterns.h"
#include "widgets/cellbox.h"
#include "widgets/flatbutton.h"
#include "window/mainwindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <iterator>
#include <vector>

using model::Int16;

namespace {

MainWindow *window = nullptr;
// Set when an action did not repaint what it should: the run then fails.
bool failed = false;

// Delivers what the last action posted, the window's repaint included.
void deliverPosted() { QCoreApplication::sendPostedEvents(); }

// The window's controls, by their layout names: "checkButton", "cell(4)".
template <typename Control = QWidget> Control *control(const QString &name)
{
    return window->findChild<Control *>(name);
}
template <typename Control = QWidget> Control *control(const char *role, int index)
{
    return control<Control>(QStringLiteral("%1(%2)").arg(QLatin1String(role)).arg(index));
}
QWidget *cellBox(int i) { return control("cell", i); }
QWidget *paletteButton(int i) { return control("paletteButton", i); }
QWidget *messageText() { return control<QPlainTextEdit>(QStringLiteral("messageBox"))->viewport(); }

void click(QWidget *widget, QPoint at)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}
void click(QWidget *widget) { click(widget, widget->rect().center()); }

// A click on a variant lands on its round indicator, as a pupil's would.
void clickVariant(int v)
{
    auto *option = control<QRadioButton>("variant", v);
    click(option, {8, option->height() / 2});
}

// Untimed set-up: the pupil's cells coloured in the colour each one should have.
void colourOpenCells(int variant)
{
    for (const Int16 cell : model::OpenCells) {
        const model::CellPosition at = model::cellPosition(cell);
        click(paletteButton(model::patternCell(Int16(variant), at.row, at.column)));
        click(cellBox(cell));
    }
    deliverPosted();
}

// Counts paint events per widget while it is installed.
class PaintCounter : public QObject
{
public:
    PaintCounter()
    {
        m_watched = window->findChildren<QWidget *>();
        m_watched.append(window);
        for (QWidget *w : std::as_const(m_watched)) {
            w->installEventFilter(this);
        }
    }
    ~PaintCounter() override
    {
        for (QWidget *w : std::as_const(m_watched)) {
            w->removeEventFilter(this);
        }
    }
    int paintsOf(const QObject *widget) const { return m_paints.value(widget); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++m_paints[watched];
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QList<QWidget *> m_watched;
    QHash<const QObject *, int> m_paints;
};

// Runs one action untimed with the paint counter on, and fails the benchmark unless every
// widget in `mustRepaint` was repainted by it.
bool repaintsAsExpected(benchmark::State &state, const std::function<void()> &setUp,
                        const std::function<void()> &action,
                        const std::function<std::vector<QWidget *>()> &mustRepaint)
{
    setUp();
    deliverPosted();
    const std::vector<QWidget *> expected = mustRepaint();
    PaintCounter counter;
    action();
    deliverPosted();
    for (QWidget *w : expected) {
        if (counter.paintsOf(w) == 0) {
            state.SkipWithError(
                ("the action did not repaint " + w->objectName().toStdString()).c_str());
            failed = true;
            return false;
        }
    }
    return true;
}

// The timing loop shared by every action: set-up untimed, then the click and the
// repaint it causes timed together.
void timeAction(benchmark::State &state, const std::function<void()> &setUp,
                const std::function<void()> &action)
{
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        setUp();
        deliverPosted();
        const Clock::time_point start = Clock::now();
        action();
        deliverPosted();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

void ChooseVariant(benchmark::State &state)
{
    // Going from one variant to the next, with the pupil's cells coloured: they are
    // cleared, the given cells redrawn and the message replaced.
    int next = 0;
    int shown = 4;
    const auto setUp = [&] { colourOpenCells(shown); };
    const auto action = [&] {
        clickVariant(next);
        shown = next;
        next = (next + 1) % model::VariantCount;
    };
    clickVariant(shown);
    if (!repaintsAsExpected(state, setUp, action, [&] {
            return std::vector<QWidget *>{control("variant", next), cellBox(0),
                                          cellBox(model::OpenCells[0]), messageText()};
        })) {
        return;
    }
    timeAction(state, setUp, action);
}

void PickColour(benchmark::State &state)
{
    int next = 0;
    const auto action = [&] {
        click(paletteButton(next));
        next = (next + 1) % model::PaletteSize;
    };
    clickVariant(0);
    if (!repaintsAsExpected(
            state, [] {}, action, [&] { return std::vector<QWidget *>{paletteButton(next)}; })) {
        return;
    }
    timeAction(
        state, [] {}, action);
}

void ColourCell(benchmark::State &state)
{
    // Round the pupil's cells, in a colour that differs from the cell's last one.
    std::size_t next = 0;
    int colour = 0;
    const auto setUp = [&] {
        colour = (colour + 1) % model::PaletteSize;
        click(paletteButton(Int16(colour)));
    };
    const auto action = [&] {
        click(cellBox(model::OpenCells[next]));
        next = (next + 1) % std::size(model::OpenCells);
    };
    clickVariant(1);
    if (!repaintsAsExpected(state, setUp, action, [&] {
            return std::vector<QWidget *>{cellBox(model::OpenCells[next])};
        })) {
        return;
    }
    timeAction(state, setUp, action);
}

void Check(benchmark::State &state)
{
    // A fully coloured row set, with one cell alternately right and wrong, so that every
    // check changes the verdict shown.
    constexpr int variant = 2;
    constexpr Int16 cell = model::OpenCells[0];
    const model::CellPosition at = model::cellPosition(cell);
    const Int16 right = model::patternCell(variant, at.row, at.column);
    const Int16 wrong = Int16((right + 1) % model::PaletteSize);
    bool makeRight = false;
    const auto setUp = [&] {
        click(paletteButton(makeRight ? right : wrong));
        click(cellBox(cell));
        makeRight = !makeRight;
    };
    const auto action = [&] { click(control(QStringLiteral("checkButton"))); };
    clickVariant(variant);
    colourOpenCells(variant);
    if (!repaintsAsExpected(state, setUp, action,
                            [&] { return std::vector<QWidget *>{messageText()}; })) {
        return;
    }
    timeAction(state, setUp, action);
}

void Clear(benchmark::State &state)
{
    // Clearing a finished exercise: six coloured cells and a verdict.
    constexpr int variant = 3;
    const auto setUp = [&] {
        colourOpenCells(variant);
        click(control(QStringLiteral("checkButton")));
    };
    const auto action = [&] { click(control(QStringLiteral("clearButton"))); };
    clickVariant(variant);
    if (!repaintsAsExpected(state, setUp, action, [&] {
            return std::vector<QWidget *>{cellBox(model::OpenCells[0]),
                                          cellBox(model::OpenCells[5]), messageText()};
        })) {
        return;
    }
    timeAction(state, setUp, action);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    Application app(argc, argv);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }

    MainWindow shown;
    window = &shown;
    shown.show();
    shown.activateWindow();
    if (!QTest::qWaitForWindowExposed(&shown)) {
        std::fputs("response-bench: the window was never exposed\n", stderr);
        return 1;
    }

    for (const auto &[name, function] :
         {std::pair{"ChooseVariant", &ChooseVariant}, std::pair{"PickColour", &PickColour},
          std::pair{"ColourCell", &ColourCell}, std::pair{"Check", &Check},
          std::pair{"Clear", &Clear}}) {
        benchmark::RegisterBenchmark(name, function)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }

    const std::size_t ran = benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (ran == 0) {
        std::fputs("response-bench: no benchmark matched\n", stderr);
        return 1;
    }
    return failed ? 1 : 0;
}
