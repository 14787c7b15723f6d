// SPDX-License-Identifier: MIT
#include "platform/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace
{

const QString TranslatorName = QStringLiteral("ormiza-qtbase-ru");

} // namespace

bool InstallPlatformTranslations()
{
    QCoreApplication *Gui = QCoreApplication::instance();
    if (Gui == nullptr)
        return false;
    if (Gui->findChild<QTranslator *>(TranslatorName, Qt::FindDirectChildrenOnly) != nullptr)
        return true;
    auto *Translator = new QTranslator(Gui);
    Translator->setObjectName(TranslatorName);
    // Russian regardless of the locale, which still decides how numbers are written.
    // Qt's own translations where Qt is installed, else those the program carries (Windows).
    if (!Translator->load(QStringLiteral("qtbase_ru"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        !Translator->load(QStringLiteral("qtbase_ru"), QStringLiteral(":/i18n")))
    {
        delete Translator;
        return false;
    }
    return QCoreApplication::installTranslator(Translator);
}
