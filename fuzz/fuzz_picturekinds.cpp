// The picture file kinds but .pic: the input's first byte picks the kind, the
// rest is the file (for portraits, 16 bytes of the "vcport0.vga" header first).
// The first frames and the one past the count are read; the first is written
// back and must read the same, and the first two frames are exchanged.
#include "fuzzsupport.h"

#include "gamedata/globals.h"
#include "gamedata/picturefiles.h"
#include "gamedata/wizardrydata.h"
#include "picturefiles.h"

#include <cstdlib>

namespace {

constexpr ImageFileType kKinds[] = {kFrameFile,    kCodsPortraits, kBitFont,  kEgaTiles,
                                    kEgaPortraits, kEgaScreen,     kVgaScreen};
const char* const kNames[] = {"vcfont1.vga", "portdata.vga", "vbfont2.vga", "wfont1.ega",
                              "wport1.ega",  "titlepag.ega", "mainscrn.vga"};

} // namespace

std::vector<fuzz::Seed> fuzz::Seeds()
{
    // The first byte picks the kind in the order of the list above; portraits take the size header first.
    const int kindOrder[] = {0, -1, 1, 2, 3, 4, 5, 6};
    std::vector<Seed> seeds;
    for (const fixtures::PictureFixture& picture : fixtures::PictureFixtures()) {
        if (picture.kind == 1)
            continue;
        QByteArray seed(1, char(kindOrder[picture.kind]));
        if (picture.files.size() > 1)
            seed += picture.files.back().second.left(16);
        seeds.push_back(MakeSeed(picture.name, seed + picture.files.front().second));
    }
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Run run;
    QByteArray input = fuzz::Bytes(data, size);
    if (input.isEmpty())
        return 0;
    const size_t pick = uint8_t(input[0]) % std::size(kKinds);
    const ImageFileType kind = kKinds[pick];
    const QString name = kNames[pick];
    input.remove(0, 1);
    const QString folder = fuzz::FreshGameFolder();
    if (kind == kCodsPortraits) {
        fuzz::WriteGameFile(folder, "vcport0.vga", input.left(16));
        input.remove(0, 16);
    }
    fuzz::WriteGameFile(folder, name, input);

    CWizardryData wiz;
    g_pWizData = &wiz;
    wiz.m_strWizPath = folder;
    std::optional<PictureFrame> first;
    for (const int n : fuzz::FramesToRead(GetImageFrameCount(kind, name), 8)) {
        std::optional<PictureFrame> frame = ReadImageFrame(kind, name, n);
        if (frame && frame->pixels.size() != size_t(frame->width) * frame->height)
            std::abort();
        if (n == 0)
            first = std::move(frame); // read once: the write below starts from it
    }
    if (first) {
        const std::optional<std::array<uint8_t, kFontGlyphs>> widths = pichelperReadGlyphWidths(name);
        if (WriteImageFrame(kind, name, 0, *first, widths ? (*widths)[0] : 0)) {
            const std::optional<PictureFrame> again = ReadImageFrame(kind, name, 0);
            if (!again || again->pixels != first->pixels)
                std::abort();
        }
        SwapImageFrames(kind, name, 0);
    }
    g_pWizData = nullptr;
    return 0;
}
