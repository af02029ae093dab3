/*
 * Keeps the rows in a list and the selection as an index, and clears both together.
 */
#include "dictionary/vectorwordlistsink.h"

void VectorWordListSink::clear()
{
    m_rows.clear();
    m_selectedRow = -1;
}

void VectorWordListSink::addRow(const QString &text, const QString &tag)
{
    m_rows.append({text, tag});
}
