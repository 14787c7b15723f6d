// SPDX-License-Identifier: MIT
// What Qt itself shows in the window (a field's context menu, the buttons of an error report) is
// Russian like the window, whatever the user's locale.

#include "gui_fixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include <memory>

namespace
{

using Translation = OrmizaWindow;

// The words of a menu entry or button, without its shortcut (Ctrl+Z is Latin in any language).
QString Words(const QString &Text)
{
    return Text.section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
}

bool HasLatinLetters(const QString &Text)
{
    for (QChar C : Text)
        if ((C >= QLatin1Char('a') && C <= QLatin1Char('z')) ||
            (C >= QLatin1Char('A') && C <= QLatin1Char('Z')))
            return true;
    return false;
}

bool HasCyrillicLetters(const QString &Text)
{
    for (QChar C : Text)
        if (C.script() == QChar::Script_Cyrillic)
            return true;
    return false;
}

TEST_F(Translation, AFieldsContextMenuIsRussian)
{
    Show();
    W->Edit1->SetText(QStringLiteral("12"));
    const std::unique_ptr<QMenu> Menu(W->Edit1->createStandardContextMenu());
    int Entries = 0;
    for (const QAction *Action : Menu->actions())
    {
        if (Action->isSeparator())
            continue;
        ++Entries;
        const QString Text = Words(Action->text());
        EXPECT_TRUE(HasCyrillicLetters(Text)) << Text.toStdString();
        EXPECT_FALSE(HasLatinLetters(Text)) << Text.toStdString();
    }
    EXPECT_GE(Entries, 7) << "undo, redo, cut, copy, paste, delete, select all";
}

// The report's own button is Qt's Russian "OK" (Qt's translators keep the Latin letters); the
// other buttons Qt gives a message box are Russian words.
TEST_F(Translation, AnErrorReportsButtonsAreQtsRussian)
{
    QString Ok;
    ReadNextMessageBox(
        [&](QMessageBox &Box)
        {
            ASSERT_NE(Box.button(QMessageBox::Ok), nullptr);
            Ok = Words(Box.button(QMessageBox::Ok)->text());
        });
    App.SetExceptionReport(nullptr);
    App.ShowException(EZeroDivide());
    EXPECT_EQ(Ok.toStdString(),
              Words(QCoreApplication::translate("QPlatformTheme", "OK")).toStdString());
    for (const char *Button : {"Cancel", "Close", "&Yes", "&No", "Retry", "Ignore"})
    {
        const QString Text = Words(QCoreApplication::translate("QPlatformTheme", Button));
        EXPECT_TRUE(HasCyrillicLetters(Text)) << Button << ": " << Text.toStdString();
    }
}

// Installing the translations makes Qt ask at once which way the language runs. The answer is
// given without reading the translations, and must be the one they hold.
TEST_F(Translation, TheLayoutRunsAsQtsRussianSays)
{
    const char *Context = "QGuiApplication";
    const char *Source = "QT_LAYOUT_DIRECTION";
    const char *Comment = "Translate this string to the string 'LTR' in left-to-right languages or "
                          "to 'RTL' in right-to-left languages (such as Hebrew and Arabic) to get "
                          "proper widget layout.";
    QTranslator File;
    ASSERT_TRUE(File.load(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                          QStringLiteral("/qtbase_ru.qm")) ||
                File.load(QStringLiteral(":/i18n/qtbase_ru.qm")));
    EXPECT_EQ(File.translate(Context, Source, Comment).toStdString(), "LTR");
    EXPECT_EQ(QCoreApplication::translate(Context, Source, Comment).toStdString(), "LTR");
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
}

} // namespace
