// patterndiff words french|english COUNT SEED FOLDER ALL_LINES_FILE
//     writes a dictionary folder of made-up headwords and all its lines in one file
// patterndiff patterns COUNT SEED
//     prints generated search patterns, one a line
// patterndiff compare ALL_LINES_FILE PATTERN_FILE [THREADS]
//     the search matcher beside plain PCRE2, one row per pattern
// patterndiff programs REFERENCE_DICQUERY DICQUERY FOLDER PATTERN_FILE [THREADS]
//     two builds of the query tool, Grep searches, one row per pattern
// patterndiff route PATTERN...
//     prints each pattern as written for RE2, or "PCRE2"
// patterndiff codepoints PATTERN...
//     each pattern the automaton takes beside plain PCRE2 on every code point, the differences
// Rows go to the standard output, the totals to the error output.

#include "codepointdiff.h"
#include "dictionary/automatonmatcher.h"
#include "dictionary/automatonpattern.h"
#include "matcherdiff.h"
#include "patterngenerator.h"
#include "platform/textlines.h"
#include "programdiff.h"
#include "wordlistmaker.h"

#include <cstdio>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

namespace {

enum ExitStatus { Done = 0, Failed = 1, WrongArguments = 2 };

std::optional<QStringList> readPatterns(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QStringList patterns = QString::fromUtf8(file.readAll()).split(u'\n');
    patterns.removeAll(QString());
    return patterns;
}

int threadsArgument(const QStringList &arguments, qsizetype index)
{
    return arguments.size() > index ? qMax(1, arguments.at(index).toInt()) : 1;
}

int words(const QStringList &arguments)
{
    if (arguments.size() != 6)
        return WrongArguments;
    const auto language = arguments.at(1) == u"english" ? WordListMaker::Language::English
                                                        : WordListMaker::Language::French;
    const QStringList lines =
        WordListMaker::lines(language, arguments.at(2).toInt(), arguments.at(3).toUInt());
    return WordListMaker::writeDictionary(lines, arguments.at(4), arguments.at(5)) ? Done : Failed;
}

int patterns(const QStringList &arguments)
{
    if (arguments.size() != 3)
        return WrongArguments;
    PatternGenerator generator(arguments.at(2).toUInt());
    QTextStream out(stdout);
    for (int i = arguments.at(1).toInt(); i > 0; --i)
        out << generator.next() << '\n';
    return Done;
}

int compare(const QStringList &arguments)
{
    if (arguments.size() < 3)
        return WrongArguments;
    const std::optional<QStringList> lines = TextLines::read(arguments.at(1));
    const std::optional<QStringList> patterns = readPatterns(arguments.at(2));
    if (!lines || !patterns)
        return Failed;
    QStringList nonEmpty = *lines;
    nonEmpty.removeAll(QString());
    QTextStream out(stdout);
    const MatcherDiff::Totals totals =
        MatcherDiff::run(nonEmpty, *patterns, threadsArgument(arguments, 3), out);
    std::fprintf(stderr,
                 "%d patterns: %d RE2, %d PCRE2, %d invalid; %d different; %d gave up "
                 "(%d of them RE2's); plain PCRE2 unfinished on %d\n",
                 totals.patterns, totals.automaton, totals.backtracking, totals.invalid,
                 totals.different, totals.gaveUp, totals.gaveUpOnAutomaton,
                 totals.referenceUnfinished);
    return Done;
}

int route(const QStringList &arguments)
{
    QTextStream out(stdout);
    for (const QString &pattern : arguments.mid(1)) {
        const std::optional<std::string> written = AutomatonPattern::of(pattern);
        const bool taken = AutomatonMatcher::of(pattern) != nullptr;
        out << pattern << '\t'
            << (taken ? QString::fromStdString(*written) : QStringLiteral("PCRE2")) << '\n';
    }
    return Done;
}

int codePoints(const QStringList &arguments)
{
    QTextStream out(stdout);
    const int different = CodePointDiff::run(arguments.mid(1), out);
    std::fprintf(stderr, "%d patterns: %d different\n", int(arguments.size() - 1), different);
    return Done;
}

int programs(const QStringList &arguments)
{
    if (arguments.size() < 5)
        return WrongArguments;
    const std::optional<QStringList> patterns = readPatterns(arguments.at(4));
    if (!patterns)
        return Failed;
    QTextStream out(stdout);
    const ProgramDiff::Totals totals =
        ProgramDiff::run({arguments.at(1), arguments.at(2), arguments.at(3)}, *patterns,
                         threadsArgument(arguments, 5), out);
    std::fprintf(stderr, "%d patterns: %d different; reference gave up %d, ours %d\n",
                 totals.patterns, totals.different, totals.referenceGaveUp, totals.gaveUp);
    return Done;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    const QString command = arguments.value(0);
    int status = WrongArguments;
    if (command == u"words")
        status = words(arguments);
    else if (command == u"patterns")
        status = patterns(arguments);
    else if (command == u"compare")
        status = compare(arguments);
    else if (command == u"route")
        status = route(arguments);
    else if (command == u"codepoints")
        status = codePoints(arguments);
    else if (command == u"programs")
        status = programs(arguments);
    if (status == WrongArguments)
        std::fprintf(stderr, "patterndiff: wrong arguments; see the head of main.cpp\n");
    return status;
}
