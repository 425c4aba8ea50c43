/*
 * Gives the picture tests a game folder to fill from fixtures and a frame comparison that names
 * the first pixel that differs. A test writes a fixture's files with put, reads them back through
 * the code under test and passes the result to SameFrame, with frameOf turning fixture frames into
 * the program's own type. The edition flag of the game data and the global transparent index are
 * shared with the code under test, so put has to run before any read that depends on them.
 */
#pragma once

#include "gamedata/editionconstants.h"
#include "gamedata/picturefiles.h"
#include "gamedatatest.h"
#include "picturefiles.h"

#include <QDir>
#include <QFileInfo>

// A game folder for picture files: the game data points at it and size-prefixed
// pictures leave out the fixtures' transparent index.
class PictureFileTest : public GameDataTest {
protected:
    // The reference is bound to the object that data owns. A later call of bare, load or start
    // destroys that object and leaves wiz dangling.
    PictureFileTest() : wiz(bare())
    {
        wiz.m_strWizPath = gameFolder();
        g_byTransparentIndex = fixtures::kFixtureTransparent;
    }
    // The index is a global that the base class does not restore, so the next test would inherit
    // it.
    ~PictureFileTest() override { g_byTransparentIndex = 0; }

    QString gameFile(const QString& name) const { return QDir(gameFolder()).filePath(name); }
    QByteArray bytesOf(const QString& name) const { return ReadFileBytes(gameFile(name)); }

    void put(const fixtures::PictureFixture& fixture)
    {
        for (const auto& [name, bytes] : fixture.files)
            WriteFileBytes(gameFile(name), bytes);
        wiz.m_bBane = fixture.bane;
    }

    static std::vector<fixtures::PictureFixture> fixturesOfKind(int kind)
    {
        std::vector<fixtures::PictureFixture> found;
        for (fixtures::PictureFixture& fixture : fixtures::PictureFixtures())
            if (fixture.kind == kind)
                found.push_back(std::move(fixture));
        return found;
    }

    static PictureFrame frameOf(const fixtures::Frame& frame) { return {frame.width, frame.height, frame.pixels}; }

    CWizardryData& wiz;
};

// The sizes are compared first because the pixel loop runs over the expected pixels and derives
// positions from the expected width: index 7 in a frame 3 wide is reported as pixel (1, 2).
inline testing::AssertionResult SameFrame(const std::optional<PictureFrame>& actual, const fixtures::Frame& expected)
{
    if (!actual)
        return testing::AssertionFailure() << "no frame";
    if (actual->width != expected.width || actual->height != expected.height)
        return testing::AssertionFailure() << actual->width << " x " << actual->height << " instead of "
                                           << expected.width << " x " << expected.height;
    for (size_t i = 0; i < expected.pixels.size(); ++i)
        if (actual->pixels[i] != expected.pixels[i])
            return testing::AssertionFailure()
                   << "pixel (" << i % size_t(expected.width) << ", " << i / size_t(expected.width) << ") is "
                   << int(actual->pixels[i]) << " instead of " << int(expected.pixels[i]);
    return testing::AssertionSuccess();
}
