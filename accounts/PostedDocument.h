#pragma once
// The rows a posted document is made of, for OpenedDocument: its header, its
// lines and its postings (found by the posting kind and the document's
// number in Trn_TrnNo) with their narrations.

#include "OpenedDocument.h"

#include <initializer_list>

namespace kovra {

// `header` and each of `lines` read the document's rows with its number
// bound last; `postingKind` is the code its postings carry ("RCPM", "SLS"),
// empty for a document without postings.
DocumentKind postedDocument(const QString& noun, const QString& header, std::initializer_list<QString> lines,
                            const QString& postingKind);

}  // namespace kovra
