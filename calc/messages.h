// SPDX-License-Identifier: MIT
#pragma once

// The error messages the window shows, word for word, for every front end that must show the
// same: the window, ormiza-calc's quotes and the web edition. The window is in Russian, and so
// are its messages.

#include "calc/errors.h"

#include <string>
#include <string_view>

// Text as a message quotes it (the quote marks are the message's): at most 40 UTF-16 units and
// then an ellipsis, never half a character; control and format characters and halves of
// characters (unpaired surrogates) shown as U+FFFD, so that a hostile text can neither rewrite a
// terminal nor hide in the message; and a text with right-to-left characters isolated between
// U+2068 and U+2069, so that it cannot reorder the message around it. Other texts go without
// these marks: invisible, they would only come along when the message is copied.
std::u16string QuotedText(std::u16string_view Text);

// Whether QuotedText isolated the text. A message that begins with such a quote must start with
// a left-to-right mark: a message box decides a paragraph's direction by its first strong
// character without looking past isolation marks, and would lay the whole message out right to
// left.
bool IsIsolated(std::u16string_view Quoted);

// The whole message for a field's text that is no number, final stop included, in UTF-8:
// "«…» не является правильным числом.", with a left-to-right mark in front when the quote is
// isolated.
std::string NotANumberMessage(std::u16string_view Text);

// The words for a calculation's fault, final stop included, in UTF-8; empty for TFault::None and
// TFault::NotANumber, whose message is the text's (NotANumberMessage).
std::string FaultMessage(TFault Fault);
