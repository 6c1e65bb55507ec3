// SPDX-License-Identifier: GPL-3.0-or-later
// The window at 100 % on a screen scaled by QT_SCALE_FACTOR, which zoom_test compares the
// zoomed window with: zoom_reference start|playing OUT writes OUT.png, the grab in device
// pixels, and OUT.txt, where everything lies on that screen (zoomscene::describe).
#include "zoomscene.h"

#include <QFile>
#include <QWindow>
#include <private/qhighdpiscaling_p.h>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: zoom_reference start|playing OUT\n", stderr);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[2]);
    Pupil pupil;
    if (!pupil.sitDown() ||
        !zoomscene::play(pupil, qstrcmp(argv[1], "start") == 0 ? zoomscene::Scene::Start
                                                               : zoomscene::Scene::Playing)) {
        std::fputs("zoom_reference: the scene did not play\n", stderr);
        return 1;
    }
    MainWindow &window = pupil.window();
    const qreal scale = QHighDpiScaling::factor(window.windowHandle());
    QFile text(out + QStringLiteral(".txt"));
    if (!window.grab().toImage().save(out + QStringLiteral(".png")) ||
        !text.open(QIODevice::WriteOnly) ||
        text.write(zoomscene::describe(window, scale).toUtf8()) < 0) {
        std::fputs("zoom_reference: cannot write the grab\n", stderr);
        return 1;
    }
    return 0;
}
