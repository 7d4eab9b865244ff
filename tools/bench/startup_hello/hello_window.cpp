// The baseline of the start-up benchmark: the smallest program with a Qt
// window, the game's size, that draws one frame with a line of text and
// quits once that frame is on screen, saying so on standard output.
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QTimer>

#include <cstdio>

namespace {

class HelloWindow : public QRasterWindow {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect area(QPoint(0, 0), size());
        painter.fillRect(area, QColor(40, 60, 90));
        painter.setPen(Qt::white);
        painter.drawText(area, Qt::AlignCenter, QStringLiteral("Hello"));
        // Queued, so it runs once the frame has been flushed to the screen.
        if (!drawn_) QTimer::singleShot(0, qApp, [] {
            std::puts("First frame shown.");
            std::fflush(stdout);
            QCoreApplication::quit();
        });
        drawn_ = true;
    }

private:
    bool drawn_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    HelloWindow window;
    window.resize(1280, 720);
    window.show();
    return app.exec();
}
