// Wizardry VII and size-prefixed .pic files: the input is the file, taken in
// the variant its length gives. The first frames and the one past the count
// are read; then, unless the first frame is larger than 256 x 256 pixels,
// each edit of the first frames is made in memory, and what it leaves must
// read as the edit says: a frame written back reads the same, an inserted
// frame copies its neighbour, an exchange swaps two frames.
#include "fuzzsupport.h"

#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/picfile.h"
#include "gamedata/wizardrydata.h"
#include "picturefiles.h"

namespace {

struct Variant {
    std::optional<PictureFrame> (*read)(const QByteArray&, int);
    std::optional<QByteArray> (*write)(const QByteArray&, int, const PictureFrame&);
    std::optional<QByteArray> (*insert)(const QByteArray&, int);
    std::optional<QByteArray> (*remove)(const QByteArray&, int);
    std::optional<QByteArray> (*swap)(const QByteArray&, int);
    int (*count)(const QByteArray&);
};

const Variant kSized{pichelperReadSizedPicFrame,   pichelperWriteSizedPicFrame, pichelperInsertSizedPicFrame,
                     pichelperDeleteSizedPicFrame, pichelperSwapSizedPicFrames, pichelperGetSizedPicFrameCount};
const Variant kCods{pichelperReadCodsPicFrame,   pichelperWriteCodsPicFrame, pichelperInsertCodsPicFrame,
                    pichelperDeleteCodsPicFrame, pichelperSwapCodsPicFrames, pichelperGetCodsPicFrameCount};

// Both frames alike, or both unreadable.
bool Same(const std::optional<PictureFrame>& a, const std::optional<PictureFrame>& b)
{
    if (!a || !b)
        return !a && !b;
    return a->width == b->width && a->height == b->height && a->pixels == b->pixels;
}

// Each edit of the first frames, made in memory.
void Edit(const Variant& variant, const QByteArray& bytes, int count)
{
    const std::optional<PictureFrame> first = variant.read(bytes, 0);
    const std::optional<PictureFrame> second = variant.read(bytes, 1);
    if (first)
        if (const std::optional<QByteArray> written = variant.write(bytes, 0, *first))
            fuzz::Check(Same(variant.read(*written, 0), first));
    if (const std::optional<QByteArray> inserted = variant.insert(bytes, 0)) {
        fuzz::Check(variant.count(*inserted) == count + 1);
        fuzz::Check(Same(variant.read(*inserted, 1), variant.read(*inserted, 0)));
    }
    if (const std::optional<QByteArray> deleted = variant.remove(bytes, 0))
        fuzz::Check(variant.count(*deleted) == count - 1);
    if (const std::optional<QByteArray> swapped = variant.swap(bytes, 0)) {
        fuzz::Check(Same(variant.read(*swapped, 0), second));
        fuzz::Check(Same(variant.read(*swapped, 1), first));
    }
}

} // namespace

std::vector<fuzz::Seed> fuzz::Seeds()
{
    std::vector<Seed> seeds;
    for (const fixtures::PictureFixture& picture : fixtures::PictureFixtures())
        if (picture.kind == 1 && picture.bane == false)
            seeds.push_back(MakeSeed(picture.name, picture.files.front().second));
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Run run;
    const QByteArray file = fuzz::Bytes(data, size);
    CWizardryData wiz;
    g_pWizData = &wiz;
    g_byTransparentIndex = 255;
    const bool sized = PicVariantOfBytes(file) == kSizedPic;
    const Variant& variant = sized ? kSized : kCods;
    const QByteArray bytes = sized ? file.mid(4) : file;
    const int count = variant.count(bytes);
    for (const int n : fuzz::FramesToRead(count, 8)) {
        const std::optional<PictureFrame> frame = variant.read(bytes, n);
        fuzz::Check(!frame || frame->pixels.size() == size_t(frame->width) * frame->height);
    }
    // Packing a frame of up to 255 x 255 cells again only slows the fuzzer down.
    if (const std::optional<PictureFrame> first = variant.read(bytes, 0); !first || first->pixels.size() <= 256 * 256)
        Edit(variant, bytes, count);
    g_pWizData = nullptr;
    return 0;
}
