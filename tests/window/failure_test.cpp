// SPDX-License-Identifier: GPL-3.0-or-later
// How the program ends: closing the window, and a failure inside a handler.
#include "application.h"
#include "mainwindow.h"

#include <QMessageBox>
#include <QTimer>

#include <iostream>
#include <sstream>

namespace {

int passed = 0;
int failed = 0;

void expect(bool condition, const char *what)
{
    std::cout << (condition ? "PASS   : " : "FAIL!  : ") << what << std::endl;
    ++(condition ? passed : failed);
}

} // namespace

int main(int argc, char *argv[])
{
    Application app(argc, argv);

    {
        MainWindow window;
        window.show();
        QTimer::singleShot(0, &window, &QWidget::close);
        expect(app.exec() == 0, "closing the window ends the event loop with status 0");
    }

    {
        MainWindow window;
        window.show();
        QString boxText;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&boxText] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                boxText = box->text();
                box->accept();
            }
        });
        poll.start(10);

        std::ostringstream captured;
        std::streambuf *stderrBuffer = std::cerr.rdbuf(captured.rdbuf());
        // A palette index past the palette: the model's range error escapes the handler.
        QMetaObject::invokeMethod(
            &window, [&window] { window.Command2_Click(7); }, Qt::QueuedConnection);
        const int status = app.exec();
        std::cerr.rdbuf(stderrBuffer);

        expect(status == 1, "a failure in a handler ends the program with status 1");
        expect(captured.str() ==
                   "colour-sequence: internal error: colour index 7 is outside 0 to 6\n",
               "the failure is reported on stderr in one line");
        expect(boxText.contains(QStringLiteral("colour index 7 is outside 0 to 6")),
               "the failure is reported to the user in a message box");
        expect(window.puzzle().SelectedColourIndex() == 0, "the failed call changed nothing");
    }

    std::cout << passed << " passed, " << failed << " failed" << std::endl;
    return failed == 0 ? 0 : 1;
}
