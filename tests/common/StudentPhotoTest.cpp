// Student photos between a picture control and table Spic: replace, keep, numeric
// match of the admission number, and a failed insert that keeps the old photo.

#include "common/StudentPhoto.h"

#include "support/TestDb.h"

#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::common;

namespace {

// The bytes of a small picture file of one colour.
QByteArray pictureFile(QColor color, const char *format = "PNG")
{
    // Both formats used here, PNG and BMP, are lossless, so a pixel read back after saving and
    // loading equals the fill colour exactly. A lossy format would break the exact colour
    // comparisons.
    QImage img(8, 6, QImage::Format_RGB32);
    img.fill(color);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format);
    return bytes;
}

// Pixel (2, 2) lies inside both the 8 by 6 pictures and the 4 by 4 pixmap that one test sets
// directly. One pixel is enough because each picture has a single colour.
QColor shownColor(const QLabel &label)
{
    return label.pixmap().toImage().pixelColor(2, 2);
}

class StudentPhotoTest : public test::DbTest {
protected:
    // Here the number is compared as stored text, so "15" does not count a row holding "015". That
    // lets a test tell which spelling was kept, while the save and load functions match by value.
    int rows(const char *sno)
    {
        return cnn().scalar("SELECT COUNT(*) FROM Spic WHERE Sno = ?", {sno}).toInt();
    }
    int allRows() { return cnn().scalar("SELECT COUNT(*) FROM Spic").toInt(); }
};

TEST_F(StudentPhotoTest, SaveReplacesTheStoredPhotoAndLoadShowsIt)
{
    QLabel image;
    const QByteArray red = pictureFile(Qt::red, "BMP");
    ASSERT_TRUE(setPictureBytes(&image, red));
    EXPECT_TRUE(SaveStudentPhoto(&image, "15", cnn()));
    EXPECT_EQ(LoadStudentPhotoBytes("15", cnn()), red); // the file's bytes, unchanged

    // The second save changes both colour and format, BMP to PNG, under the same number. The count
    // of 1 proves a replacement, since a leftover red row could otherwise go unnoticed by the
    // load.
    const QByteArray blue = pictureFile(Qt::blue);
    setPictureBytes(&image, blue);
    EXPECT_TRUE(SaveStudentPhoto(&image, "15", cnn()));
    EXPECT_EQ(rows("15"), 1);
    EXPECT_EQ(LoadStudentPhotoBytes("15", cnn()), blue);

    QLabel shown;
    QCheckBox photoBox;
    // The flag 1 asks for the check box to be ticked once a photo has been found.
    EXPECT_TRUE(LoadStudentPhoto("15", &shown, &photoBox, 1, cnn()));
    EXPECT_EQ(shownColor(shown), QColor(Qt::blue));
    EXPECT_TRUE(photoBox.isChecked());
}

TEST_F(StudentPhotoTest, NumbersMatchByValueAndKeepTheirTextAsGiven)
{
    QLabel image;
    setPictureBytes(&image, pictureFile(Qt::red));
    SaveStudentPhoto(&image, "15", cnn());
    setPictureBytes(&image, pictureFile(Qt::green));
    // "015" equals "15" by value, so this save removes the row written as "15" and leaves one row
    // with the new spelling. Loading "15" afterwards still finds the green picture.
    EXPECT_TRUE(SaveStudentPhoto(&image, "015", cnn()));
    EXPECT_EQ(rows("15"), 0);
    EXPECT_EQ(rows("015"), 1);
    EXPECT_EQ(allRows(), 1);

    QLabel shown;
    EXPECT_TRUE(LoadStudentPhoto("15", &shown, nullptr, 0, cnn()));
    EXPECT_EQ(shownColor(shown), QColor(Qt::green));
}

TEST_F(StudentPhotoTest, SaveWithoutAPictureKeepsTheStoredPhoto)
{
    const QByteArray red = pictureFile(Qt::red);
    ASSERT_TRUE(SaveStudentPhotoBytes("21", red, cnn()));
    // A label with no pixmap gives the save nothing to store. It must return false before touching
    // the table, or the red photo would be lost.
    QLabel empty;
    EXPECT_FALSE(SaveStudentPhoto(&empty, "21", cnn()));
    EXPECT_EQ(LoadStudentPhotoBytes("21", cnn()), red);
    EXPECT_FALSE(SaveStudentPhotoBytes("", red, cnn())); // no admission number
    EXPECT_EQ(allRows(), 1);
}

TEST_F(StudentPhotoTest, LoadWithoutAPhotoOrWithUnreadableContentLeavesTheControl)
{
    QLabel shown;
    setPictureBytes(&shown, pictureFile(Qt::yellow));
    QCheckBox photoBox;
    // No row exists for 99, so even with flag 1 the box is not ticked and the yellow picture
    // stays.
    EXPECT_FALSE(LoadStudentPhoto("99", &shown, &photoBox, 1, cnn()));
    EXPECT_EQ(shownColor(shown), QColor(Qt::yellow));
    EXPECT_FALSE(photoBox.isChecked());

    // The row is written by plain SQL so that the content is certain not to decode as an image.
    // The load still returns true: its result says that stored content was found, not that a
    // picture was shown.
    cnn().exec("INSERT INTO Spic (Sno, Spic) VALUES ('98', ?)", {QByteArray("not a picture")});
    EXPECT_TRUE(LoadStudentPhoto("98", &shown, &photoBox, 0, cnn()));
    EXPECT_EQ(shownColor(shown), QColor(Qt::yellow));
    EXPECT_FALSE(photoBox.isChecked()); // flag 0 leaves the box
}

TEST_F(StudentPhotoTest, PictureChangedByTheScreenIsSavedAsShown)
{
    QLabel image;
    setPictureBytes(&image, pictureFile(Qt::red, "BMP"));
    QImage green(4, 4, QImage::Format_RGB32);
    green.fill(Qt::green);
    // The label was first filled with red file bytes, so a save that reused those would store red.
    // The check compares colour and not bytes, because the saved picture has to be encoded anew
    // from the pixmap.
    image.setPixmap(QPixmap::fromImage(green)); // set directly, not through setPictureBytes
    ASSERT_TRUE(SaveStudentPhoto(&image, "30", cnn()));
    QLabel shown;
    LoadStudentPhoto("30", &shown, nullptr, 0, cnn());
    EXPECT_EQ(shownColor(shown), QColor(Qt::green));
}

TEST_F(StudentPhotoTest, FailedSaveInsideTheCallersTransactionKeepsTheOldPhoto)
{
    const QByteArray red = pictureFile(Qt::red);
    SaveStudentPhotoBytes("40", red, cnn());
    {
        // The inner block matters: tx is destroyed at its end without a commit, which rolls back
        // the replacement. The load after it therefore reads the restored red row.
        db::Transaction tx(cnn());
        SaveStudentPhotoBytes("40", pictureFile(Qt::blue), cnn());
        // the admission save fails afterwards: no commit
    }
    EXPECT_EQ(LoadStudentPhotoBytes("40", cnn()), red);
    EXPECT_EQ(allRows(), 1);
}

} // namespace
