// SPDX-License-Identifier: MIT
#pragma once

// The window is Russian whatever the user's locale, so what Qt itself shows in it (the buttons
// of an error report, a field's context menu) is Russian too.

// Loads Qt's own Russian translations (Debian's qt6-translations-l10n) into the running
// application, once. Without the files Qt's English texts stay; returns whether they loaded.
bool InstallPlatformTranslations();
