/*
 * Stores values in a QHash under each key's case-folded form, and folds every looked-up key the
 * same way, so keys that differ only in case share one entry and the last insert wins.
 */
#pragma once

#include <QHash>
#include <QString>

// A map whose keys match without regard to case ("01.PDF#012" finds "01.pdf#012").
template <typename T> class CiMap
{
public:
    void insert(const QString &key, const T &value) { m_values.insert(fold(key), value); }
    bool hasKey(const QString &key) const { return m_values.contains(fold(key)); }
    T value(const QString &key, const T &fallback = T()) const
    {
        return m_values.value(fold(key), fallback);
    }
    const T *find(const QString &key) const
    {
        auto it = m_values.constFind(fold(key));
        // The pointer is into the hash, so a later insert or clear can leave it dangling.
        return it == m_values.constEnd() ? nullptr : &it.value();
    }
    qsizetype size() const { return m_values.size(); }
    bool isEmpty() const { return m_values.isEmpty(); }
    void clear() { m_values.clear(); }
    void reserve(qsizetype size) { m_values.reserve(size); }

private:
    static QString fold(const QString &key) { return key.toCaseFolded(); }

    QHash<QString, T> m_values;
};
