/*
 * Shows one picture at a time, scaled, scrolled and panned by mouse: either a plain image file, a
 * picture entry of a zip archive, or a PDF page rendered to PNG by an external tool. When no
 * picture is set it draws an acknowledgement text instead. PictureFi, currentFileStamp, PageNum
 * and PageTotal describe the file and page shown and are shared by loading and page stepping. PDF
 * pages are read asynchronously: the page count comes from pdfinfo, then pdftocairo renders the
 * page, and endPdfPage and the pdfPageEnded signal close the request. Only one tool job, m_pdfJob,
 * exists at a time, and any new picture drops it. Zip entries are extracted into an emptied
 * private folder before they are decoded.
 */
#include "viewers/newsmartcanvas.h"

#include "platform/fields.h"
#include "platform/handlerguard.h"
#include "platform/messagesink.h"
#include "platform/numbertext.h"
#include "platform/pictureextensions.h"
#include "platform/privatetempfolder.h"
#include "platform/textlines.h"
#include "platform/toolrunner.h"
#include "viewers/zippagelist.h"
#include "viewers/zipreader.h"

#include <algorithm>
#include <cmath>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardPaths>

namespace {

const QColor backgroundColour(0x3D, 0x4C, 0x4E);
const QColor acknowledgementColour(0xFF, 0xFE, 0x0A);
// Text position in widget pixels: left inset, and the baseline of the first line.
constexpr int acknowledgementLeft = 20;
constexpr int acknowledgementBaseline = 20;
// In picture pixels: a page-sized scroll keeps this much of the previous screen in view.
constexpr int screenOverlap = 10;

// Drawn in place of a picture while none is set; it is held as UTF-8.
const char *const acknowledgement =
    "本ソフトウェアは、研究助成金の支援を受けて開発されました。\n"
    "研究課題：歴史的言語の紙面画像辞書を読むための閲覧環境の構築\n"
    "開発：Lexvane2 開発者一同\n"
    "連絡先：配布物に添付の README をご覧ください。\n"
    "\n"
    "This software was developed with the support of research grants.\n"
    "Project: a reading environment for page-image dictionaries of historical languages.\n"
    "Developers: the Lexvane2 developers.\n"
    "Contact: see the README that comes with the program.\n"
    "\n"
    "Choose a dictionary group and a dictionary, then type a word.";

// These messages go to MessageSink when a page cannot be shown.
const QString noToolMessage = QStringLiteral(
    "The image cant be loaded: maybe poppler tools is not properly installed on your machine.");
const QString tooBigMessage = QStringLiteral("GetPageFromZipFi: error: pagenum is too big.");
const QString wrongStepMessage = QStringLiteral("PageManipulation: Error; Type is not right.");
const QString noPdfInfoMessage = QStringLiteral("I could not get the pdf information.");

QString notAPdfMessage(const FsItem &file)
{
    // Gives the file's name, then its absolute path on a second line.
    return QStringLiteral("This is not a pdf file: ") + file.name() + u'\n' +
           QFileInfo(file.path()).absoluteFilePath();
}

QString unreadableZipMessage(const FsItem &file)
{
    return QStringLiteral("This zip file cannot be read: ") + file.name() + u'\n' +
           QFileInfo(file.path()).absoluteFilePath();
}

QString tooLargeEntryMessage(const QString &entryName)
{
    return QStringLiteral("This page is too large to be shown: ") + entryName;
}

bool isExtension(const QString &name, QLatin1StringView extension)
{
    // The comparison ignores case, so "PAGE.PDF" counts as a pdf.
    return FsItem::extensionOfName(name).compare(extension, Qt::CaseInsensitive) == 0;
}

QString pdfInfoBeside(const QString &renderer)
{
    // pdfinfo is looked for first in the folder that holds the renderer, and then wherever
    // ToolRunner::find looks.
    const QString beside =
        QStandardPaths::findExecutable(QStringLiteral("pdfinfo"), {QFileInfo(renderer).path()});
    return beside.isEmpty() ? ToolRunner::find(QStringLiteral("pdfinfo")) : beside;
}

// The paths (the last arguments) are shown between double quotes.
QString shownCommandLine(const QString &program, const QStringList &arguments, int pathCount)
{
    // Used only for messages. For example, program P with the render arguments and pathCount 2
    // gives: P -png -singlefile -f 3 -l 3 "/a.pdf" "/t/out".
    QStringList parts{program};
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const bool isPath = i >= arguments.size() - pathCount;
        parts.append(isPath ? u'"' + arguments.at(i) + u'"' : arguments.at(i));
    }
    return parts.join(u' ');
}

} // namespace

NewSmartCanvas::NewSmartCanvas(QWidget *parent) : QWidget(parent)
{
    // The tools are looked up once, when the canvas is built.
    Event_Open();
}

NewSmartCanvas::~NewSmartCanvas() = default;

// ---- display, zoom, scrolling and panning

void NewSmartCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Event_Paint(painter);
}

void NewSmartCanvas::Event_Paint(QPainter &painter)
{
    if (!isVisible())
        return;
    // The background is filled even when a picture follows, because the picture may not cover the
    // whole widget.
    painter.fillRect(0, 0, width(), height(), backgroundColour);
    // The ratio is recomputed on every paint, so fit-to-height and fit-to-width follow resizes.
    SetRatio(SC_DisplayMode, SC_Ratio);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (SC_Pict.isNull()) {
        drawAcknowledgement(painter);
        return;
    }
    // After scaling, the drawing is done in picture pixels, so SC_ScrollPosition is also kept in
    // picture pixels.
    painter.scale(SC_Ratio, SC_Ratio);
    painter.drawImage(QPointF(-SC_ScrollPosition.x(), -SC_ScrollPosition.y()), SC_Pict);
}

void NewSmartCanvas::drawAcknowledgement(QPainter &painter) const
{
    painter.setPen(acknowledgementColour);
    // top is chosen so that the first line's baseline falls at acknowledgementBaseline.
    const int top = acknowledgementBaseline - painter.fontMetrics().ascent();
    const QRect area(acknowledgementLeft, top, width() - acknowledgementLeft, height() - top);
    painter.drawText(area, Qt::TextWordWrap, QString::fromUtf8(acknowledgement));
}

void NewSmartCanvas::SetRatio(DisplayMode mode, double ratio)
{
    // Without a picture there is no size to fit, and dividing by its height would be meaningless.
    if (SC_Pict.isNull())
        return;
    switch (mode) {
    case DisplayMode::FitHeight:
        // For example, an 800-pixel-high widget showing a 1600-pixel picture gives 0.5.
        SC_Ratio = double(height()) / SC_Pict.height();
        break;
    case DisplayMode::FitWidth:
        SC_Ratio = double(width()) / SC_Pict.width();
        break;
    case DisplayMode::GivenRatio:
        SC_Ratio = ratio;
        break;
    // Any other mode keeps the current ratio.
    default:
        break;
    }
}

void NewSmartCanvas::SetDisplayMode(DisplayMode mode, double ratio)
{
    SC_DisplayMode = mode;
    // Nothing is repainted here; the new mode takes effect when SetRatio runs at the next paint.
    if (mode == DisplayMode::GivenRatio)
        SC_Ratio = ratio;
}

// Whatever is shown now supersedes a PDF page still being rendered.
void NewSmartCanvas::SetNewPicture(const QImage &picture)
{
    dropPdfJob();
    SC_Pict = picture;
    // A new picture always starts at its top-left corner.
    SC_ScrollPosition = QPoint(0, 0);
    update();
}

void NewSmartCanvas::SetPicture(const QImage &picture)
{
    // Unlike SetNewPicture, this keeps the scroll position and any PDF job running, and does not
    // repaint.
    SC_Pict = picture;
}

// Before the first paint, or on a canvas of no size, there is no visible height to step by.
bool NewSmartCanvas::visibleSizeIsFinite() const
{
    return SC_Ratio > 0 && std::isfinite(height() / SC_Ratio) && std::isfinite(width() / SC_Ratio);
}

void NewSmartCanvas::Scroll_Vertical(Direction direction)
{
    if (SC_Pict.isNull() || SC_Pict.height() <= height() || !visibleSizeIsFinite())
        return;
    // visible is the widget height in picture pixels. For example, a 600-pixel widget at ratio 0.5
    // shows 1200 picture pixels, so a step down from y = 0 goes to 1190, capped at the lowest
    // offset.
    const double visible = height() / SC_Ratio;
    const double y = SC_ScrollPosition.y();
    if (direction == Direction::Up)
        setVerticalOffset(std::max(0.0, y - visible + screenOverlap));
    else if (direction == Direction::Down)
        setVerticalOffset(std::min(lowestVerticalOffset(), y + visible - screenOverlap));
}

// unit is a distance in picture pixels, clamped between the top and the lowest offset.
void NewSmartCanvas::Scroll_VerticalByUnit(Direction direction, qint64 unit)
{
    if (SC_Pict.isNull() || SC_Pict.height() <= height() || !visibleSizeIsFinite())
        return;
    const double y = SC_ScrollPosition.y();
    if (direction == Direction::Up)
        setVerticalOffset(std::max(0.0, y - double(unit)));
    else if (direction == Direction::Down)
        setVerticalOffset(std::min(lowestVerticalOffset(), y + double(unit)));
}

// A bottom above the top (a page that is tall in pixels but short once scaled) keeps the page
// at the top rather than pushing it down the canvas.
double NewSmartCanvas::lowestVerticalOffset() const
{
    // For example, a 2000-pixel picture in a 600-pixel widget at ratio 0.5 gives 2000 − 1200 =
    // 800.
    return std::max(0.0, std::trunc(SC_Pict.height() - height() / SC_Ratio));
}

void NewSmartCanvas::setVerticalOffset(double y)
{
    // Fractions are truncated and negative values become 0.
    SC_ScrollPosition.setY(int(std::max(0.0, std::trunc(y))));
    update();
}

void NewSmartCanvas::mousePressEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    Event_MouseDown(point.x(), point.y());
}

void NewSmartCanvas::mouseMoveEvent(QMouseEvent *event)
{
    // Moves without a pressed button do not pan.
    if (event->buttons() == Qt::NoButton)
        return;
    const QPoint point = event->position().toPoint();
    Event_MouseDrag(point.x(), point.y());
}

bool NewSmartCanvas::Event_MouseDown(int x, int y)
{
    // Always reports the press as taken.
    DragStart = QPoint(x, y);
    return true;
}

void NewSmartCanvas::Event_MouseDrag(int x, int y)
{
    if (SC_Pict.isNull())
        return;
    if (visibleSizeIsFinite()) {
        // The mouse movement since the last event, in widget pixels, is applied to the picture
        // offset as it is.
        const int dx = DragStart.x() - x;
        const int dy = DragStart.y() - y;
        // An axis pans only when the scaled picture is larger than the widget along it.
        if (SC_Pict.width() * SC_Ratio > width())
            SC_ScrollPosition.setX(
                int(pannedOffset(SC_ScrollPosition.x(), dx, SC_Pict.width() - width() / SC_Ratio)));
        if (SC_Pict.height() * SC_Ratio > height())
            SC_ScrollPosition.setY(int(
                pannedOffset(SC_ScrollPosition.y(), dy, SC_Pict.height() - height() / SC_Ratio)));
    }
    // The start is moved to the current point after every event, so each drag step is relative to
    // the one before.
    DragStart = QPoint(x, y);
    update();
}

qint64 NewSmartCanvas::pannedOffset(qint64 offset, int movement, double upperBound)
{
    // Moving forward is capped at the upper bound, truncated; moving back stops at 0. For example,
    // offset 790 plus 20 against a bound of 800 gives 800.
    if (movement > 0)
        return qint64(std::trunc(std::min(double(offset + movement), upperBound)));
    return std::max<qint64>(0, offset + movement);
}

// ---- page loading

void NewSmartCanvas::Event_Open()
{
    // An empty PdfImagesDir means no renderer was found; pdfinfo is then not looked for at all.
    PdfImagesDir = ToolRunner::find(QStringLiteral("pdftocairo"));
    PdfInfoDir = PdfImagesDir.isEmpty() ? QString() : pdfInfoBeside(PdfImagesDir);
    PictureExtensions = PictureFiles::extensions();
}

bool NewSmartCanvas::GetPageFromFi(const FsItem &file, qint64 page)
{
    const QString name = file.name();
    // The page asked for is recorded before any check, so it is set even for a file that is then
    // refused.
    PageNum = page;
    const bool isPdf = isExtension(name, QLatin1StringView("pdf"));
    if (!isPdf && !isExtension(name, QLatin1StringView("zip")))
        return false;
    if (refusedAsNoRegularFile(file, isPdf))
        return false;
    return isPdf ? GetPageFromPdfFi(file) : GetPageFromZipFi(file);
}

// A pipe or a device named like a page file would keep a tool or the zip reader waiting.
bool NewSmartCanvas::refusedAsNoRegularFile(const FsItem &file, bool isPdf)
{
    if (!file.exists() || file.isFile())
        return false;
    MessageSink::show(isPdf ? notAPdfMessage(file) : unreadableZipMessage(file));
    SetNewPicture({});
    return true;
}

bool NewSmartCanvas::GetPageFromPdfFi(const FsItem &file)
{
    dropPdfJob();
    if (PdfImagesDir.isEmpty()) {
        // Without a renderer the page number is still kept at 1 or more.
        PageNum = std::max<qint64>(PageNum, 1);
        MessageSink::show(noToolMessage);
        SetNewPicture({});
        return false;
    }
    PdfOrNot = true;
    // The page count first, so that the page asked for is brought into the document.
    if (isCurrentFile(file))
        renderPage(file);
    else
        readPageTotalThenRender(file);
    return true;
}

// Until the count is read the file is the current one with an unknown total, so that a step
// asked for meanwhile stays in this file and goes no further than the page asked for.
void NewSmartCanvas::readPageTotalThenRender(const FsItem &file)
{
    PictureFi = file;
    currentFileStamp = {};
    // A total of 0 makes NextPage and LastPage in PageManipulation do nothing until the count
    // arrives.
    PageTotal = 0;
    startPdfJob(PdfInfoDir, {QFileInfo(file.path()).absoluteFilePath()},
                [this, file](const AsyncToolRun::Result &pdfInfo) {
                    takePageTotal(pdfInfo);
                    takeAsCurrentFile(file);
                    renderPage(file);
                });
}

void NewSmartCanvas::renderPage(const FsItem &file)
{
    // An unknown total bounds the page by maxToolPage only. With a total of 10, page 12 becomes
    // 10.
    PageNum = std::clamp<qint64>(PageNum, 1, PageTotal > 0 ? PageTotal : maxToolPage);
    if (!ConvertPDF(file))
        endPdfPage({});
}

QString NewSmartCanvas::renderedPageBaseName(qint64 page)
{
    return QStringLiteral("Brisquel-CurrImage-") + NumberText::formatWithMask(page, u"000");
}

bool NewSmartCanvas::ConvertPDF(const FsItem &file)
{
    if (PdfImagesDir.isEmpty()) {
        MessageSink::show(noToolMessage);
        return false;
    }
    const QString pdfPath = QFileInfo(file.path()).absoluteFilePath();
    // Checked again here because ConvertPDF can be reached with any file; a non-pdf name stops
    // before the tool runs.
    if (!isExtension(file.name(), QLatin1StringView("pdf"))) {
        MessageSink::show(notAPdfMessage(file));
        return false;
    }
    // -f and -l with the same number render just that page. -singlefile makes pdftocairo write
    // outputBase plus ".png" with no page suffix.
    const qint64 page = std::clamp<qint64>(PageNum, 1, maxToolPage);
    const QString outputBase = PrivateTempFolder::filePath(renderedPageBaseName(page));
    const QString pictureFile = outputBase + QStringLiteral(".png");
    const QString pageText = QString::number(page);
    const QStringList arguments{QStringLiteral("-png"),
                                QStringLiteral("-singlefile"),
                                QStringLiteral("-f"),
                                pageText,
                                QStringLiteral("-l"),
                                pageText,
                                pdfPath,
                                outputBase};
    const QString commandLine = shownCommandLine(PdfImagesDir, arguments, 2);
    // Without the private folder the tool is not run, and the page is told as not available.
    if (outputBase.isEmpty()) {
        showPageNotAvailable(commandLine, {});
        return false;
    }
    // A picture left from an earlier run under the same name is removed first, so only this run's
    // output can be read.
    QFile::remove(pictureFile);
    startPdfJob(PdfImagesDir, arguments,
                [this, pictureFile, commandLine](const AsyncToolRun::Result &result) {
                    takeRenderedPage(result, pictureFile, commandLine);
                });
    return true;
}

void NewSmartCanvas::takeRenderedPage(const AsyncToolRun::Result &result,
                                      const QString &pictureFile, const QString &commandLine)
{
    if (result.outcome != AsyncToolRun::Outcome::Succeeded) {
        showPageNotAvailable(commandLine, result.output + result.errorOutput);
        endPdfPage({});
        return;
    }
    // If the file cannot be decoded, the image is null and endPdfPage reports failure.
    endPdfPage(QImage(pictureFile));
}

void NewSmartCanvas::showPageNotAvailable(const QString &commandLine, const QByteArray &toolOutput)
{
    // The command line and the tool's output, decoded as local 8-bit text, are shown together.
    MessageSink::show(QStringLiteral("The pdf image is not available: ") + u'\n' + commandLine +
                      u'\n' + QString::fromLocal8Bit(toolOutput));
}

void NewSmartCanvas::endPdfPage(const QImage &picture)
{
    SetNewPicture(picture);
    // Every PDF request ends here, so the busy cursor set by startPdfJob is always cleared, and
    // the signal tells whether a picture was shown.
    unsetCursor();
    emit pdfPageEnded(!picture.isNull());
}

// The job is let go before `whenDone` runs: a message box shown there, or the next job started
// there, must not find it still in place. The job starts from the event loop, so that `whenDone`
// never runs before this returns; it is guarded as a handler is.
void NewSmartCanvas::startPdfJob(const QString &program, const QStringList &arguments,
                                 const std::function<void(const AsyncToolRun::Result &)> &whenDone)
{
    // Assigning the new job destroys any job still held, so an older tool never delivers its
    // result.
    m_pdfJob = std::make_unique<AsyncToolRun>(program, arguments, toolTimeoutMs, toolOutputLimit);
    setCursor(Qt::BusyCursor);
    connect(m_pdfJob.get(), &AsyncToolRun::finished, this,
            [this, whenDone](const AsyncToolRun::Result &result) {
                m_pdfJob.release()->deleteLater();
                runGuarded([&] { whenDone(result); });
            });
    QMetaObject::invokeMethod(m_pdfJob.get(), &AsyncToolRun::start, Qt::QueuedConnection);
}

// The older request's tool is stopped and its result never shown.
void NewSmartCanvas::dropPdfJob()
{
    // The cursor is reset only when a job was actually running.
    if (!m_pdfJob)
        return;
    m_pdfJob.reset();
    unsetCursor();
}

// A total that cannot be read is unknown (0), never the total of the file shown before.
void NewSmartCanvas::takePageTotal(const AsyncToolRun::Result &pdfInfo)
{
    if (pdfInfo.outcome != AsyncToolRun::Outcome::Succeeded) {
        MessageSink::show(noPdfInfoMessage);
        PageTotal = 0;
        return;
    }
    // A missing "Pages" line gives -1, which becomes the unknown total 0.
    PageTotal = std::max<qint64>(0, pageCountFromPdfInfo(pdfInfo.output));
}

qint64 NewSmartCanvas::pageCountFromPdfInfo(const QByteArray &output)
{
    for (const QString &line : TextLines::split(output)) {
        // The field before the first colon names the entry. For example, "Pages:   12" yields
        // "Pages" and "   12", trimmed to 12.
        if (Fields::nth(line, u":", 1).compare(u"Pages", Qt::CaseInsensitive) == 0)
            return NumberText::leadingInteger(Fields::nth(line, u":", 2).trimmed());
    }
    return -1;
}

// The same path with the same size and time of change: a file replaced on disk is read afresh.
bool NewSmartCanvas::isCurrentFile(const FsItem &file) const
{
    const QFileInfo info(file.path());
    // A canvas with no current file never matches.
    return !PictureFi.isNull() &&
           currentFileStamp == FileStamp{info.absoluteFilePath(), info.size(), info.lastModified()};
}

void NewSmartCanvas::takeAsCurrentFile(const FsItem &file)
{
    const QFileInfo info(file.path());
    PictureFi = file;
    currentFileStamp = {info.absoluteFilePath(), info.size(), info.lastModified()};
}

bool NewSmartCanvas::GetPageFromZipFi(const FsItem &file)
{
    PageNum = std::max<qint64>(PageNum, 1);
    // The archive is opened and listed again only when the file or its stamp has changed.
    if (!isCurrentFile(file)) {
        takeAsCurrentFile(file);
        GetZipFiInfo(file);
    }
    if (!MyUnZipKit) {
        MessageSink::show(unreadableZipMessage(file));
        SetNewPicture({});
        return false;
    }
    // An archive that could not be listed has a total of 0, so every page is refused here.
    if (PageNum > PageTotal) {
        MessageSink::show(tooBigMessage);
        SetNewPicture({});
        return false;
    }
    // The list starts with an empty entry, so PageNum indexes it directly.
    const bool shown = showZipPage(ZipPageName.at(PageNum));
    if (!shown)
        SetNewPicture({});
    return shown;
}

void NewSmartCanvas::GetZipFiInfo(const FsItem &file)
{
    MyUnZipKit = ZipReader::open(file.path());
    ZipPageName.clear();
    if (MyUnZipKit)
        ZipPageName = ZipPageList::pictureEntries(*MyUnZipKit, PictureExtensions);
    // The empty first entry makes page numbers match indexes from 1; PageTotal excludes it.
    ZipPageName.prepend({});
    PageTotal = ZipPageName.size() - 1;
}

bool NewSmartCanvas::showZipPage(const ZipPageList::Page &page)
{
    const QString folder = emptiedExtractionFolder();
    if (folder.isEmpty() || !MyUnZipKit)
        return false;
    // Only the last part of the entry's name is used, so a name with folders in it still lands
    // inside the extraction folder.
    const FsItem target = FsItem(folder).child(ZipPageList::lastPathPart(page.name));
    if (target.isNull())
        return false;
    const ZipReader::Extraction extraction =
        MyUnZipKit->extractTo(page.index, target.path(), maxZipEntryBytes);
    // Only an oversize entry is reported; other extraction or decoding failures just return false.
    if (extraction == ZipReader::Extraction::TooLarge)
        MessageSink::show(tooLargeEntryMessage(page.name));
    if (extraction != ZipReader::Extraction::Done)
        return false;
    const QImage picture(target.path());
    if (picture.isNull())
        return false;
    SetNewPicture(picture);
    return true;
}

// Entries are unlinked, never followed, so nothing outside the folder is touched.
QString NewSmartCanvas::emptiedExtractionFolder() const
{
    const FsItem folder(PrivateTempFolder::filePath(QStringLiteral("Brisquel2-temp")));
    if (folder.isNull())
        return {};
    // Made on every call, and any earlier extraction is deleted, so the folder holds only the page
    // about to be extracted.
    folder.createAsFolder();
    const QList<FsItem> items = folder.trueItems();
    for (auto item = items.crbegin(); item != items.crend(); ++item)
        item->remove();
    // A path that is not a real folder, such as a symbolic link, gives "" and no page is
    // extracted.
    return folder.isDirectory() && !folder.isSymLink() ? folder.path() : QString();
}

bool NewSmartCanvas::GetPictureFromFi(const FsItem &file)
{
    // A PDF is opened at its first page through the PDF path; anything else is decoded directly as
    // an image.
    if (isExtension(file.name(), QLatin1StringView("pdf")))
        return GetPageFromFi(file, 1);
    const QImage picture(file.path());
    if (picture.isNull())
        return false;
    SetNewPicture(picture);
    takeAsCurrentFile(file);
    // A plain picture has no page number, so ReturnPageNum gives -1 after this.
    PdfOrNot = false;
    return true;
}

void NewSmartCanvas::PageManipulation(PageStep kind)
{
    // Any step other than the four known kinds is reported and ignored.
    if (kind != PageStep::FirstPage && kind != PageStep::PreviousPage &&
        kind != PageStep::NextPage && kind != PageStep::LastPage) {
        MessageSink::show(wrongStepMessage);
        return;
    }
    if (PictureFi.isNull())
        return;
    // A copy is passed, because loading can reassign PictureFi while the call is still using the
    // file.
    const FsItem file = PictureFi;
    // Steps at either end do nothing. LastPage also needs a known total of at least 1.
    if (kind == PageStep::FirstPage && PageNum > 1)
        GetPageFromFi(file, 1);
    else if (kind == PageStep::PreviousPage && PageNum > 1)
        GetPageFromFi(file, PageNum - 1);
    else if (kind == PageStep::NextPage && PageNum < PageTotal)
        GetPageFromFi(file, PageNum + 1);
    else if (kind == PageStep::LastPage && PageTotal >= 1 && PageNum != PageTotal)
        GetPageFromFi(file, PageTotal);
}

void NewSmartCanvas::clear()
{
    // SetNewPicture also drops any PDF job still running, so no late result can refill the cleared
    // canvas.
    SetNewPicture({});
    PictureFi = FsItem();
    currentFileStamp = {};
    MyUnZipKit.reset();
    ZipPageName.clear();
    PageTotal = 0;
    PageNum = 0;
    PdfOrNot = false;
}

qint64 NewSmartCanvas::ReturnPageNum() const
{
    // Gives PageNum only while PdfOrNot is set, and -1 otherwise.
    return PdfOrNot ? PageNum : -1;
}

FsItem NewSmartCanvas::ReturnPictureFi() const
{
    return PictureFi;
}

QStringList NewSmartCanvas::zipPageNames() const
{
    QStringList names;
    // The empty first entry is included, so each name's index equals its page number.
    for (const ZipPageList::Page &page : ZipPageName)
        names.append(page.name);
    return names;
}
