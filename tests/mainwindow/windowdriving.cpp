#include "windowdriving.h"

#include "mainwindow/grouppopup.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/segmentedcontrol.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

namespace WindowDriving {

void showAndWait(QWidget &window)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
}

void chooseGroup(MainWindow &window, const QString &group)
{
    GroupPopup *popup = window.DicGrPU();
    popup->showPopup();
    popup->hidePopup();
    // The offscreen platform activates the pop-up's list late, after it is hidden: let that
    // happen now and give the window its activation back.
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(&window);
    const int row = popup->findText(group);
    QVERIFY2(row >= 0, qPrintable(group));
    popup->setCurrentIndex(row);
}

QStringList rowTexts(const QComboBox &popup)
{
    QStringList texts;
    for (int row = 0; row < popup.count(); ++row)
        texts.append(popup.itemText(row));
    return texts;
}

void clickSegment(SegmentedControl &control, int segment)
{
    const QList<QToolButton *> segments = control.findChildren<QToolButton *>();
    QVERIFY(segment < segments.size());
    QTest::mouseClick(segments.at(segment), Qt::LeftButton);
}

bool workEnds(MainWindow &window)
{
    // Far above any search or opening of the tests' dictionaries, even on a loaded machine.
    constexpr int boundMs = 60000;
    return QTest::qWaitFor([&window] { return !window.isBusy(); }, boundMs);
}

} // namespace WindowDriving
