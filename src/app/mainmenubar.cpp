/*
 * Builds the six shared menus and finds their items by name and set index. The constructor runs
 * the six builders in bar order. Each builder calls addMenu, which owns the menu and registers its
 * title action, and then addItems, which makes one action per Row with its index, separator flag,
 * shortcut and icon. Registering appends the action to m_items and, for non-separators, connects
 * its triggering to itemTriggered, so lookup, enabling and removal all go through that list. The
 * set index lives in a dynamic property on the action; the property is absent for -1.
 */
#include "app/mainmenubar.h"

#include "app/menushortcut.h"
#include "app/pictures.h"
#include "mainwindow/menucommands.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

// Name of the dynamic property that holds an item's set index.
const char *const indexProperty = "menuIndex";
const QString separatorCaption = QStringLiteral("-");

void setIndex(QObject &item, qint64 index)
{
    // Negative indexes are never stored, so indexOf reads them back as -1 from an invalid
    // property.
    if (index >= 0)
        item.setProperty(indexProperty, index);
}

QMenu *menuHolding(const QAction &item)
{
    // Items made by addItems and installClone have their menu as QObject parent, so the parent
    // tells which menu holds them.
    return qobject_cast<QMenu *>(item.parent());
}

} // namespace

// One item as the builders list it. An index of -1 means the item is no member of a set; a
// caption of "-" makes a separator.
struct MainMenuBar::Row
{
    QLatin1StringView name;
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
        // With a negative index, the first name match in building order wins; with a set index,
        // only the member holding that index matches.
        if (candidate->objectName().compare(name, Qt::CaseInsensitive) == 0 &&
            (index < 0 || indexOf(*candidate) == index))
            return candidate;
    }
    return nullptr;
}

qint64 MainMenuBar::indexOf(const QAction &item)
{
    const QVariant index = item.property(indexProperty);
    // For example, an item built with index 3 reads back 3, and one built with -1 has no property
    // and reads back -1.
    return index.isValid() ? index.toLongLong() : -1;
}

void MainMenuBar::setItemIndex(QAction &item, qint64 index)
{
    setIndex(item, index);
    QMenu *menu = menuHolding(item);
    if (!menu)
        return;
    // The item is taken out and put back before the first sibling with the same name and a larger
    // index, or at the end when there is none, which keeps the set sorted. Example: with members
    // 0, 1 and 3, an item set to 2 lands between 1 and 3. A sibling with an equal index stays in
    // front of it.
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
    // Null when no item has that name or when no menu holds it.
    QAction *original = item(name);
    QMenu *menu = original ? menuHolding(*original) : nullptr;
    if (!menu)
        return nullptr;
    auto *clone = new QAction(original->text(), menu);
    clone->setObjectName(original->objectName());
    // The clone copies the original's index and shortcut but starts hidden.
    setIndex(*clone, indexOf(*original));
    clone->setVisible(false);
    clone->setShortcut(original->shortcut());
    menu->addAction(clone);
    registerItem(*clone);
    return clone;
}

void MainMenuBar::closeItem(QAction *item)
{
    // Only items the bar lists are deleted; an unlisted pointer, or one already closed, is left
    // alone. Deleting the action takes it out of the shared menu, and so out of every window.
    if (!item || !m_items.removeOne(item))
        return;
    delete item;
}

void MainMenuBar::enableAll()
{
    // Separators and menu titles are enabled too.
    for (QAction *each : std::as_const(m_items))
        each->setEnabled(true);
}

QMenu &MainMenuBar::addMenu(const char *name, const QString &caption, qint64 index)
{
    // The bar owns the top-level menus through m_menus. Their title actions join m_items, so menus
    // can be looked up and enabled like items.
    auto &menu = *m_menus.emplace_back(std::make_unique<QMenu>(caption));
    QAction &title = *menu.menuAction();
    title.setObjectName(QString::fromLatin1(name));
    setIndex(title, index);
    m_items.append(&title);
    // Every menu and submenu reports its opening; the dispatcher uses this to refresh the enabled
    // state.
    connect(&menu, &QMenu::aboutToShow, this, &MainMenuBar::menuAboutToShow);
    return menu;
}

QMenu &MainMenuBar::addSubmenu(QMenu &parent, QLatin1StringView name, const QString &caption)
{
    // The submenu is owned by its parent menu, not by m_menus.
    QMenu &submenu = *parent.addMenu(caption);
    submenu.menuAction()->setObjectName(name);
    m_items.append(submenu.menuAction());
    connect(&submenu, &QMenu::aboutToShow, this, &MainMenuBar::menuAboutToShow);
    return submenu;
}

void MainMenuBar::addItems(QMenu &menu, std::initializer_list<Row> rows)
{
    for (const Row &row : rows) {
        auto *item = new QAction(&menu);
        item->setObjectName(row.name);
        setIndex(*item, row.index);
        const QString caption = QString::fromUtf8(row.caption);
        // A caption of exactly "-" makes a separator with no text. It is still registered, so it
        // can be found by name.
        item->setSeparator(caption == separatorCaption);
        if (!item->isSeparator())
            item->setText(caption);
        // NoRole keeps the platform from moving items into its application menu because of their
        // text; only Quit is given a role, afterwards.
        item->setMenuRole(QAction::NoRole);
        // An empty shortcut field gives an empty key sequence.
        item->setShortcut(menuShortcut(QString::fromLatin1(row.shortcut)));
        // The icon is set only when the field is not empty.
        if (*row.icon)
            item->setIcon(m_pictures.picture(QString::fromLatin1(row.icon)));
        menu.addAction(item);
        registerItem(*item);
    }
}

void MainMenuBar::registerItem(QAction &item)
{
    m_items.append(&item);
    // Separators are listed but emit nothing.
    if (item.isSeparator())
        return;
    connect(&item, &QAction::triggered, this,
            [this, &item] { emit itemTriggered(item.objectName(), indexOf(item)); });
}

void MainMenuBar::Untitled0()
{
    QMenu &menu = addMenu("FileMenu", QStringLiteral("ファイル"));
    addItems(menu, {{MenuCommand::FileNewmainwindow, -1, "New main window", "Cmd+N"},
                    {QLatin1StringView("UntitledSeparator1"), -1, "-"},
                    {MenuCommand::FileQuit, -1, "終了", "Cmd+Q"}});
    // Quit gets the platform's quit role after addItems has set every item to NoRole.
    item(MenuCommand::FileQuit)->setMenuRole(QAction::QuitRole);
}

void MainMenuBar::Untitled1()
{
    QMenu &menu = addMenu("EditMenu", QStringLiteral("編集"));
    addItems(menu, {{MenuCommand::EditUndo, -1, "取り消す", "Cmd+Z"},
                    {QLatin1StringView("EditSeparator1"), -1, "-"},
                    {MenuCommand::EditCut, -1, "カット", "Cmd+X"},
                    {MenuCommand::EditCopy, -1, "コピー", "Cmd+C"},
                    {MenuCommand::EditPaste, -1, "貼り付け", "Cmd+V"},
                    {MenuCommand::EditClear, -1, "削除"},
                    {QLatin1StringView("EditSeparator2"), -1, "-"},
                    {MenuCommand::EditSelectAll, -1, "すべてを選択", "Cmd+A"},
                    {MenuCommand::EditSearchPDF, -1, "SearchPDF", "Cmd+F"}});
}

void MainMenuBar::Untitled2()
{
    QMenu &menu = addMenu("PDFMenu", QStringLiteral("PDF"));
    addItems(menu,
             {{MenuCommand::PageManipulation, 0, "Previous page", "Cmd+LEFTARROW", "GoBacksmall"},
              {MenuCommand::PageManipulation, 1, "Next page", "Cmd+RIGHTARROW", "GoForwardsmall"},
              {MenuCommand::PageManipulation, 2, "Page top", "Cmd+UPARROW", "GoTopsmall"},
              {MenuCommand::PageManipulation, 3, "Page bottom", "Cmd+DOWNARROW", "GoBottomsmall"},
              {MenuCommand::PageManipulation, 4, "Forward", "Cmd+Option+LEFTARROW"},
              {MenuCommand::PageManipulation, 5, "Backward", "Cmd+Option+RIGHTARROW"},
              {MenuCommand::PageManipulation, 6, "First page"},
              {MenuCommand::PageManipulation, 7, "Last page"},
              {QLatin1StringView("UntitledSeparator3"), -1, "-"},
              {MenuCommand::PDFOpenwithSkim, -1, "Open with Skim"}});
}

void MainMenuBar::Untitled3()
{
    QMenu &menu = addMenu("DictionaryManipulation", QStringLiteral("Dictionary"));
    addItems(
        menu,
        {{MenuCommand::ChangeDic, 1, "Previous Dictionary", "Cmd+Shift+UPARROW"},
         {MenuCommand::ChangeDic, 0, "Next Dictionary", "Cmd+Shift+DOWNARROW"},
         {MenuCommand::ChangeDic, 3, "Prev. Dic. + Int. search word", "Cmd+Option+UPARROW"},
         {MenuCommand::ChangeDic, 2, "Next. Dic. + int. search word", "Cmd+Option+DOWNARROW"},
         {QLatin1StringView("UntitledSeparator"), -1, "-"},
         {MenuCommand::DictionarySetdictionarygroup, -1, "Set dictionary group ..."},
         {MenuCommand::DictionaryOpenDictionaryGroupFolder, -1, "Open 'DictionaryGroupFolder'"},
         {MenuCommand::DictionaryExportdictionaries, -1, "Export dictionaries ..."}});
}

void MainMenuBar::Untitled4()
{
    QMenu &menu = addMenu("WindosManipulation", QStringLiteral("Window"));
    addItems(menu, {{MenuCommand::WindowDicGroupWindow, 0, "MainWindow"}});
    // The only member of the Window set starts hidden; looking it up by name with index 0 finds
    // it.
    item(MenuCommand::WindowDicGroupWindow, 0)->setVisible(false);
}

void MainMenuBar::Untitled5()
{
    // Only this menu's title carries a set index, 1.
    QMenu &menu = addMenu("SpecialMenu", QStringLiteral("Special"), 1);
    addItems(menu, {{MenuCommand::SpecialOpenpreferencesfolder, -1, "Open preferences folder"},
                    {QLatin1StringView("UntitledSeparator4"), -1, "-"},
                    {MenuCommand::SpecialAdvanced, -1, "Advanced ..."},
                    {QLatin1StringView("UntitledSeparator0"), -1, "-"},
                    {MenuCommand::SpecialDictionaryAppWindow, -1, "Show DicAppWin ..."},
                    {MenuCommand::DicAppWinMinimize, -1, "Minimize DicAppWin", "Cmd+Shift+M"}});
    // The submenu follows the first six rows because it is appended; the rows added after it come
    // below it.
    QMenu &search = addSubmenu(menu, MenuCommand::SpecialSearchonDicAppWin,
                               QStringLiteral("DicAppWin search the word"));
    addItems(search, {{MenuCommand::DicAppWinfromPDF, -1, "of the PDF", "Cmd+Shift+D"},
                      {MenuCommand::DicAppWinfromTF, -1, "of the TextField ", "Cmd+D"}});
    addItems(menu, {{MenuCommand::About, 0, "About this application ..."},
                    {MenuCommand::SpecialMinimizeMainWindow, -1, "Minimize Main Window"},
                    {MenuCommand::FitToScreen, -1, "Fit the windwo to the screen"},
                    {MenuCommand::MoveTo2dWin, -1, "Move to the 2d window"}});
}
