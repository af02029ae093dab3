#pragma once

#include <QString>

// A large PDF of scanned-looking pages, kept outside the source tree and made on first use.
namespace ScannedPdf {

// The file's path, made when missing; "" when it cannot be made.
QString ensure(int pageCount);

} // namespace ScannedPdf
