#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QUrl>

// What an HTML text from a dictionary may read: regular files inside the dictionary's own
// folder, links resolved first, and data addresses. Decided from the file's kind alone,
// before anything opens it: a pipe, a device or a folder named by a page is never read. A
// name longer than the system takes is refused at once, so that no page costs a check more
// than a walk along its name.
class RequestPolicy
{
public:
    // TooLong: no file can have the name, a part of it or the whole being past the system's
    // bound; it is not looked for.
    enum class Verdict { Allowed, Missing, Refused, TooLong };

    // Nothing but data addresses when root is empty.
    explicit RequestPolicy(const QString &root = QString());

    // A file outside the root that may be read too: the text a viewer was handed.
    void allowFile(const QString &path);
    Verdict check(const QUrl &url) const;
    bool allows(const QUrl &url) const { return check(url) == Verdict::Allowed; }

private:
    static QString nearestExisting(QByteArray missingPath);
    bool isInside(const QString &canonicalPath) const;

    QString m_root;
    QSet<QString> m_files;
};
