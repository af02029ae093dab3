// The small index files read whole when a dictionary opens: "PageIndex", "Pimg", "format",
// "TOC", "KWTB", "Text" and "TextStyle", cut from the input at NUL bytes, then the page and
// text methods that use what was read.

#include "dictionary/dicitem.h"
#include "platform/messagesink.h"

#include <cstdint>
#include <cstdlib>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace {

const QStringList indexFiles{"PageIndex", "Pimg", "format", "TOC", "KWTB", "Text", "TextStyle"};

// A dictionary folder whose generated items exist, so that opening writes nothing.
QString dictionaryFolder()
{
    static QTemporaryDir tmp;
    const QDir folder(tmp.path());
    for (const char *name : {"FW", "BW", "mImg", "mImg/01", "mPimg"})
        folder.mkpath(QString::fromLatin1(name));
    QFile(folder.filePath(QStringLiteral("ImageIndex"))).open(QIODevice::WriteOnly);
    MessageSink::setHandler([](const QString &) {});
    return tmp.path();
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString folder = dictionaryFolder();
    const QList<QByteArray> parts =
        QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)).split('\0');
    for (qsizetype i = 0; i < indexFiles.size(); ++i)
        write(folder + u'/' + indexFiles[i], parts.value(i));

    DicItem dic;
    dic.Make(FsItem(folder));
    if (!dic.isOpen())
        std::abort();
    const QString word = QString::fromUtf8(parts.value(indexFiles.size()));
    dic.SearchWord = word;
    dic.Search_page();
    dic.SetPDFandPage(word);
    dic.ReturnBookPage();
    dic.ReturnErrata();
    for (const QString &line : dic.TOC)
        dic.SetPDFandPage(line.section(u'\t', 0, 0));
    dic.ReturnText(word.size() - 1);
    dic.ReturnText(dic.TextArray.size());
    return 0;
}
