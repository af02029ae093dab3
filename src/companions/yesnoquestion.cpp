/*
 * Sends Yes/No questions to a replaceable handler held in one function-local static, with a
 * QMessageBox when none is set.
 */
#include "companions/yesnoquestion.h"

#include <QMessageBox>
#include <utility>

namespace {

YesNoQuestion::Handler &currentHandler()
{
    static YesNoQuestion::Handler handler;
    return handler;
}

} // namespace

bool YesNoQuestion::ask(const QString &text, const QString &title)
{
    // An empty handler tests false, so setHandler({}) brings the message box back.
    if (const Handler &handler = currentHandler())
        return handler(text, title);
    return QMessageBox::question(nullptr, title, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

YesNoQuestion::Handler YesNoQuestion::setHandler(Handler handler)
{
    return std::exchange(currentHandler(), std::move(handler));
}
