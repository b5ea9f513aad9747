#include "roadplot/labels.hpp"

#include <gtest/gtest.h>

namespace {

using roadplot::Box;
using roadplot::Label;

TEST(Labels, BoxesFollowTheAnchor) {
  const Label start{{"2 PC"}, {100, 50}, roadplot::Anchor::start, 3};
  const Box box = start.box();
  EXPECT_LE(box.left, 100);
  EXPECT_GT(box.left, 99);
  EXPECT_GT(box.width, 4 * 0.6 * 3);  // four characters of a sans-serif face
  EXPECT_LT(box.top, 50 - 2);         // the capitals above the baseline
  EXPECT_GT(box.bottom(), 50);
  Label end = start;
  end.anchor = roadplot::Anchor::end;
  EXPECT_DOUBLE_EQ(end.box().right(), 200 - box.left);
  Label middle = start;
  middle.anchor = roadplot::Anchor::middle;
  EXPECT_DOUBLE_EQ(middle.box().left + middle.box().width / 2, 100);
  Label twoLines = start;
  twoLines.lines.push_back("second");
  EXPECT_GT(twoLines.box().height, box.height + 3);
}

TEST(Labels, EveryPlaceAroundAPointKeepsClearOfIt) {
  const svg::Point p{100, 100};
  const Box marker{99, 99, 2, 2};
  for (const Label& label : roadplot::placesAround({"123", "two"}, p, 2.5, 1.5)) {
    EXPECT_FALSE(label.box().overlaps(marker)) << label.at.x << "," << label.at.y;
  }
}

TEST(LabelBoard, ImportantLabelsGiveWayToEachOtherAndMinorOnesToThem) {
  roadplot::LabelBoard board({0, 0, 200, 200});
  const auto first = board.placeImportant(roadplot::placesAround({"1 start"}, {100, 100}, 3, 2));
  const auto second = board.placeImportant(roadplot::placesAround({"2 PC"}, {101, 100}, 3, 2));
  EXPECT_FALSE(first.box().overlaps(second.box()));

  // Every place around this point is covered by the two labels: it stays unlabelled.
  roadplot::LabelBoard crowded({0, 0, 200, 200});
  crowded.reserve({80, 80, 40, 40});
  EXPECT_FALSE(crowded.placeMinor(roadplot::placesAround({"17"}, {100, 100}, 2, 1)));
  // A minor label may cover another minor one when nothing else is free.
  roadplot::LabelBoard minor({0, 0, 200, 200});
  for (int i = 0; i < 12; ++i) EXPECT_TRUE(minor.placeMinor(roadplot::placesAround({"17"}, {100, 100}, 2, 1)));
  // Nothing goes outside the bounds while another place is free.
  roadplot::LabelBoard edge({0, 0, 200, 200});
  const auto atEdge = edge.placeImportant(roadplot::placesAround({"8 end"}, {199, 100}, 3, 2));
  EXPECT_TRUE(Box({0, 0, 200, 200}).contains(atEdge.box()));
}

}  // namespace
