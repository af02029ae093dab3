#pragma once

#include "mainwindow/mainwindow.h"
#include "testhost.h"

#include <memory>
#include <QStringList>
#include <QTemporaryDir>

class AdvancedWindow;
class DicItem;
class QTreeWidget;

// A main window whose open dictionary "Dic" has, in "mImg", 01.pdf (3 pages), 02.PDF
// (2 pages), a hidden .x.pdf, cover.jpg, a folder, a zip of pictures and an HTML page, with the
// page mask 000. Its "PageIndex" and "TOC" also hold lines for the zip and the HTML page.
class AdvancedFixture
{
public:
    AdvancedFixture();
    ~AdvancedFixture();

    static const QStringList pageIndexLines;
    static const QStringList tocLines;

    // Lists the dictionary folders as the window's group, which opens the first, and takes it
    // as `dic`.
    void listDictionaries(const QStringList &paths);
    // "Advanced ..." in the main window, and the editor it shows.
    AdvancedWindow *openEditor();
    QString dicPath(const QString &relativePath = QString()) const;

    // Clicks the row as a user would, bringing it into view first.
    static void clickRow(QTreeWidget *list, int row);
    static int selectedRow(const QTreeWidget *list);
    static QStringList column(const QTreeWidget *list, int column);

    QTemporaryDir tmp;
    TestHost host;
    std::unique_ptr<MainWindow> window;
    std::shared_ptr<DicItem> dic;
};
