#pragma once

#include <memory>
#include <QList>
#include <QObject>
#include <QString>
#include <vector>

class Pictures;
class QAction;
class QMainWindow;
class QMenu;

// The one menu bar of the program: six menus whose items are found by name, and by name and
// index for the members of an item set (PageManipulation, ChangeDic, WindowDicGroupWindow).
// The menus are shared: every window puts the same menus into its own bar, so that items
// added at run time show in every window. Names match without regard to case.
class MainMenuBar : public QObject
{
    Q_OBJECT

public:
    explicit MainMenuBar(Pictures &pictures);
    ~MainMenuBar() override;

    // In bar order: ファイル, 編集, PDF, Dictionary, Window, Special.
    QList<QMenu *> menus() const;
    void installOn(QMainWindow &window) const;

    // Menus, items and submenus alike. Without an index the first item of that name; with
    // one, the member of the item set with that index. Null when there is none.
    QAction *item(const QString &name, qint64 index = -1) const;
    // The item's index within its set; -1 for an item that is no member of a set.
    static qint64 indexOf(const QAction &item);
    // Gives a member of an item set its index and keeps the set in index order in its menu.
    void setItemIndex(QAction &item, qint64 index);

    // A new hidden item, a copy of the item of that name, in the menu that holds that item.
    QAction *installClone(const QString &name);
    // Removes the item from every window.
    void closeItem(QAction *item);

    // Every item enabled, before the enable-items passes disable some.
    void enableAll();

signals:
    // An item was chosen, from a menu or by its shortcut.
    void itemTriggered(const QString &name, qint64 index);
    // A menu or submenu is about to open.
    void menuAboutToShow();

private:
    struct Row;

    void Untitled0();
    void Untitled1();
    void Untitled2();
    void Untitled3();
    void Untitled4();
    void Untitled5();

    QMenu &addMenu(const char *name, const QString &caption, qint64 index = -1);
    QMenu &addSubmenu(QMenu &parent, QLatin1StringView name, const QString &caption);
    void addItems(QMenu &menu, std::initializer_list<Row> rows);
    void registerItem(QAction &item);

    Pictures &m_pictures;
    std::vector<std::unique_ptr<QMenu>> m_menus;
    // Every menu and item in the order of building.
    QList<QAction *> m_items;
};
