/*
 * Initialize builds one PDF FileType and stores it twice in a function-local static, as pdf and as
 * the only entry of all. Both getters therefore hand out the same object.
 */
#include "text/filetypes1.h"

namespace {

struct FileTypesState
{
    std::shared_ptr<const FileType> pdf;
    QList<std::shared_ptr<const FileType>> all;
};

FileTypesState &state()
{
    static FileTypesState fileTypes;
    return fileTypes;
}

} // namespace

namespace FileTypes1 {

void Initialize()
{
    auto pdf = std::make_shared<FileType>();
    pdf->Name = QStringLiteral("application/pdf");
    pdf->Extensions = QStringLiteral(".pdf");
    pdf->MacType = QStringLiteral("PDF ");
    pdf->MacCreator = QStringLiteral("prvw");
    // No MIME type is set here; the MIME name is kept in Name instead.
    pdf->MimeType = QString();
    pdf->Imported = true;
    pdf->ConformsTo = QStringLiteral("public.data, public.composite-content");
    pdf->UTI = QStringLiteral("com.adobe.pdf");

    FileTypesState &fileTypes = state();
    // Running Initialize again replaces both entries, and shared pointers that callers still hold
    // keep the previous object alive.
    fileTypes.pdf = pdf;
    fileTypes.all = {fileTypes.pdf};
}

std::shared_ptr<const FileType> Pdf()
{
    return state().pdf;
}

const QList<std::shared_ptr<const FileType>> &pAllFileTypes()
{
    return state().all;
}

} // namespace FileTypes1
