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
// Run with Google Benchmark's usual flags. Unless they are given, it runs 15 repetitions
// of 0.1 s each and shows their mean, median and spread; the summary at the end gives each
// action's median against the 1 ms target. The Time column is the timed part alone; the
// CPU column also holds the untimed set-up between clicks. p50_us and p99_us are the
// iterations' own median and 99th percentile within a repetition.

#include "application.h"
#include "cellbox.h"
#include "flatbutton.h"
#include "mainwindow.h"
#include "variantpatterns.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using model::Int16;

namespace {

constexpr double TargetMs = 1.0;

MainWindow *window = nullptr;

// Delivers what the last action posted, the window's repaint included.
void deliverPosted() { QCoreApplication::sendPostedEvents(); }

// The window's controls, by their layout names.
template <typename Control = QWidget> Control *control(const char *array, int index)
{
    return window->findChild<Control *>(
        QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index));
}
QWidget *cellBox(int i) { return control("Picture1", i); }
QWidget *paletteButton(int i) { return control("Command2", i); }
QWidget *messageText() { return control<QPlainTextEdit>("Text1", 0)->viewport(); }

void click(QWidget *widget, QPoint at)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}
void click(QWidget *widget) { click(widget, widget->rect().center()); }

// A click on a variant lands on its round indicator, as a pupil's would.
void clickVariant(int v)
{
    auto *option = control<QRadioButton>("Option1", v);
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
    std::vector<double> seconds;
    for (auto _ : state) {
        setUp();
        deliverPosted();
        const Clock::time_point start = Clock::now();
        action();
        deliverPosted();
        const Clock::time_point end = Clock::now();
        const double taken = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(taken);
        seconds.push_back(taken);
    }
    if (seconds.empty()) {
        return;
    }
    // The iterations' own median and 99th percentile, besides the mean that the
    // benchmark reports: one slow outlier moves the mean but not these.
    std::sort(seconds.begin(), seconds.end());
    state.counters["p50_us"] = seconds[seconds.size() / 2] * 1e6;
    state.counters["p99_us"] =
        seconds[std::min(seconds.size() - 1, seconds.size() * 99 / 100)] * 1e6;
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
            return std::vector<QWidget *>{control("Option1", next), cellBox(0),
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
    const auto action = [&] { click(control("Command1", 1)); };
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
        click(control("Command1", 1));
    };
    const auto action = [&] { click(control("Command1", 0)); };
    clickVariant(variant);
    if (!repaintsAsExpected(state, setUp, action, [&] {
            return std::vector<QWidget *>{cellBox(model::OpenCells[0]),
                                          cellBox(model::OpenCells[5]), messageText()};
        })) {
        return;
    }
    timeAction(state, setUp, action);
}

// The usual console table, and at the end each action's median against the target.
// Also remembers whether any benchmark failed, so that main() can say so.
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    SummaryReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    bool failed = false;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred) {
                failed = true;
                continue;
            }
            const std::string name = run.run_name.function_name;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (!median && !single) {
                continue;
            }
            Row row;
            row.name = name;
            row.ms = run.GetAdjustedRealTime() * unitToMs(run.time_unit);
            const auto p50 = run.counters.find("p50_us");
            row.p50Ms = p50 == run.counters.end() ? -1.0 : double(p50->second) / 1000.0;
            row.repetitions = single ? 1 : run.repetitions;
            m_rows.push_back(row);
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (m_rows.empty()) {
            return;
        }
        std::FILE *out = stdout;
        std::fprintf(out, "\nper action, click to repaint (target: median under %.1f ms)\n",
                     TargetMs);
        std::fprintf(out, "  %-14s %12s %14s  %s\n", "action", "median (ms)", "iter p50 (ms)",
                     "target");
        for (const Row &row : m_rows) {
            std::fprintf(out, "  %-14s %12.4f %14.4f  %s%s\n", row.name.c_str(), row.ms, row.p50Ms,
                         row.ms < TargetMs ? "met" : "MISSED",
                         row.repetitions > 1 ? "" : " (one repetition: mean, not median)");
        }
    }

private:
    struct Row
    {
        std::string name;
        double ms = 0;
        double p50Ms = 0;
        benchmark::IterationCount repetitions = 0;
    };

    static double unitToMs(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kNanosecond:
            return 1e-6;
        case benchmark::kMicrosecond:
            return 1e-3;
        case benchmark::kMillisecond:
            return 1.0;
        case benchmark::kSecond:
            return 1e3;
        }
        return 1.0;
    }

    std::vector<Row> m_rows;
};

bool given(int argc, char **argv, const char *flag)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    Application app(argc, argv);

    // Our defaults go before the caller's flags, so that the caller's win.
    std::vector<char *> args{argv[0]};
    std::string repetitions = "--benchmark_repetitions=15";
    std::string minTime = "--benchmark_min_time=0.1";
    std::string aggregates = "--benchmark_display_aggregates_only=true";
    if (!given(argc, argv, "--benchmark_repetitions")) {
        args.push_back(repetitions.data());
    }
    if (!given(argc, argv, "--benchmark_min_time")) {
        args.push_back(minTime.data());
    }
    if (!given(argc, argv, "--benchmark_display_aggregates_only")) {
        args.push_back(aggregates.data());
    }
    args.insert(args.end(), argv + 1, argv + argc);
    int benchArgc = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&benchArgc, args.data());
    if (benchmark::ReportUnrecognizedArguments(benchArgc, args.data())) {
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

    SummaryReporter reporter;
    const std::size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (ran == 0) {
        std::fputs("response-bench: no benchmark matched\n", stderr);
        return 1;
    }
    return reporter.failed ? 1 : 0;
}
