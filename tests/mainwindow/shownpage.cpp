#include "shownpage.h"

#include "mainwindow/mainwindow.h"
#include "viewers/mypdfview.h"

#include <QPdfDocument>
#include <QTest>

namespace ShownPage {

std::shared_ptr<DicItem> makeCurrent(MainWindow &window, const FsItem &folder,
                                     const QString &groupLine)
{
    auto dic = std::make_shared<DicItem>();
    dic->Make(folder);
    if (!dic->isOpen())
        qFatal("fixture: %s is no dictionary", qPrintable(folder.path()));
    window.DicItems = {dic};
    window.CurrentDicItemNum = 0;
    window.DictionaryGroupPref = {groupLine};
    return dic;
}

void showInPdfView(MainWindow &window, DicItem &dic, const QString &fileName, int page)
{
    dic.PictureFi = dic.mImg.child(fileName);
    dic.PdfPageNum = page;
    window.PDFdoc = std::make_shared<QPdfDocument>();
    if (window.PDFdoc->load(dic.PictureFi.path()) != QPdfDocument::Error::None)
        qFatal("fixture: %s is no PDF", qPrintable(dic.PictureFi.path()));
    window.show();
    window.viewer()->show();
    window.PDFView->setDocument(window.PDFdoc.get());
    window.PDFView->goToPage(page - 1);
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("fixture: the window does not show");
}

} // namespace ShownPage
