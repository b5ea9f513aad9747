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

TEST(LabelBoard, ALabelGoesWhereNothingIsOrIsLeftOut) {
  roadplot::LabelBoard board({0, 0, 200, 200});
  const auto first = board.place(roadplot::placesAround({"1 start"}, {100, 100}, 3, 2));
  const auto second = board.place(roadplot::placesAround({"2 PC"}, {101, 100}, 3, 2));
  ASSERT_TRUE(first && second);
  EXPECT_FALSE(first->box().overlaps(second->box()));

  // Every place around this point is covered: it stays unlabelled.
  roadplot::LabelBoard crowded({0, 0, 200, 200});
  crowded.reserve({80, 80, 40, 40});
  EXPECT_FALSE(crowded.place(roadplot::placesAround({"17"}, {100, 100}, 2, 1)));
  // The same label again and again takes free places around the point, never
  // one over another, until there is none.
  roadplot::LabelBoard same({0, 0, 200, 200});
  std::vector<Box> taken;
  while (const auto label = same.place(roadplot::placesAround({"17"}, {100, 100}, 2, 1))) {
    for (const Box& other : taken) EXPECT_FALSE(label->box().overlaps(other));
    taken.push_back(label->box());
    ASSERT_LE(taken.size(), 8u);
  }
  EXPECT_GE(taken.size(), 2u);  // left and right at least
  // Nothing goes outside the bounds.
  roadplot::LabelBoard edge({0, 0, 200, 200});
  const auto atEdge = edge.place(roadplot::placesAround({"8 end"}, {199, 100}, 3, 2));
  ASSERT_TRUE(atEdge);
  EXPECT_TRUE(Box({0, 0, 200, 200}).contains(atEdge->box()));
  EXPECT_FALSE(edge.place({{{"8 end"}, {199, 100}, roadplot::Anchor::start, 3}}));
}

}  // namespace
