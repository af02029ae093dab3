#pragma once

#include <functional>
#include <QPixmap>
#include <QWidget>

// A small drawn control (the logo, the splitter handles): a backdrop picture, and mouse
// and paint events handed to the window's handlers.
class PictureCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit PictureCanvas(QWidget *parent = nullptr);

    void setBackdrop(const QPixmap &picture);

    // The press handler answers whether it takes the press (then drags and the release
    // follow); the others are plain notifications.
    std::function<bool(int x, int y)> onMouseDown;
    std::function<void(int x, int y)> onMouseDrag;
    std::function<void(int x, int y)> onMouseUp;
    std::function<void(int x, int y)> onDoubleClick;
    std::function<void()> onMouseEnter;
    std::function<void()> onMouseExit;
    // Drawn over the backdrop.
    std::function<void(QPainter &painter)> onPaint;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QPixmap m_backdrop;
    bool m_pressTaken = false;
};
