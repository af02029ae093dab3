#include "app/mainmenubar.h"

#include "app/menushortcut.h"
#include "app/pictures.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

const char *const indexProperty = "menuIndex";
const QString separatorCaption = QStringLiteral("-");

void setIndex(QObject &item, qint64 index)
{
    if (index >= 0)
        item.setProperty(indexProperty, index);
}

QMenu *menuHolding(const QAction &item)
{
    return qobject_cast<QMenu *>(item.parent());
}

} // namespace

// One item as the builders list it. An index of -1 means the item is no member of a set; a
// caption of "-" makes a separator.
struct MainMenuBar::Row
{
    const char *name;
    qint64 index;
    const char *caption;
    const char *shortcut = "";
    const char *icon = "";
};

MainMenuBar::MainMenuBar(Pictures &pictures) : m_pictures(pictures)
{
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
    Untitled5();
}

MainMenuBar::~MainMenuBar() = default;

QList<QMenu *> MainMenuBar::menus() const
{
    QList<QMenu *> result;
    for (const auto &menu : m_menus)
        result.append(menu.get());
    return result;
}

void MainMenuBar::installOn(QMainWindow &window) const
{
    for (const auto &menu : m_menus)
        window.menuBar()->addMenu(menu.get());
}

QAction *MainMenuBar::item(const QString &name, qint64 index) const
{
    for (QAction *candidate : m_items) {
        if (candidate->objectName().compare(name, Qt::CaseInsensitive) == 0 &&
            (index < 0 || indexOf(*candidate) == index))
            return candidate;
    }
    return nullptr;
}

qint64 MainMenuBar::indexOf(const QAction &item)
{
    const QVariant index = item.property(indexProperty);
    return index.isValid() ? index.toLongLong() : -1;
}

void MainMenuBar::setItemIndex(QAction &item, qint64 index)
{
    setIndex(item, index);
    QMenu *menu = menuHolding(item);
    if (!menu)
        return;
    menu->removeAction(&item);
    QAction *before = nullptr;
    for (QAction *sibling : menu->actions()) {
        if (sibling->objectName() == item.objectName() && indexOf(*sibling) > index) {
            before = sibling;
            break;
        }
    }
    menu->insertAction(before, &item);
}

QAction *MainMenuBar::installClone(const QString &name)
{
    QAction *original = item(name);
    QMenu *menu = original ? menuHolding(*original) : nullptr;
    if (!menu)
        return nullptr;
    auto *clone = new QAction(original->text(), menu);
    clone->setObjectName(original->objectName());
    setIndex(*clone, indexOf(*original));
    clone->setVisible(false);
    clone->setShortcut(original->shortcut());
    menu->addAction(clone);
    registerItem(*clone);
    return clone;
}

void MainMenuBar::closeItem(QAction *item)
{
    if (!item || !m_items.removeOne(item))
        return;
    delete item;
}

void MainMenuBar::enableAll()
{
    for (QAction *each : std::as_const(m_items))
        each->setEnabled(true);
}

QMenu &MainMenuBar::addMenu(const char *name, const QString &caption, qint64 index)
{
    auto &menu = *m_menus.emplace_back(std::make_unique<QMenu>(caption));
    QAction &title = *menu.menuAction();
    title.setObjectName(QString::fromLatin1(name));
    setIndex(title, index);
    m_items.append(&title);
    connect(&menu, &QMenu::aboutToShow, this, &MainMenuBar::menuAboutToShow);
    return menu;
}

QMenu &MainMenuBar::addSubmenu(QMenu &parent, const char *name, const QString &caption)
{
    QMenu &submenu = *parent.addMenu(caption);
    submenu.menuAction()->setObjectName(QString::fromLatin1(name));
    m_items.append(submenu.menuAction());
    connect(&submenu, &QMenu::aboutToShow, this, &MainMenuBar::menuAboutToShow);
    return submenu;
}

void MainMenuBar::addItems(QMenu &menu, std::initializer_list<Row> rows)
{
    for (const Row &row : rows) {
        auto *item = new QAction(&menu);
        item->setObjectName(QString::fromLatin1(row.name));
        setIndex(*item, row.index);
        const QString caption = QString::fromUtf8(row.caption);
        item->setSeparator(caption == separatorCaption);
        if (!item->isSeparator())
            item->setText(caption);
        item->setMenuRole(QAction::NoRole);
        item->setShortcut(menuShortcut(QString::fromLatin1(row.shortcut)));
        if (*row.icon)
            item->setIcon(m_pictures.picture(QString::fromLatin1(row.icon)));
        menu.addAction(item);
        registerItem(*item);
    }
}

void MainMenuBar::registerItem(QAction &item)
{
    m_items.append(&item);
    if (item.isSeparator())
        return;
    connect(&item, &QAction::triggered, this,
            [this, &item] { emit itemTriggered(item.objectName(), indexOf(item)); });
}

void MainMenuBar::Untitled0()
{
    QMenu &menu = addMenu("FileMenu", QStringLiteral("ファイル"));
    addItems(menu, {{"FileNewmainwindow", -1, "New main window", "Cmd+N"},
                    {"UntitledSeparator1", -1, "-"},
                    {"FileQuit", -1, "終了", "Cmd+Q"}});
    item(QStringLiteral("FileQuit"))->setMenuRole(QAction::QuitRole);
}

void MainMenuBar::Untitled1()
{
    QMenu &menu = addMenu("EditMenu", QStringLiteral("編集"));
    addItems(menu, {{"EditUndo", -1, "取り消す", "Cmd+Z"},
                    {"EditSeparator1", -1, "-"},
                    {"EditCut", -1, "カット", "Cmd+X"},
                    {"EditCopy", -1, "コピー", "Cmd+C"},
                    {"EditPaste", -1, "貼り付け", "Cmd+V"},
                    {"EditClear", -1, "削除"},
                    {"EditSeparator2", -1, "-"},
                    {"EditSelectAll", -1, "すべてを選択", "Cmd+A"},
                    {"EditSearchPDF", -1, "SearchPDF", "Cmd+F"}});
}

void MainMenuBar::Untitled2()
{
    QMenu &menu = addMenu("PDFMenu", QStringLiteral("PDF"));
    addItems(menu, {{"PageManipulation", 0, "Previous page", "Cmd+LEFTARROW", "GoBacksmall"},
                    {"PageManipulation", 1, "Next page", "Cmd+RIGHTARROW", "GoForwardsmall"},
                    {"PageManipulation", 2, "Page top", "Cmd+UPARROW", "GoTopsmall"},
                    {"PageManipulation", 3, "Page bottom", "Cmd+DOWNARROW", "GoBottomsmall"},
                    {"PageManipulation", 4, "Forward", "Cmd+Option+LEFTARROW"},
                    {"PageManipulation", 5, "Backward", "Cmd+Option+RIGHTARROW"},
                    {"PageManipulation", 6, "First page"},
                    {"PageManipulation", 7, "Last page"},
                    {"UntitledSeparator3", -1, "-"},
                    {"PDFOpenwithSkim", -1, "Open with Skim"}});
}

void MainMenuBar::Untitled3()
{
    QMenu &menu = addMenu("DictionaryManipulation", QStringLiteral("Dictionary"));
    addItems(menu, {{"ChangeDic", 1, "Previous Dictionary", "Cmd+Shift+UPARROW"},
                    {"ChangeDic", 0, "Next Dictionary", "Cmd+Shift+DOWNARROW"},
                    {"ChangeDic", 3, "Prev. Dic. + Int. search word", "Cmd+Option+UPARROW"},
                    {"ChangeDic", 2, "Next. Dic. + int. search word", "Cmd+Option+DOWNARROW"},
                    {"UntitledSeparator", -1, "-"},
                    {"DictionarySetdictionarygroup", -1, "Set dictionary group ..."},
                    {"DictionaryOpenDictionaryGroupFolder", -1, "Open 'DictionaryGroupFolder'"},
                    {"DictionaryExportdictionaries", -1, "Export dictionaries ..."}});
}

void MainMenuBar::Untitled4()
{
    QMenu &menu = addMenu("WindosManipulation", QStringLiteral("Window"));
    addItems(menu, {{"WindowDicGroupWindow", 0, "MainWindow"}});
    item(QStringLiteral("WindowDicGroupWindow"), 0)->setVisible(false);
}

void MainMenuBar::Untitled5()
{
    QMenu &menu = addMenu("SpecialMenu", QStringLiteral("Special"), 1);
    addItems(menu, {{"SpecialOpenpreferencesfolder", -1, "Open preferences folder"},
                    {"UntitledSeparator4", -1, "-"},
                    {"SpecialAdvanced", -1, "Advanced ..."},
                    {"UntitledSeparator0", -1, "-"},
                    {"SpecialDictionaryAppWindow", -1, "Show DicAppWin ..."},
                    {"DicAppWinMinimize", -1, "Minimize DicAppWin", "Cmd+Shift+M"}});
    QMenu &search =
        addSubmenu(menu, "SpecialSearchonDicAppWin", QStringLiteral("DicAppWin search the word"));
    addItems(search, {{"DicAppWinfromPDF", -1, "of the PDF", "Cmd+Shift+D"},
                      {"DicAppWinfromTF", -1, "of the TextField ", "Cmd+D"}});
    addItems(menu, {{"About", 0, "About this application ..."},
                    {"SpecialMinimizeMainWindow", -1, "Minimize Main Window"},
                    {"FitToScreen", -1, "Fit the windwo to the screen"},
                    {"MoveTo2dWin", -1, "Move to the 2d window"}});
}
