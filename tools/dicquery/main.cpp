// dicquery [--keyword K] [--select N] [--peak-memory] FOLDER MODE WORD
//
// Opens a dictionary folder, searches WORD (already in search form) in MODE 0-4 and prints
// the status text, then one line per row: display text, TAB, row tag. With --select it then
// shows row N as the main window would (or the page a page search made current) and prints
// the page file and number, the book page, the PDF page and the errata note. With
// --peak-memory it ends by printing its peak resident memory on the error output. WORD is
// searched as given, a leading U+FEFF included.
//
// Exit status: 0 when the search ran (a hit, no hit, or a page search of either outcome);
// 1 when FOLDER cannot be opened as a dictionary; 2 for wrong arguments; 3 when the search
// failed: an invalid pattern, a pattern too costly to match or a list that cannot be read. Each
// failure says why on the error output, a pattern too costly in the main window's words.

#include "dictionary/dicitem.h"
#include "dictionary/searchtoocostly.h"
#include "dictionary/vectorwordlistsink.h"
#include "platform/fields.h"

#include <cstdio>
#include <exception>
#include <limits>
#include <optional>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>

namespace {

enum ExitStatus { Done = 0, CannotOpen = 1, WrongArguments = 2, SearchFailed = 3 };

struct Query
{
    QString folder;
    qint64 mode = 0;
    QString word;
    qint64 keyword = -1;
    std::optional<qint64> selectedRow;
    bool peakMemory = false;
};

void print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

std::optional<qint64> integerOption(const QString &text, qint64 lowest, qint64 highest)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

// QCoreApplication::arguments() drops a leading U+FEFF, with which a search word may begin.
QStringList argumentsAsGiven(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        QStringDecoder decoder(QStringConverter::System,
                               QStringConverter::Flag::Stateless |
                                   QStringConverter::Flag::ConvertInitialBom);
        arguments.append(decoder.decode(QByteArrayView(argv[i])));
    }
    return arguments;
}

std::optional<Query> parseArguments(const QStringList &givenArguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Searches a dictionary folder as the main window does."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("keyword"), QStringLiteral("Keyword index (-1: none)."),
                      QStringLiteral("K"), QStringLiteral("-1")});
    parser.addOption({QStringLiteral("select"), QStringLiteral("Show row N, or the page found."),
                      QStringLiteral("N")});
    parser.addOption({QStringLiteral("peak-memory"),
                      QStringLiteral("Print the peak resident memory on the error output.")});
    parser.addPositionalArgument(QStringLiteral("FOLDER"), QStringLiteral("Dictionary folder."));
    parser.addPositionalArgument(
        QStringLiteral("MODE"),
        QStringLiteral("0 exact, 1 forward, 2 backward, 3 normal, 4 grep."));
    parser.addPositionalArgument(QStringLiteral("WORD"), QStringLiteral("Search word."));
    // A search word may begin with "-".
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    parser.process(givenArguments);

    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != 3) {
        print(stderr, QStringLiteral("dicquery: expected FOLDER MODE WORD"));
        return std::nullopt;
    }
    Query query;
    query.folder = arguments[0];
    query.word = arguments[2];
    const auto mode = integerOption(arguments[1], 0, 4);
    const auto keyword = integerOption(parser.value(QStringLiteral("keyword")), -1,
                                       std::numeric_limits<qint64>::max());
    if (!mode || !keyword) {
        print(stderr, QStringLiteral("dicquery: MODE must be 0 to 4 and K -1 or more"));
        return std::nullopt;
    }
    query.mode = *mode;
    query.keyword = *keyword;
    query.peakMemory = parser.isSet(QStringLiteral("peak-memory"));
    if (parser.isSet(QStringLiteral("select"))) {
        query.selectedRow = integerOption(parser.value(QStringLiteral("select")), 0,
                                          std::numeric_limits<qint64>::max());
        if (!query.selectedRow) {
            print(stderr, QStringLiteral("dicquery: N must be 0 or more"));
            return std::nullopt;
        }
    }
    return query;
}

// As the main window does when a row is selected: a tag of two fields is a text entry and
// its page location, a tag of one field the page location alone.
void selectRow(DicItem &dic, const QString &tag)
{
    const QString tab = QStringLiteral("\t");
    dic.SetPDFandPage(Fields::count(tag, tab) == 2 ? Fields::nth(tag, tab, 1) : tag);
}

void printCurrentPage(const DicItem &dic)
{
    const QString page = dic.PictureFi.isNull()
                             ? QString()
                             : dic.PictureFi.name() + u'#' + QString::number(dic.PdfPageNum);
    print(stdout, QStringLiteral("page: ") + page);
    print(stdout, QStringLiteral("book: ") + dic.ReturnBookPage());
    print(stdout, QStringLiteral("pdf: ") + dic.ReturnPDFpage());
    const FsItem errata = dic.ReturnErrata();
    print(stdout, QStringLiteral("errata: ") + (errata.isNull() ? QString() : errata.path()));
}

int run(const Query &query)
{
    const FsItem folder(query.folder);
    if (!DicItem::isDictionaryFolder(folder)) {
        print(stderr, QStringLiteral("dicquery: not a dictionary folder: ") + query.folder);
        return CannotOpen;
    }
    DicItem dic;
    VectorWordListSink rows;
    QString status;
    try {
        dic.Make(folder);
        if (!dic.isOpen()) {
            print(stderr, QStringLiteral("dicquery: cannot open ") + query.folder);
            return CannotOpen;
        }
    } catch (const std::exception &error) {
        print(stderr, QStringLiteral("dicquery: ") + QString::fromStdString(error.what()));
        return CannotOpen;
    }
    try {
        dic.SearchWord = query.word;
        status = dic.Search(SearchMode(query.mode), query.keyword, rows);
    } catch (const SearchTooCostly &) {
        // In the words the main window uses.
        print(stderr, SearchTooCostly::message());
        return SearchFailed;
    } catch (const std::exception &error) {
        print(stderr, QStringLiteral("dicquery: ") + QString::fromStdString(error.what()));
        return SearchFailed;
    }

    print(stdout, status);
    for (const auto &row : rows.rows())
        print(stdout, row.text + u'\t' + row.tag);
    if (!query.selectedRow)
        return Done;
    const bool pageSearch = rows.rowCount() == 0 && status.startsWith(u"【CURRENT SEARCH】");
    if (!pageSearch) {
        if (*query.selectedRow >= rows.rowCount())
            return Done;
        selectRow(dic, rows.rows().at(*query.selectedRow).tag);
    }
    printCurrentPage(dic);
    return Done;
}

// The process's own high-water mark: a parent's accounting of a child started from a large
// process counts that process's memory too.
void printPeakMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            print(stderr,
                  QStringLiteral("peak memory: ") + QString::fromLatin1(line.mid(6).simplified()));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const std::optional<Query> query = parseArguments(argumentsAsGiven(argc, argv));
    if (!query)
        return WrongArguments;
    const int status = run(*query);
    if (query->peakMemory)
        printPeakMemory();
    return status;
}
