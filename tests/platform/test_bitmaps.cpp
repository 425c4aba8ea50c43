/*
 * Loads each image of the Qt resource folder twice, through BitmapResource and through QImage's
 * own reader, and expects equal results.
 */
#include "resources/bitmaps.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(BitmapsTest, EveryBitmapIsDecodedAsTheGeneralReaderDecodesIt)
{
    const QStringList names = QDir(QStringLiteral(":/bitmaps")).entryList();
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        const QImage expected(QStringLiteral(":/bitmaps/") + name);
        // The id is the part of the name before its first dot.
        const QImage image = BitmapResource(name.section('.', 0, 0).toInt());
        ASSERT_FALSE(expected.isNull()) << name.toStdString();
        EXPECT_EQ(image.format(), expected.format()) << name.toStdString();
        EXPECT_EQ(image, expected) << name.toStdString();
        // QImage's comparison leaves the resolution out, so it is checked separately.
        EXPECT_EQ(image.dotsPerMeterX(), expected.dotsPerMeterX()) << name.toStdString();
        EXPECT_EQ(image.dotsPerMeterY(), expected.dotsPerMeterY()) << name.toStdString();
    }
    EXPECT_TRUE(BitmapResource(9999).isNull());
}

} // namespace
