// The coordinate file under faults: writes beyond the end of the file, writes
// that the file system cannot take whole, and another program removing the
// file or cutting it short while it is open.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "routegen/coordinates/coordinate_file_error.hpp"
#include "routegen/coordinates/coordinate_file.hpp"
#include "routegen/coordinates/coordinate_test_dir.hpp"
#include "support/coordinate_fixture.hpp"

namespace routegen {
namespace {

using testing_support::FixturePoint;
using testing_support::int32At;
using testing_support::readBytes;
using testing_support::recordBytes;

const std::string emptyRecord = recordBytes({-1, 0, 0, -9999, std::string(16, ' ')});

std::size_t recordsIn(const std::string& bytes) { return (bytes.size() - 38) / 45; }
std::string recordAt(const std::string& bytes, std::size_t k) { return bytes.substr(38 + 45 * k, 45); }

PointRecord pointNumbered(std::int32_t n) { return PointRecord{n, 100.0 + n, 200.0 + n, 5, "P" + std::to_string(n)}; }
FixturePoint fixtureOf(const PointRecord& p) {
  return FixturePoint{p.number, p.northing, p.easting, p.elevation, p.description};
}

class FileFaultsTest : public ::testing::Test {
 protected:
  ~FileFaultsTest() override { file.close(); }

  // A direct-mode file of `records` records from point 1, its header saying `last`.
  void openDirect(std::size_t records, std::int32_t last) {
    std::vector<FixturePoint> points;
    for (std::size_t k = 0; k < records; ++k) points.push_back(fixtureOf(pointNumbered(static_cast<std::int32_t>(k + 1))));
    testing_support::writeCoordinateFile(path, 1, last, points);
    ASSERT_EQ(file.open(path), HeaderRead::ok);
  }

  // The failure of the action on the file, or its absence ("none").
  static std::string stopOf(const std::function<void()>& action) {
    try {
      action();
    } catch (const CoordinateFileChanged& changed) {
      return "changed " + changed.name;
    } catch (const files::FileError& failure) {
      return failure.action + " " + failure.name + ": " + failure.reason;
    }
    return "none";
  }

  std::string removedOrCut() const { return "changed " + path; }

  coordinates_testing::ScratchFolder folder;
  std::string path = folder.file("ROAD.cr5");
  CoordinateFile file;
};

// --- no write beyond the end ------------------------------------------------

// A header one above its records (a kill between the header write and the
// record write): the next point is reached by an empty record, so no slot is
// left as zeros that would read as point 0.
TEST_F(FileFaultsTest, ARecordBeyondTheEndIsReachedByEmptyRecordsInBothModes) {
  openDirect(5, 6);
  file.writePoint(pointNumbered(7));
  std::string bytes = readBytes(path);
  ASSERT_EQ(recordsIn(bytes), 7u);
  EXPECT_EQ(recordAt(bytes, 5), emptyRecord);
  EXPECT_EQ(recordAt(bytes, 6), recordBytes(fixtureOf(pointNumbered(7))));
  EXPECT_EQ(file.readPoint(6).number, -1);

  testing_support::writeCoordinateFile(path, -1, 9, {fixtureOf(pointNumbered(3))});
  ASSERT_EQ(file.open(path), HeaderRead::ok);
  file.writeRecord(3, pointNumbered(9));
  bytes = readBytes(path);
  ASSERT_EQ(recordsIn(bytes), 4u);
  EXPECT_EQ(recordAt(bytes, 1), emptyRecord);
  EXPECT_EQ(recordAt(bytes, 2), emptyRecord);
  EXPECT_EQ(file.readPoint(9).description, "P9");
  EXPECT_EQ(file.findPoint(9).record, 3);
}

// --- writes the file system cannot take whole -------------------------------

// A file-size limit for the test's own process, SIGXFSZ ignored meanwhile as
// ROUTEGEN ignores it: a write crossing the limit comes back short, the next
// fails with EFBIG.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &before_);
    previousHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = before_;
    limit.rlim_cur = bytes;
    ok_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &before_);
    signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool ok() const { return ok_; }

 private:
  rlimit before_{};
  sighandler_t previousHandler_;
  bool ok_ = false;
};

TEST_F(FileFaultsTest, AnAppendThatComesBackShortIsCutBackToWholeRecords) {
  struct Case { const char* what; std::int32_t point; std::size_t limitInRecord; std::size_t recordsLeft; };
  for (Case c : {Case{"the point's own record", 6, 20, 5}, Case{"the point's record, 1 byte in", 6, 1, 5},
                 Case{"the second empty record reaching point 9", 9, 30, 6}}) {
    SCOPED_TRACE(c.what);
    openDirect(5, 10);
    const std::string before = readBytes(path);
    std::string stop;
    {
      FileSizeLimit limit(38 + 45 * (5 + (c.point == 6 ? 0 : 1)) + c.limitInRecord);
      ASSERT_TRUE(limit.ok());
      stop = stopOf([&] { file.writePoint(pointNumbered(c.point)); });
    }
    EXPECT_EQ(stop, "Cannot write " + path + ": File too large");
    const std::string after = readBytes(path);
    ASSERT_EQ(after.size(), 38 + 45 * c.recordsLeft);
    EXPECT_EQ(after.substr(0, before.size()), before);
    if (c.recordsLeft > 5) {
      EXPECT_EQ(recordAt(after, 5), emptyRecord);
    }
    file.close();
  }
}

TEST_F(FileFaultsTest, AWriteInPlaceUnderTheLimitAndTheHeaderAreNotCut) {
  openDirect(5, 5);
  const FileSizeLimit limit(38 + 45 * 5);
  ASSERT_TRUE(limit.ok());
  file.writePoint(pointNumbered(3));
  file.storeLastPointNumber(5);
  EXPECT_EQ(readBytes(path).size(), 38 + 45 * 5u);
}

// --- another program removing the file or cutting it short ------------------

TEST_F(FileFaultsTest, RemovedOrCutShortIsNoticedAtTheNextLook) {
  using Change = std::function<void()>;  // after one look, before the next
  const Change remove = [this] { unlink(path.c_str()); };
  auto cutTo = [this](std::size_t length) -> Change {
    return [this, length] { std::filesystem::resize_file(path, length); };
  };
  auto write = [this](std::int32_t from, std::int32_t to) {
    for (std::int32_t n = from; n <= to; ++n) file.writePoint(pointNumbered(n));
  };
  auto thenWrite = [write](Change first, std::int32_t from, std::int32_t to) -> Change {
    return [=] { first(), write(from, to); };
  };
  const std::vector<std::pair<const char*, Change>> cases = {
      {"removed", remove},
      {"removed and written to", thenWrite(remove, 9, 9)},
      {"cut to 3 records", cutTo(38 + 45 * 3)},
      {"cut to 3 records, then points written beyond the old end", thenWrite(cutTo(38 + 45 * 3), 9, 12)},
      {"cut 10 bytes into the last record, then a point", thenWrite(cutTo(38 + 45 * 7 + 10), 9, 9)},
      {"emptied and written again", thenWrite(cutTo(0), 9, 9)},
      {"points written, cut between them, more written",
       [=] { write(9, 20), cutTo(38 + 45 * 14 + 3)(), write(21, 22); }},
  };
  for (const auto& [what, meanwhile] : cases) {
    SCOPED_TRACE(what);
    openDirect(8, 8);
    file.verify();
    meanwhile();
    EXPECT_EQ(stopOf([&] { file.verify(); }), removedOrCut());
    file.close();
  }
}

// A cut that lands during a look, after any one of its steps, stops the run at
// that look or at the next one, whether or not this run writes between the
// two (writes at the old end would cover the cut with a hole), and however
// far the file is cut. The cut comes at the seam after the step, so nothing
// here depends on a timer.
TEST_F(FileFaultsTest, ACutDuringALookIsNoticedThereOrAtTheNextLook) {
  auto write = [this](std::int32_t from, std::int32_t to) {
    for (std::int32_t n = from; n <= to; ++n) file.writePoint(pointNumbered(n));
  };
  const std::vector<std::pair<const char*, LookStep>> steps = {
      {"after the status", LookStep::statusRead},
      {"after the remembered bytes are compared", LookStep::bytesCompared},
      {"after the records written since are checked", LookStep::recordsChecked},
      {"after the bytes are remembered", LookStep::bytesRemembered},
  };
  const std::vector<std::pair<const char*, long>> cuts = {
      {"to the header", 38}, {"into the records there before", 38 + 45 * 5 + 20}, {"by one record", 38 + 45 * 11}};
  for (const auto& [when, step] : steps) {
    for (const auto& [how, length] : cuts) {
      for (const bool writing : {false, true}) {
        SCOPED_TRACE(std::string("cut ") + how + " " + when + (writing ? ", points written after it" : ""));
        openDirect(8, 8);
        write(9, 12);  // records of this run's since the last look
        bool cut = false;
        file.afterEachLookStep([&, step = step, length = length](LookStep done) {
          if (done != step || cut) return;
          std::filesystem::resize_file(path, static_cast<std::uintmax_t>(length));
          cut = true;
        });
        EXPECT_EQ(stopOf([&] {
                    file.verify();
                    if (writing) write(13, 40);
                    file.verify();
                  }),
                  removedOrCut());
        EXPECT_TRUE(cut);
        file.close();
      }
    }
  }
}

// When the look is due, a write looks before it writes anything.
TEST_F(FileFaultsTest, AWriteWhenTheLookIsDueStopsBeforeWriting) {
  openDirect(8, 8);
  std::filesystem::resize_file(path, 38 + 45 * 3);
  file.lookAtNextWrite();
  EXPECT_EQ(stopOf([&] { file.writePoint(pointNumbered(9)); }), removedOrCut());
  EXPECT_EQ(readBytes(path).size(), 38 + 45 * 3u);
}

// What this run does itself, and another program adding records, is no cause.
TEST_F(FileFaultsTest, OwnWritesAndAFileGrownByAnotherProgramAreNoCause) {
  for (std::size_t records : {std::size_t{0}, std::size_t{8}}) {
    SCOPED_TRACE(std::to_string(records) + " records at the start");
    openDirect(records, static_cast<std::int32_t>(records));
    for (int round = 0; round < 3; ++round) {
      const auto last = static_cast<std::int32_t>(file.knownRecordCount());
      file.storeLastPointNumber(last + 3);
      file.writePoint(pointNumbered(last + 3));               // two empty records reach it
      file.writePoint(PointRecord{last + 3, 0, 0, 1, "GONE"});  // the last record written over, empty
      if (last > 0) file.writePoint(pointNumbered(last));
      EXPECT_EQ(stopOf([&] { file.verify(); }), "none") << round;
    }
    std::string bytes = readBytes(path);
    bytes += recordBytes(fixtureOf(pointNumbered(99)));  // another program's point
    testing_support::writeBytes(path, bytes);
    EXPECT_EQ(stopOf([&] { file.verify(); }), "none");
    file.writePoint(pointNumbered(static_cast<std::int32_t>(file.knownRecordCount()) + 1));
    EXPECT_EQ(stopOf([&] { file.verify(); }), "none");
    EXPECT_EQ(file.readPoint(static_cast<std::int32_t>(recordsIn(bytes))).description, "P99");
    file.close();
  }
}

TEST_F(FileFaultsTest, AFileThatCannotBeOpenedGivesTheSystemsReason) {
  EXPECT_EQ(file.open(folder.file("MISSING.cr5")), HeaderRead::cannotOpen);
  EXPECT_EQ(file.openError(), ENOENT);
  EXPECT_EQ(file.cannotOpenReason(FileAccess::readOnly), "cannot be opened for reading: No such file or directory");
  EXPECT_FALSE(file.isOpen());
}

}  // namespace
}  // namespace routegen
