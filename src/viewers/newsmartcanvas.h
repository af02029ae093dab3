#pragma once

#include "platform/asynctoolrun.h"
#include "platform/cimap.h"
#include "platform/fsitem.h"
#include "viewers/zippagelist.h"

#include <functional>
#include <limits>
#include <memory>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QStringList>
#include <QWidget>

class ZipReader;

// Shows one dictionary page as a picture: a page of a PDF file rendered by pdftocairo, or a
// picture entry of a zip archive. Fits the picture to the canvas's height or width or scales
// it by a given ratio, scrolls it and pans it with the mouse.
// A PDF page is rendered while the event loop runs on: the request returns at once, the
// picture follows with `pdfPageEnded`, and a newer request drops an older one still running.
class NewSmartCanvas : public QWidget
{
    Q_OBJECT

public:
    enum class DisplayMode : qint64 { FitHeight = 0, FitWidth = 1, GivenRatio = 2 };
    enum class Direction : qint64 { Up = 0, Down = 1 };
    enum class PageStep : qint64 { FirstPage = -2, PreviousPage = -1, NextPage = 1, LastPage = 2 };

    static constexpr qint64 maxZipEntryBytes = qint64{256} * 1024 * 1024;
    // The outside tools read page numbers as int: a larger one would wrap to another page.
    static constexpr qint64 maxToolPage = std::numeric_limits<int>::max();
    static constexpr int toolTimeoutMs = 60000;
    // Far above what pdfinfo prints or pdftocairo reports on a damaged file.
    static constexpr qsizetype toolOutputLimit = qsizetype{16} * 1024 * 1024;

    explicit NewSmartCanvas(QWidget *parent = nullptr);
    ~NewSmartCanvas() override;

    void Scroll_Vertical(Direction direction);
    // True when the page was asked of the renderer (also when rendering it fails later).
    bool GetPageFromPdfFi(const FsItem &file);
    bool GetPictureFromFi(const FsItem &file);
    void SetDisplayMode(DisplayMode mode, double ratio);
    qint64 ReturnPageNum() const;
    FsItem ReturnPictureFi() const;
    void Scroll_VerticalByUnit(Direction direction, qint64 unit);
    void SetPicture(const QImage &picture);
    // Starts rendering page `PageNum`; false, with the canvas left without a picture, when it
    // could not be started.
    bool ConvertPDF(const FsItem &file);
    void PageManipulation(PageStep kind);
    bool GetPageFromZipFi(const FsItem &file);
    bool GetPageFromFi(const FsItem &file, qint64 page);
    void GetZipFiInfo(const FsItem &file);
    // Shows no page and lets go of the page file, so that no page step reaches it.
    void clear();

    // The name pdftocairo is asked to write page `page` to (without ".png").
    static QString renderedPageBaseName(qint64 page);
    // The page count in pdfinfo's output, or -1 when it holds no "Pages" line.
    static qint64 pageCountFromPdfInfo(const QByteArray &output);

    // A PDF page is being read or rendered; its picture is not shown yet.
    bool isRendering() const { return m_pdfJob != nullptr; }
    const QImage &picture() const { return SC_Pict; }
    double ratio() const { return SC_Ratio; }
    QPoint scrollPosition() const { return SC_ScrollPosition; }
    qint64 pageTotal() const { return PageTotal; }
    QString rendererPath() const { return PdfImagesDir; }
    QString pdfInfoPath() const { return PdfInfoDir; }
    // Index 0 is "", so that page n is entry n.
    QStringList zipPageNames() const;

signals:
    // A PDF page request has ended: its picture is shown, or none when it could not be had.
    void pdfPageEnded(bool pictureShown);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    struct FileStamp
    {
        QString path;
        qint64 size = -1;
        QDateTime modified;
        bool operator==(const FileStamp &other) const = default;
    };

    void Event_Paint(QPainter &painter);
    void Event_Open();
    void Event_MouseDrag(int x, int y);
    bool Event_MouseDown(int x, int y);
    void SetRatio(DisplayMode mode, double ratio);
    void SetNewPicture(const QImage &picture);

    bool visibleSizeIsFinite() const;
    double lowestVerticalOffset() const;
    void setVerticalOffset(double y);
    static qint64 pannedOffset(qint64 offset, int movement, double upperBound);
    void drawAcknowledgement(QPainter &painter) const;

    bool isCurrentFile(const FsItem &file) const;
    void takeAsCurrentFile(const FsItem &file);
    void startPdfJob(const QString &program, const QStringList &arguments,
                     const std::function<void(const AsyncToolRun::Result &)> &whenDone);
    void dropPdfJob();
    void readPageTotalThenRender(const FsItem &file);
    void renderPage(const FsItem &file);
    void takeRenderedPage(const AsyncToolRun::Result &result, const QString &pictureFile,
                          const QString &commandLine);
    static void showPageNotAvailable(const QString &commandLine, const QByteArray &toolOutput);
    void endPdfPage(const QImage &picture);
    void takePageTotal(const AsyncToolRun::Result &pdfInfo);
    bool showZipPage(const ZipPageList::Page &page);
    QString emptiedExtractionFolder() const;
    bool refusedAsNoRegularFile(const FsItem &file, bool isPdf);

    QImage SC_Pict;
    double SC_Ratio = 0.0;
    QPoint SC_ScrollPosition;
    QString PdfImagesDir;
    FsItem PictureFi;
    DisplayMode SC_DisplayMode = DisplayMode::FitHeight;
    qint64 PageTotal = 0;
    qint64 PageNum = 0;
    QString PdfInfoDir;
    bool PdfOrNot = false;
    QPoint DragStart;
    std::unique_ptr<ZipReader> MyUnZipKit;
    QList<ZipPageList::Page> ZipPageName;
    CiMap<QString> PictureExtensions;
    FileStamp currentFileStamp;
    std::unique_ptr<AsyncToolRun> m_pdfJob;
};
