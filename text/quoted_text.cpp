// SPDX-License-Identifier: MIT
#include "text/quoted_text.h"

#include "calc/messages.h"

#include <string>
#include <string_view>

QString QuotedText(QStringView Text)
{
    const std::u16string Quoted =
        QuotedText(std::u16string_view(Text.utf16(), static_cast<std::size_t>(Text.size())));
    // Unit for unit: QString::fromStdU16String would take a leading U+FFFE, which a quote may
    // begin with, for a byte-swapped byte-order mark and swap the whole text.
    return QStringView(Quoted).toString();
}
