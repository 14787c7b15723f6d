// SPDX-License-Identifier: MIT
#pragma once

// How a message shows a text it refuses, in the window and in ormiza-calc alike.

#include <QString>
#include <QStringView>

// Text as a message quotes it (the quote marks are the message's): at most 40 UTF-16 units and
// then an ellipsis, never half a character; control and format characters and halves of
// characters (unpaired surrogates) shown as U+FFFD, so that a hostile text can neither rewrite a
// terminal nor hide in the message; and a text with right-to-left characters isolated between
// U+2068 and U+2069, so that it cannot reorder the message around it. Other texts go without
// these marks: invisible, they would only come along when the message is copied.
QString QuotedText(QStringView Text);

// Whether QuotedText isolated the text. A message that begins with such a quote must start with
// a left-to-right mark: a message box decides a paragraph's direction by its first strong
// character without looking past isolation marks, and would lay the whole message out right to
// left.
bool IsIsolated(QStringView Quoted);
