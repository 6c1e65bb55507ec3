// SPDX-License-Identifier: GPL-3.0-or-later
// How the program ends: closing the window, and a failure inside a handler.
#include "app/application.h"
#include "window/mainwindow.h"

#include <QMessageBox>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

// Longer than any event loop here needs: a loop still running then is stuck.
constexpr int LoopTimeoutMs = 5000;

// What the program writes to file descriptor 2 while it lives.
class StderrCapture
{
public:
    StderrCapture()
    {
        if (file.open()) {
            std::fflush(stderr);
            saved = ::dup(STDERR_FILENO);
            ::dup2(file.handle(), STDERR_FILENO);
        }
    }
    ~StderrCapture() { restore(); }

    QByteArray finish()
    {
        restore();
        file.seek(0);
        return file.readAll();
    }

private:
    void restore()
    {
        if (saved >= 0) {
            std::fflush(stderr);
            ::dup2(saved, STDERR_FILENO);
            ::close(saved);
            saved = -1;
        }
    }

    QTemporaryFile file;
    int saved = -1;
};

} // namespace

class FailureTest : public QObject
{
    Q_OBJECT

private:
    // Runs the application's event loop to its end and returns its exit status; a loop
    // that has not ended after LoopTimeoutMs fails the test.
    static int runEventLoop(bool &timedOut)
    {
        timedOut = false;
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [&timedOut] {
            timedOut = true;
            QCoreApplication::exit(-1); // ends nested loops too, a message box's among them
        });
        guard.start(LoopTimeoutMs);
        return QCoreApplication::exec();
    }

private slots:
    void closingTheWindowEndsWithStatusZero();
    void failureInAHandlerIsReportedAndEndsWithStatusOne();
};

void FailureTest::closingTheWindowEndsWithStatusZero()
{
    MainWindow window;
    window.show();
    QTimer::singleShot(0, &window, &QWidget::close);
    bool timedOut = false;
    const int status = runEventLoop(timedOut);
    QVERIFY2(!timedOut, "closing the window did not end the event loop");
    QCOMPARE(status, 0);
}

void FailureTest::failureInAHandlerIsReportedAndEndsWithStatusOne()
{
    MainWindow window;
    window.show();
    QString boxText;
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&boxText] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            boxText = box->text();
            box->accept();
        }
    });
    poll.start(10);

    StderrCapture captured;
    // A palette index past the palette: the model's range error escapes the handler.
    qRegisterMetaType<model::Int16>("model::Int16");
    QVERIFY(QMetaObject::invokeMethod(&window, "paletteButtonClicked", Qt::QueuedConnection,
                                      Q_ARG(model::Int16, 7)));
    bool timedOut = false;
    const int status = runEventLoop(timedOut);
    const QByteArray errorOutput = captured.finish();

    QVERIFY2(!timedOut, "the failure did not end the event loop");
    QCOMPARE(status, 1);
    QCOMPARE(errorOutput,
             QByteArray("colour-sequence: internal error: colour index 7 is outside 0 to 6\n"));
    QVERIFY2(boxText.contains(QStringLiteral("colour index 7 is outside 0 to 6")),
             qPrintable(QStringLiteral("message box said: ") + boxText));
    QCOMPARE(int(window.puzzle().SelectedColourIndex()), 0);
}

// Its own main(): the test needs the real Application, whose notify() catches the failure.
int main(int argc, char *argv[])
{
    Application app(argc, argv);
    FailureTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "failure_test.moc"
