// Every picture reader on every fixture file cut short at each 64th byte. The
// fuzz build runs this under the address sanitizer, which catches a read past
// a buffer.
#include "picturetest.h"

#include "gamedata/picfile.h"

using PictureTruncationTest = PictureFileTest;

TEST_F(PictureTruncationTest, EveryReaderOfAFileCutAtEach64thByteGivesNothingOrAWholeFrame)
{
    for (const fixtures::PictureFixture& fixture : fixtures::PictureFixtures())
        for (const auto& [name, bytes] : fixture.files) {
            put(fixture);
            for (qsizetype cut = 0; cut < bytes.size(); cut += 64) {
                SCOPED_TRACE(name.toStdString() + " cut at " + std::to_string(cut));
                WriteFileBytes(gameFile(name), bytes.left(cut));
                const auto kind = ImageFileType(fixture.kind);
                // A cut size-prefixed file is taken for a CODS one, whose count is any number.
                const int count = std::min(GetImageFrameCount(kind, fixture.name), int(fixture.frames.size()) + 8);
                for (int n = 0; n <= count; ++n) {
                    const std::optional<PictureFrame> frame = ReadImageFrame(kind, fixture.name, n);
                    if (frame) {
                        ASSERT_EQ(frame->pixels.size(), size_t(frame->width) * frame->height);
                    }
                }
            }
        }
}
