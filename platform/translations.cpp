// SPDX-License-Identifier: MIT
#include "platform/translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>

#include <mutex>

namespace
{

const QString TranslatorName = QStringLiteral("ormiza-qtbase-ru");

// Qt's translations, read the first time Qt asks for one of its texts. The window shows none of
// them, so most runs never read the file: it stays out of the program's memory until a field's
// context menu or an error report needs it.
class TTranslationsOnDemand : public QTranslator
{
public:
    TTranslationsOnDemand(const QString &File, QObject *Parent) : QTranslator(Parent), FFile(File)
    {
    }

    bool isEmpty() const override { return false; }

    QString translate(const char *Context, const char *SourceText, const char *Disambiguation,
                      int N) const override
    {
        // Installing a translator makes Qt ask it at once which way the language runs, to set
        // the layout direction. Russian runs left to right: that answer needs no file.
        if (qstrcmp(Context, "QGuiApplication") == 0 &&
            qstrcmp(SourceText, "QT_LAYOUT_DIRECTION") == 0)
            return QStringLiteral("LTR");
        // Qt may ask from any thread. A file that cannot be read leaves Qt's English texts.
        std::call_once(FRead, [this] { static_cast<void>(FTranslations.load(FFile)); });
        return FTranslations.translate(Context, SourceText, Disambiguation, N);
    }

private:
    const QString FFile;
    mutable std::once_flag FRead;
    mutable QTranslator FTranslations;
};

} // namespace

bool InstallPlatformTranslations()
{
    QCoreApplication *Gui = QCoreApplication::instance();
    if (Gui == nullptr)
        return false;
    if (Gui->findChild<QTranslator *>(TranslatorName, Qt::FindDirectChildrenOnly) != nullptr)
        return true;
    // Russian regardless of the locale, which still decides how numbers are written.
    // Qt's own translations where Qt is installed, else those the program carries (Windows).
    QString File =
        QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm");
    if (!QFile::exists(File))
        File = QStringLiteral(":/i18n/qtbase_ru.qm");
    if (!QFile::exists(File))
        return false;
    auto *Translator = new TTranslationsOnDemand(File, Gui);
    Translator->setObjectName(TranslatorName);
    return QCoreApplication::installTranslator(Translator);
}
