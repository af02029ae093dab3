/*
 * Puts a Yes/No question or a folder choice to the user through handlers that can be swapped. Each
 * handler lives in a function-local static. Each prompt asks its handler first and falls back to a
 * modal message box or folder dialog when that handler is empty. The setters put a new handler in
 * place and return the one they replaced, so a caller can restore it afterwards.
 */
#include "mainwindow/userprompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <utility>

namespace {

UserPrompts::YesNoHandler &yesNoHandler()
{
    static UserPrompts::YesNoHandler handler;
    return handler;
}

UserPrompts::FolderHandler &folderHandler()
{
    static UserPrompts::FolderHandler handler;
    return handler;
}

} // namespace

namespace UserPrompts {

bool askYesNo(const QString &text, const QString &title)
{
    // A non-empty handler answers in place of the box, and it never sees the title.
    if (const YesNoHandler &handler = yesNoHandler())
        return handler(text);
    return QMessageBox::question(nullptr, title, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

QString chooseFolder()
{
    if (const FolderHandler &handler = folderHandler())
        return handler();
    return QFileDialog::getExistingDirectory(nullptr);
}

YesNoHandler setYesNoHandler(YesNoHandler handler)
{
    // std::exchange stores the new handler and returns the previous one in a single step.
    return std::exchange(yesNoHandler(), std::move(handler));
}

FolderHandler setFolderHandler(FolderHandler handler)
{
    return std::exchange(folderHandler(), std::move(handler));
}

} // namespace UserPrompts
