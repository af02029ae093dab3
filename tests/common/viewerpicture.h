#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRgb>

class HtmlViewer;
class QWidget;

// What an HTML viewer draws, as a person would see it.
namespace ViewerPicture {

// The engine's view inside the viewer; null before its first text.
QWidget *engineView(const HtmlViewer &viewer);
// A click at the point of the view, where the engine takes the mouse.
void click(const HtmlViewer &viewer, QPoint at);
// Once the colour is drawn within the wait, the view's picture; a null picture otherwise.
QImage waitForInk(const HtmlViewer &viewer, bool (*colour)(QRgb), int timeoutMs = 10'000);

bool isRed(QRgb pixel);
bool isBlue(QRgb pixel);
// The width of what the picture shows in the colour, 0 when none.
int inkWidth(const QImage &picture, bool (*colour)(QRgb));
// A PNG of one colour, 40 pixels square.
QByteArray solidPng(QRgb colour);

} // namespace ViewerPicture
