/*
 * Finds the web engine's widget inside an HtmlViewer by class name and judges what it draws from
 * grabs of that widget. waitForInk keeps grabbing until inkWidth finds any pixel of the colour.
 * isRed and isBlue accept only strong, nearly pure shades.
 */
#include "common/viewerpicture.h"

#include "viewers/htmlviewer.h"

#include <QBuffer>
#include <QtTest>
#include <QWidget>

namespace ViewerPicture {

QWidget *engineView(const HtmlViewer &viewer)
{
    const QList<QWidget *> widgets = viewer.findChildren<QWidget *>();
    const auto view = std::find_if(widgets.begin(), widgets.end(), [](QWidget *widget) {
        return widget->inherits("QWebEngineView");
    });
    return view == widgets.end() ? nullptr : *view;
}

void click(const HtmlViewer &viewer, QPoint at)
{
    QWidget *view = engineView(viewer);
    // engineView is null until the viewer has shown text, so a click needs a viewer that already
    // shows something.
    QTest::mouseClick(view->focusProxy() ? view->focusProxy() : view, Qt::LeftButton, {}, at);
}

QImage waitForInk(const HtmlViewer &viewer, bool (*colour)(QRgb), int timeoutMs)
{
    QImage picture;
    const auto drawn = [&] {
        QWidget *view = engineView(viewer);
        // Grabs again on every poll because the engine draws later. A missing view gives a null
        // image whose ink width is 0, so the wait goes on.
        picture = view ? view->grab().toImage() : QImage();
        return inkWidth(picture, colour) > 0;
    };
    return QTest::qWaitFor(drawn, timeoutMs) ? picture : QImage();
}

bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}

bool isBlue(QRgb pixel)
{
    return qBlue(pixel) > 200 && qRed(pixel) < 80 && qGreen(pixel) < 80;
}

int inkWidth(const QImage &picture, bool (*colour)(QRgb))
{
    // left starts past the last column and right before the first, so with no match right - left +
    // 1 is negative and qMax makes it 0. E.g. matches in columns 3 and 12, on any rows, give 10.
    int left = picture.width();
    int right = -1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (colour(picture.pixel(x, y))) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
        }
    }
    return qMax(0, right - left + 1);
}

QByteArray solidPng(QRgb colour)
{
    // RGB32 carries no alpha, so the PNG is fully opaque.
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

} // namespace ViewerPicture
