#pragma once

#include "viewers/htmlviewer.h"

// A viewer of notes that come with a dictionary. A link clicked in a note never replaces the
// note: a web address goes to the system, an anchor of the note scrolls there, and anything
// else is ignored.
class NoteBrowser : public HtmlViewer
{
    Q_OBJECT

public:
    explicit NoteBrowser(QWidget *parent = nullptr);

private:
    void followLink(const QUrl &link);
};
