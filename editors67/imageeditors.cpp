/*
 * Opens the picture editor on one of the game's image files. A menu command is looked up in
 * kCommands, whose row gives the file, its kind and the zoom, with a second file for Bane where
 * there is one. EditImage then checks that the files exist, runs the editor modally and, if the
 * file was changed, has the shared game data rebuild what it draws from it. EditItemIcons takes
 * the same path without the table, starting at a given icon.
 */
#include "imageeditors.h"
#include "dlgeditimage.h"

#include "gamedata/edition.h"
#include "gamedata/filefunctions.h"
#include "gamedata/globals.h"
#include "gamedata/wizardrydata.h"
#include "platform/format.h"
#include "platform/gamefiles.h"
#include "platform/messagebox.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

namespace {

// What depends on a file and is drawn again once the editor wrote it.
enum class Refresh { None, ItemImages, MessageFont };

// One file as the editor is to open it: zoom is the starting magnification, refresh names what to
// rebuild after a change, and fontMode presets the drawing colours to 0 and kFontInk.
struct ImageFile {
    ImageFileType kind;
    const char* name;
    int zoom;
    Refresh refresh;
    bool fontMode = false;
};

// A command's file; Wizardry VI has a file of its own for some. The menu
// offers each edition only the commands it has files for.
struct ImageEditorCommand {
    int command;
    ImageFile file;
    std::optional<ImageFile> baneFile = std::nullopt;
};

// Named apart from the table because EditItemIcons opens the same two files.
constexpr ImageFile kItemIcons{kFrameFile, "vcfont1.vga", 24, Refresh::ItemImages};
constexpr ImageFile kBaneItemIcons{kEgaTiles, "wfont4.ega", 24, Refresh::ItemImages};

// A row without a third part uses its one file for whichever edition is loaded. Command 32793, for
// example, opens wfont3.ega in Bane and vbfont0.vga otherwise.
const ImageEditorCommand kCommands[] = {
    {32787, kItemIcons, kBaneItemIcons},
    {32788, {kCodsPortraits, "portdata.vga", 8, Refresh::None}},
    {32792, {kBitFont, "vbfont2.vga", 24, Refresh::MessageFont, true}},
    {32793,
     {kBitFont, "vbfont0.vga", 24, Refresh::MessageFont, true},
     ImageFile{kEgaTiles, "wfont3.ega", 24, Refresh::MessageFont}},
    {32794, {kBitFont, "vbfont1.vga", 24, Refresh::None, true}},
    {32795, {kBitFont, "vbfont3.vga", 24, Refresh::None, true}},
    {32796, {kFrameFile, "vcfont2.vga", 24, Refresh::ItemImages}},
    {32797, {kFrameFile, "vcfont3.vga", 24, Refresh::ItemImages}},
    {32799, {kEgaPortraits, "wport1.ega", 12, Refresh::None}},
    {32800, {kEgaPortraits, "wport2.ega", 12, Refresh::None}},
    {32801, {kEgaPortraits, "wport3.ega", 12, Refresh::None}},
    {32802, {kEgaScreen, "titlepag.ega", 2, Refresh::None}},
    {32803, {kEgaScreen, "graveyrd.ega", 2, Refresh::None}},
    {32804, {kEgaScreen, "dragonsc.ega", 2, Refresh::None}},
    {32805, {kVgaScreen, "mainscrn.vga", 2, Refresh::None}},
    {32806, {kVgaScreen, "tit1scrn.vga", 2, Refresh::None}},
    {32807, {kVgaScreen, "tit2scrn.vga", 2, Refresh::None}},
    {32808, {kVgaScreen, "vidscn01.vga", 2, Refresh::None}},
    {32809, {kVgaScreen, "vidscn02.vga", 2, Refresh::None}},
    {32810, {kVgaScreen, "vidscn03.vga", 2, Refresh::None}},
    {32811, {kVgaScreen, "vidscn04.vga", 2, Refresh::None}},
    {32812, {kVgaScreen, "vidscn05.vga", 2, Refresh::None}},
    {32813, {kVgaScreen, "starscrn.vga", 2, Refresh::None}},
    {32814, {kVgaScreen, "pcvwscrn.vga", 2, Refresh::None}},
    {32815, {kEgaTiles, "wfont1.ega", 24, Refresh::MessageFont}},
    {32816, {kEgaTiles, "wfont2.ega", 24, Refresh::MessageFont}},
};

// Copies the command column in table order, so a new row reaches ImageEditorCommands without a
// second list to maintain.
constexpr std::array<int, std::size(kCommands)> kCommandIds = [] {
    std::array<int, std::size(kCommands)> ids{};
    std::ranges::transform(kCommands, ids.begin(), &ImageEditorCommand::command);
    return ids;
}();

// The first file the editor needs that is not in the game folder; empty when all are.
QString MissingFile(const ImageFile& file)
{
    // Portraits need vcport0.vga beside the named file; for other kinds the second name is empty
    // and skipped.
    const QString names[] = {QString::fromLatin1(file.name),
                             file.kind == kCodsPortraits ? QStringLiteral("vcport0.vga") : QString()};
    // A negative length counts as missing, so a file of length 0 passes this test.
    for (const QString& name : names)
        if (!name.isEmpty() && GetFileLength(MakeGamePath(name)) < 0)
            return NativePath(MakeGamePath(name));
    return {};
}

bool EditImage(const ImageFile& file, int firstFrame, QWidget* parent)
{
    // Comes before the search for files, so that Gold users read why portraits cannot be edited
    // here instead of a message about a missing file.
    if (file.kind == kCodsPortraits && IsGold()) {
        MessageBox(parent,
                   QStringLiteral("The portraits of the Gold edition are bitmap files (RES/BITS/PCA and "
                                  "RES/BITS/PCB), which this editor does not edit."),
                   MB_ICONINFORMATION);
        return false;
    }
    if (const QString missing = MissingFile(file); !missing.isEmpty()) {
        MessageBox(parent, FormatText("%s is missing from the game folder: there is no picture to edit.", missing),
                   MB_ICONERROR);
        return false;
    }
    CDlgEditImage editor(parent);
    editor.setImageFile(file.kind, firstFrame, QString::fromLatin1(file.name));
    if (file.fontMode)
        editor.setDrawColors(0, kFontInk);
    editor.m_nZoom = file.zoom;
    editor.DoModal();
    // Leaving the editor without a changed file skips the rebuilding below, and EditItemIcons
    // passes the false on to its caller.
    if (!editor.fileChanged())
        return false;
    CWizardryData* wiz = GetWizData();
    // The game data hold pictures made from these files earlier; they would keep showing the old
    // contents until rebuilt.
    if (file.refresh == Refresh::ItemImages)
        wiz->UpdateNativeItemImageLists();
    else if (file.refresh == Refresh::MessageFont)
        wiz->reloadMessageFont();
    return true;
}

} // namespace

std::span<const int> ImageEditorCommands()
{
    return kCommandIds;
}

// The result says whether the command belongs to the table, not whether anything was edited: a
// missing file or an unchanged picture still gives true.
bool RunImageEditorCommand(int command, QWidget* parent)
{
    const auto row = std::ranges::find(kCommands, command, &ImageEditorCommand::command);
    if (row == std::end(kCommands))
        return false;
    // value_or falls back to the common file when the row names none for Bane. Menu commands start
    // at frame 0.
    EditImage(IsBane() ? row->baneFile.value_or(row->file) : row->file, 0, parent);
    return true;
}

bool EditItemIcons(int icon, QWidget* parent)
{
    return EditImage(IsBane() ? kBaneItemIcons : kItemIcons, icon, parent);
}
