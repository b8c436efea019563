// An animated GIF is put in place only whole: a cancelled or unfinished one
// leaves an earlier file of its name as it was.
#include "common/gui/gif_writer.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "support/scratch_folder.h"

namespace {

using sway::gui::DisplayPalette;
using sway::gui::GifWriter;
using sway::testing::Bytes;
using sway::testing::Names;
using sway::testing::ScratchFolder;

// Gives a frame of the 16 x 16 size that the writers below are opened with.
QImage Filled(QRgb colour) {
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

TEST(GifWriter, AnEarlierFileStandsUntilTheNewOneIsWhole) {
  ScratchFolder folder;
  const std::string path = folder.Write("animation.gif", "earlier");
  ::chmod(path.c_str(), 0640);
  const QString name = QString::fromStdString(path);
  // The first pass ends in Cancel, the second in the destructor alone; the checks after the loop
  // hold for both.
  for (const bool cancel : {true, false}) {
    GifWriter writer;
    ASSERT_TRUE(writer.Open(name, QSize(16, 16), DisplayPalette(qRgb(240, 240, 240))));
    ASSERT_TRUE(writer.Add(Filled(qRgb(255, 0, 0)), 4));
    // Even after a frame is accepted, the new bytes must not show under this name.
    EXPECT_EQ(Bytes(path), "earlier");
    if (cancel) writer.Cancel();  // else dropped unclosed
  }
  // The exact set of names also rules out a partial file left beside it under another name.
  EXPECT_EQ(Names(folder.path()), std::set<std::string>{"animation.gif"});
  EXPECT_EQ(Bytes(path), "earlier");

  GifWriter writer;
  ASSERT_TRUE(writer.Open(name, QSize(16, 16), DisplayPalette(qRgb(240, 240, 240))));
  ASSERT_TRUE(writer.Add(Filled(qRgb(255, 0, 0)), 4));
  ASSERT_TRUE(writer.Add(Filled(qRgb(0, 0, 255)), 4));
  ASSERT_TRUE(writer.Close());
  EXPECT_EQ(Names(folder.path()), std::set<std::string>{"animation.gif"});
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  ASSERT_NE(gif, nullptr);
  // Opening reads only the start of the GIF; DGifSlurp reads every record, so a cut-off file fails
  // here, and ImageCount is complete only afterwards.
  ASSERT_EQ(DGifSlurp(gif), GIF_OK);
  EXPECT_EQ(gif->ImageCount, 2);
  DGifCloseFile(gif, &error);
  struct stat written {};
  ASSERT_EQ(::stat(path.c_str(), &written), 0);
  // The mask drops the file type bits: a regular file's 0100640 becomes 0640.
  EXPECT_EQ(written.st_mode & 07777, 0640u);
}

TEST(GifWriter, AFileItMayNotReplaceIsRefusedAtOpen) {
  ScratchFolder folder;
  const std::string path = folder.Write("kept.gif", "kept");
  ::chmod(path.c_str(), 0440);
  GifWriter writer;
  // The folder is writable, and POSIX would let a rename replace a read-only file there, so the
  // refusal must come from the file's own mode.
  EXPECT_FALSE(writer.Open(QString::fromStdString(path), QSize(16, 16), DisplayPalette(qRgb(240, 240, 240))));
  EXPECT_FALSE(writer.Open(QString::fromStdString(folder.path() + "/gone/a.gif"), QSize(16, 16),
                           DisplayPalette(qRgb(240, 240, 240))));
  // The writer is still alive here, so the refused Open itself must leave nothing, without the
  // destructor's help.
  EXPECT_EQ(Names(folder.path()), std::set<std::string>{"kept.gif"});
  EXPECT_EQ(Bytes(path), "kept");
}

}  // namespace
