// SPDX-License-Identifier: MIT
#pragma once

// The core's quoting of a refused text (calc/messages.h) for messages written with Qt: the
// window's and ormiza-calc's quote a text alike, and as the web edition does.

#include <QString>
#include <QStringView>

// The text as a message quotes it: at most 40 UTF-16 units then an ellipsis, control and format
// characters and halves of characters as U+FFFD, and right-to-left text isolated.
QString QuotedText(QStringView Text);
