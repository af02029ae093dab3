#pragma once

#include <QTextBrowser>

// A viewer of notes that come with a dictionary. The note and whatever it draws in are read
// only from bounded regular files; a note that cannot be read says so in one line in its
// place. A link clicked in a note never replaces the note: a web address goes to the system,
// an anchor of the note scrolls there, and anything else is ignored.
class NoteBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit NoteBrowser(QWidget *parent = nullptr);

    QVariant loadResource(int type, const QUrl &name) override;

private:
    void followLink(const QUrl &link);
};
