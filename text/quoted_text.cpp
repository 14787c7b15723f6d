// SPDX-License-Identifier: MIT
#include "text/quoted_text.h"

#include <algorithm>

namespace
{

constexpr char16_t FirstStrongIsolate = 0x2068;
constexpr char16_t PopDirectionalIsolate = 0x2069;

bool HoldsRightToLeft(QStringView S)
{
    return std::any_of(S.begin(), S.end(),
                       [](QChar C)
                       {
                           const QChar::Direction D = C.direction();
                           return D == QChar::DirR || D == QChar::DirAL || D == QChar::DirAN;
                       });
}

} // namespace

QString QuotedText(QStringView S)
{
    constexpr qsizetype MaxShown = 40;
    QString Shown;
    qsizetype I = 0;
    for (; I < S.size() && I < MaxShown; ++I)
    {
        const QChar C = S.at(I);
        const bool Paired = C.isHighSurrogate() && I + 1 < S.size() && S.at(I + 1).isLowSurrogate();
        if (Paired && I + 1 == MaxShown)
            break; // a whole character or none
        if (Paired)
        {
            Shown += C;
            Shown += S.at(++I);
        }
        else if (C.isSurrogate() || C.category() == QChar::Other_Control ||
                 C.category() == QChar::Other_Format)
            Shown += QChar(0xFFFD);
        else
            Shown += C;
    }
    if (I < S.size())
        Shown += QChar(0x2026); // ellipsis
    if (HoldsRightToLeft(Shown))
        return QChar(FirstStrongIsolate) + Shown + QChar(PopDirectionalIsolate);
    return Shown;
}

bool IsIsolated(QStringView Quoted)
{
    return Quoted.startsWith(QChar(FirstStrongIsolate));
}
