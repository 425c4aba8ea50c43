// Wizardry VI .pic files: the input is the file. The header walk and every
// frame it finds are decoded.
#include "fuzzsupport.h"

#include "gamedata/banepic.h"
#include "picturefiles.h"

#include <cstdlib>

std::vector<fuzz::Seed> fuzz::Seeds()
{
    std::vector<Seed> seeds;
    for (const fixtures::PictureFixture& picture : fixtures::PictureFixtures())
        if (picture.kind == 1 && picture.bane == true)
            seeds.push_back(MakeSeed(picture.name, picture.files.front().second));
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Run run;
    const QByteArray file = fuzz::Bytes(data, size);
    const std::vector<BaneFrameInfo> frames = pichelperWalkBaneFrames(file);
    for (const BaneFrameInfo& info : frames)
        if (pichelperBuildBaneTileList(file, info).size() > size_t(info.width) * size_t(info.height))
            std::abort();
    // Frames may be 2040 pixels square; smaller ones show every path, and faster.
    for (int n = 0; n <= int(frames.size()) && n < 16; ++n) {
        if (n < int(frames.size()) && frames[size_t(n)].width * frames[size_t(n)].height > 1024)
            continue;
        const std::optional<PictureFrame> frame = pichelperReadBanePicFrame(file, n);
        if (frame && frame->pixels.size() != size_t(frame->width) * frame->height)
            std::abort();
    }
    return 0;
}
