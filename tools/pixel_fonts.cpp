// SPDX-License-Identifier: MIT
#include "pixel_fonts.h"

#include <stdexcept>
#include <string>

namespace Pictures
{

namespace
{

// Turns one mark of a glyph row into the share of ink it lays down. It runs for every cell each
// time a letter is drawn, not when the font is built, so an unknown mark only shows once that
// letter is drawn.
double Coverage(char Mark)
{
    switch (Mark)
    {
    case '#':
        return 1.0;
    case '%':
        return 0.75;
    case '+':
        return 0.5;
    case '-':
        return 0.25;
    case '.':
        return 0.0;
    default:
        // The offending character goes into the message, so the bad glyph row can be found.
        throw std::invalid_argument(std::string("unknown mark in a glyph: ") + Mark);
    }
}

// Capitals 8 rows, the lowered small letters 5 or 6; stems two pixels wide, curves and
// diagonals shaded.
std::vector<TGlyph> LabelGlyphs()
{
    // The rows are string views of string literals, which have static storage, so they stay valid
    // in the font after this vector is gone.
    return {
        {U'V',
         {
             "%#-.-#%",
             "+#+.+#+",
             "-##.##-",
             ".%#-#%.",
             ".+#%#+.",
             ".-###-.",
             "..###..",
             "..+#+..",
         }},
        {U'T',
         {
             "######",
             "######",
             "..##..",
             "..##..",
             "..##..",
             "..##..",
             "..##..",
             "..##..",
         }},
        {U'1',
         {
             ".-##",
             "-###",
             "#%##",
             "..##",
             "..##",
             "..##",
             "..##",
             "..##",
         }},
        {U'R',
         {
             "######-.",
             "##...-##",
             "##....##",
             "##...-##",
             "######-.",
             "##.-##..",
             "##..%#+.",
             "##...##%",
         }},
        {U'C',
         {
             "..+%##%.",
             ".%##%###",
             "%#%.....",
             "##......",
             "##......",
             "%#%.....",
             ".%##%###",
             "..+%##%.",
         }},
        {U'U',
         {
             "##..##",
             "##..##",
             "##..##",
             "##..##",
             "##..##",
             "##..##",
             "+#%%#+",
             ".+##+.",
         }},
        {U'б',
         {
             "-####",
             "##...",
             "####-",
             "##.##",
             "##.##",
             "-###-",
         }},
        {U'в',
         {
             "####-",
             "##.##",
             "####-",
             "##.##",
             "####-",
         }},
        {U'o',
         {
             "-###-",
             "##.##",
             "##.##",
             "##.##",
             "-###-",
         }},
    };
}

// One-pixel strokes; "д" takes the form with a rising stroke, as tall as the capital.
std::vector<TGlyph> SideGlyphs()
{
    // Only '#' and '.' appear here, so each pixel gets either full ink or none and no mixing with
    // the background takes place.
    return {
        {U'В',
         {
             "###.",
             "#..#",
             "#..#",
             "###.",
             "#..#",
             "#..#",
             "###.",
         }},
        {U'ы',
         {
             "#...#",
             "#...#",
             "###.#",
             "#.#.#",
             "###.#",
         }},
        {U'х',
         {
             "#...#",
             ".#.#.",
             "..#..",
             ".#.#.",
             "#...#",
         }},
        {U'о',
         {
             ".##.",
             "#..#",
             "#..#",
             "#..#",
             ".##.",
         }},
        {U'д',
         {
             ".##.",
             "...#",
             ".###",
             "#..#",
             "#..#",
             "#..#",
             ".##.",
         }},
    };
}

// Two-pixel strokes both ways; capital and "!" 11 rows, small letters 8.
std::vector<TGlyph> CalculateGlyphs()
{
    // Twice the spacing of the label and side fonts goes with the two-pixel strokes; "!" is two
    // columns wide, and its two blank rows make the gap above the dot.
    return {
        {U'Р',
         {
             "########.",
             "#########",
             "##.....##",
             "##.....##",
             "##.....##",
             "#########",
             "########.",
             "##.......",
             "##.......",
             "##.......",
             "##.......",
         }},
        {U'а',
         {
             ".######.",
             "########",
             "......##",
             ".#######",
             "########",
             "##....##",
             "########",
             ".#######",
         }},
        {U'с',
         {
             ".######.",
             "########",
             "##....##",
             "##......",
             "##......",
             "##....##",
             "########",
             ".######.",
         }},
        {U'ч',
         {
             "##....##",
             "##....##",
             "##....##",
             "########",
             ".#######",
             "......##",
             "......##",
             "......##",
         }},
        {U'и',
         {
             "##....##",
             "##...###",
             "##..####",
             "##.##.##",
             "####..##",
             "###...##",
             "##....##",
             "##....##",
         }},
        {U'т',
         {
             "########",
             "########",
             "...##...",
             "...##...",
             "...##...",
             "...##...",
             "...##...",
             "...##...",
         }},
        {U'ь',
         {
             "##......",
             "##......",
             "##......",
             "#######.",
             "########",
             "##....##",
             "########",
             "#######.",
         }},
        {U'!',
         {
             "##",
             "##",
             "##",
             "##",
             "##",
             "##",
             "##",
             "..",
             "..",
             "##",
             "##",
         }},
    };
}

// Two-pixel strokes, corners and diagonal steps half shaded; capital and "д" 12 rows, the
// other small letters 9.
std::vector<TGlyph> ExitGlyphs()
{
    // Of the partial marks only '+' (half ink) appears, on the corners and diagonal steps.
    return {
        {U'В',
         {
             "#######+",
             "########",
             "##....##",
             "##....##",
             "##...+##",
             "#######+",
             "########",
             "##....##",
             "##....##",
             "##....##",
             "########",
             "#######+",
         }},
        {U'ы',
         {
             "##......##",
             "##......##",
             "##......##",
             "######+.##",
             "#######.##",
             "##...##.##",
             "##...##.##",
             "#######.##",
             "######+.##",
         }},
        {U'х',
         {
             "##....##",
             "+##..##+",
             ".##..##.",
             ".+####+.",
             "..####..",
             ".+####+.",
             ".##..##.",
             "+##..##+",
             "##....##",
         }},
        {U'о',
         {
             "+#####+",
             "#######",
             "##...##",
             "##...##",
             "##...##",
             "##...##",
             "##...##",
             "#######",
             "+#####+",
         }},
        {U'д',
         {
             ".######+",
             ".#######",
             "......##",
             "+#######",
             "########",
             "##....##",
             "##....##",
             "##....##",
             "##....##",
             "##....##",
             "########",
             "+######+",
         }},
    };
}

} // namespace

// Checks every glyph before storing it: it must have at least one row, and all its rows must be as
// wide as the first, because Width and Draw take a letter's width from its first row alone.
TPixelFont::TPixelFont(int Spacing, std::vector<TGlyph> Glyphs) : FSpacing(Spacing)
{
    for (TGlyph &Glyph : Glyphs)
    {
        if (Glyph.Rows.empty())
            throw std::invalid_argument("a glyph without rows");
        for (std::string_view Row : Glyph.Rows)
            if (Row.size() != Glyph.Rows.front().size())
                throw std::invalid_argument("a glyph with rows of different widths");
        // The letter is copied out before the glyph is moved into the map, so the key never
        // depends on the object being moved from. If a letter appears twice, std::map::emplace
        // keeps the first glyph and drops the later one.
        const char32_t Letter = Glyph.Letter;
        FGlyphs.emplace(Letter, std::move(Glyph));
    }
}

// A letter with no glyph throws, so Width and Draw fail on the first unknown letter rather than
// skipping it.
const TGlyph &TPixelFont::Find(char32_t Letter) const
{
    const auto Found = FGlyphs.find(Letter);
    if (Found == FGlyphs.end())
        throw std::invalid_argument("the font has no letter U+" +
                                    std::to_string(static_cast<unsigned>(Letter)));
    return Found->second;
}

// Adds each letter's width and one spacing after it, then takes back the spacing after the last
// letter. For example, in CalculateFont "Ра" gives 9 + 2 + 8 + 2 = 21, minus 2 = 19.
int TPixelFont::Width(std::u32string_view Text) const
{
    int Result = 0;
    for (char32_t Letter : Text)
        Result += static_cast<int>(Find(Letter).Rows.front().size()) + FSpacing;
    // Without this check, empty text would come out as minus the spacing instead of zero.
    return Text.empty() ? 0 : Result - FSpacing;
}

int TPixelFont::Draw(TCanvas &Canvas, int X, int Baseline, std::u32string_view Text, TRgb Ink) const
{
    for (char32_t Letter : Text)
    {
        const TGlyph &Glyph = Find(Letter);
        // Bottom-aligns letters of different heights. An 8-row glyph on Baseline 20 gets Top 13,
        // so its rows fill 13 to 20 and its last row lands on the baseline, while a 5-row glyph on
        // the same baseline starts at 16.
        const int Top = Baseline - static_cast<int>(Glyph.Rows.size()) + 1;
        for (std::size_t Row = 0; Row < Glyph.Rows.size(); ++Row)
            for (std::size_t Column = 0; Column < Glyph.Rows[Row].size(); ++Column)
            {
                const double Cover = Coverage(Glyph.Rows[Row][Column]);
                // Cells with no ink are skipped, so the background shows through the gaps and
                // around the letter.
                if (Cover == 0.0)
                    continue;
                const int Px = X + static_cast<int>(Column);
                const int Py = Top + static_cast<int>(Row);
                // The new colour is worked out from the pixel already on the canvas, so partial
                // marks take on the colour beneath them, as the header describes.
                Canvas.SetPixel(Px, Py, Blend(Canvas.Pixel(Px, Py), Ink, Cover));
            }
        // Moves to the next letter's first column: this glyph's width plus the spacing. After the
        // loop, one spacing is taken back so the result is the column just after the last letter.
        X += static_cast<int>(Glyph.Rows.front().size()) + FSpacing;
    }
    return X - FSpacing;
}

// A function-local static is built on the first call and shared by every later one, and C++ makes
// its initialisation thread-safe. If a glyph fails the constructor's checks, the exception reaches
// that first caller, and the next call tries to build the font again.
const TPixelFont &LabelFont()
{
    static const TPixelFont Font(1, LabelGlyphs());
    return Font;
}

const TPixelFont &SideFont()
{
    static const TPixelFont Font(1, SideGlyphs());
    return Font;
}

// Spacing 2, as in ExitFont; LabelFont and SideFont use 1.
const TPixelFont &CalculateFont()
{
    static const TPixelFont Font(2, CalculateGlyphs());
    return Font;
}

const TPixelFont &ExitFont()
{
    static const TPixelFont Font(2, ExitGlyphs());
    return Font;
}

} // namespace Pictures
