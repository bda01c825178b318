// Arbitrary bytes as a convention-card document from another member: the reader must survive every
// input in time linear in its length, and a document it accepts must read back the same once written,
// with a size in UTF-8 that the editor's limit can count.
//
// Input layout: the bytes are the document's UTF-8 text, as it comes off the wire.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <wx/log.h>
#include <wx/string.h>

#include "conventions/carddocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        wxLog::EnableLogging(false);
        return true;
    }();
    (void)quiet;
    const wxString text = wxString::FromUTF8(reinterpret_cast<const char*>(data), size);
    JsonValue document;
    JsonReadReport report;
    const bool ok = ReadCardDocument(text, document, &report);
    if (report.warnings.size() > 101 || report.errors.size() > static_cast<size_t>(MaxCardDocumentErrors))
        std::abort();
    if (!ok)
        return 0;
    // Saved again, the card reads back without an error and writes the same text.
    for (bool styled : {false, true}) {
        SetCardDocumentStyled(styled);
        const wxString written = WriteCardDocument(document);
        if (Utf8Length(written) != written.utf8_str().length())
            std::abort();
        JsonValue again;
        if (!ReadCardDocument(written, again) || WriteCardDocument(again) != written)
            std::abort();
    }
    SetCardDocumentStyled(false);
    return 0;
}
