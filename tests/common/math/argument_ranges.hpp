// The arguments the trigonometric functions are proven on, drawn from fixed
// seeds with integer arithmetic and exact scalings, so that every machine
// draws the same ones: the reference test compares each with MPFR, and the
// digest test (on Linux and under Wine) checks that every build gives the
// same bits for them.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace math_testing {

struct Range {
  std::string name;  // a test name
  std::vector<double> arguments;
};

// Points (x, y) for atan2(y, x).
struct PairRange {
  std::string name;
  std::vector<std::pair<double, double>> points;
};

// splitmix64: a fixed sequence of 64-bit words from a seed.
class Draw {
 public:
  explicit Draw(std::uint64_t seed) : state_(seed) {}
  std::uint64_t bits() {
    std::uint64_t z = state_ += 0x9e3779b97f4a7c15u;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
  }
  // In [0, 1), a multiple of 2^-53.
  double unit() { return static_cast<double>(bits() >> 11) * 0x1p-53; }
  double between(double low, double high) { return low + (high - low) * unit(); }
  int upTo(int n) { return static_cast<int>(bits() % static_cast<std::uint64_t>(n + 1)); }
  double sign() { return (bits() & 1) ? -1.0 : 1.0; }
  // A double with the given biased exponent field and a random mantissa and sign.
  double withExponent(int biased) {
    const std::uint64_t mantissa = bits() & ((std::uint64_t{1} << 52) - 1);
    return sign() * std::bit_cast<double>((static_cast<std::uint64_t>(biased) << 52) | mantissa);
  }

 private:
  std::uint64_t state_;
};

// x and the finite doubles up to `steps` apart on either side.
inline void addNeighbours(std::vector<double>& out, double x, int steps) {
  const auto bits = std::bit_cast<std::uint64_t>(x);
  for (int d = -steps; d <= steps; ++d) {
    const double y = std::bit_cast<double>(bits + static_cast<std::uint64_t>(d));
    if (y - y == 0) out.push_back(y);
  }
}

inline std::vector<double> drawn(std::size_t n, std::uint64_t seed, double (*one)(Draw&)) {
  Draw draw(seed);
  std::vector<double> out;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) out.push_back(one(draw));
  return out;
}

// Whole and half quarter turns k pi/4 (k up to n / 5), each with the two
// doubles on either side, and large multiples of pi/2 with theirs.
inline std::vector<double> nearQuarterTurns(std::size_t n) {
  std::vector<double> out;
  for (std::size_t k = 1; 5 * k <= n / 2; ++k) addNeighbours(out, static_cast<double>(k) * 0x1.921fb54442d18p-1, 2);
  Draw draw(7);
  while (out.size() < n) {
    const double k = static_cast<double>(draw.bits() >> (11 + draw.upTo(40)));
    addNeighbours(out, k * 0x1.921fb54442d18p+0, 2);
  }
  return out;
}

// Sine and cosine: azimuths, angles of a few thousand radians, small angles
// down to the subnormals, turns of pi/4 and pi/2, and huge arguments.
inline std::vector<Range> angleRanges(std::size_t n) {
  std::vector<Range> ranges;
  ranges.push_back({"Azimuths", drawn(n, 1, [](Draw& d) { return d.between(0.0, 0x1.921fb54442d18p+2); })});
  ranges.push_back({"ThousandsOfRadians", drawn(n, 2, [](Draw& d) { return d.between(-4000.0, 4000.0); })});
  ranges.push_back({"SmallAngles", drawn(n, 3, [](Draw& d) { return d.withExponent(1022 - d.upTo(80)); })});
  ranges.push_back({"TinyAndSubnormal", drawn(n / 4, 4, [](Draw& d) { return d.withExponent(d.upTo(996)); })});
  ranges.push_back({"NearTurnsOfPiOver4", nearQuarterTurns(n)});
  std::vector<double> huge = drawn(n, 5, [](Draw& d) { return d.withExponent(1043 + d.upTo(1003)); });
  for (double x : {1e22, 0x1.fffffffffffffp1023, 6381956970095103.0 * 0x1p797, 0x1p1023, 0x1p20, 1e300}) {
    addNeighbours(huge, x, 3);
  }
  ranges.push_back({"Huge", huge});
  return ranges;
}

// Arctangent: slopes from 2^-60 to 2^60, the table points i/64 and their
// neighbours, and the steep slopes where the result nears pi/2.
inline std::vector<Range> slopeRanges(std::size_t n) {
  std::vector<Range> ranges;
  ranges.push_back({"Slopes", drawn(n, 11, [](Draw& d) { return d.withExponent(1023 - 60 + d.upTo(120)); })});
  ranges.push_back({"OrdinarySlopes", drawn(n, 12, [](Draw& d) { return d.sign() * d.between(0.0, 8.0); })});
  std::vector<double> points;
  for (int i = 1; i <= 64; ++i) {
    addNeighbours(points, i / 64.0, 40);
    addNeighbours(points, 64.0 / i, 40);
    addNeighbours(points, (i + 0.5) / 64.0, 40);
  }
  ranges.push_back({"TablePoints", points});
  ranges.push_back({"Steep", drawn(n / 4, 13, [](Draw& d) { return d.withExponent(1023 + 20 + d.upTo(40)); })});
  ranges.push_back({"Shallow", drawn(n / 4, 14, [](Draw& d) { return d.withExponent(1023 - 40 + d.upTo(14)); })});
  return ranges;
}

inline std::vector<std::pair<double, double>> drawnPairs(std::size_t n, std::uint64_t seed,
                                                        std::pair<double, double> (*one)(Draw&)) {
  Draw draw(seed);
  std::vector<std::pair<double, double>> out;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) out.push_back(one(draw));
  return out;
}

// Slopes rise / run that are exactly halfway between two subnormals, and
// their neighbours: rise an odd m 2^e, run 2^(e + 1075).
inline std::vector<std::pair<double, double>> subnormalMidpoints(std::size_t n) {
  Draw draw(25);
  std::vector<std::pair<double, double>> out;
  while (out.size() < n) {
    const double m = static_cast<double>((draw.bits() >> (11 + draw.upTo(50))) | 1);
    const int e = -1074 + draw.upTo(70);
    const double rise = m * 0x1p-1074 * std::bit_cast<double>(static_cast<std::uint64_t>(e + 1074 + 1023) << 52);
    const double run = std::bit_cast<double>(static_cast<std::uint64_t>(e + 1075 + 1023) << 52);
    std::vector<double> rises;
    addNeighbours(rises, rise, 1);
    for (double r : rises) out.push_back({draw.sign() * run, draw.sign() * r});
  }
  return out;
}

// atan2: coordinate differences, legs of any size (subnormals included),
// nearly equal legs, slopes near the steep and shallow ends, and slopes
// halfway between subnormals.
inline std::vector<PairRange> pairRanges(std::size_t n) {
  std::vector<PairRange> ranges;
  ranges.push_back({"CoordinateDifferences", drawnPairs(n, 21, [](Draw& d) {
                      return std::pair{d.between(-2000.0, 2000.0), d.between(-2000.0, 2000.0)};
                    })});
  ranges.push_back({"AnyScale", drawnPairs(n, 22, [](Draw& d) {
                      return std::pair{d.withExponent(d.upTo(2046)), d.withExponent(d.upTo(2046))};
                    })});
  ranges.push_back({"NearlyEqualLegs", drawnPairs(n / 4, 23, [](Draw& d) {
                      const double x = d.between(-1000.0, 1000.0);
                      const auto bits = std::bit_cast<std::uint64_t>(x) + d.bits() % 64 - 32;
                      return std::pair{x, d.sign() * std::bit_cast<double>(bits)};
                    })});
  ranges.push_back({"SteepAndShallow", drawnPairs(n / 4, 24, [](Draw& d) {
                      const int k = d.sign() > 0 ? 1023 + 50 + d.upTo(12) : 1023 - 62 + d.upTo(12);
                      return std::pair{d.sign() * d.between(1.0, 2.0), d.withExponent(k)};
                    })});
  ranges.push_back({"SubnormalMidpoints", subnormalMidpoints(n / 4)});
  return ranges;
}

// FNV-1a over the bits of sin x and cos x for the first `perRange` arguments
// of every angle range, of atan x for those of every slope range, and of
// atan2(y, x) for the points of every pair range.
template <typename Sine, typename Cosine, typename Arctangent, typename Arctangent2>
std::uint64_t digestOf(std::size_t perRange, Sine sine, Cosine cosine, Arctangent arctangent,
                       Arctangent2 arctangent2) {
  std::uint64_t h = 0xcbf29ce484222325u;
  const auto add = [&h](double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) h = (h ^ ((bits >> (8 * i)) & 0xff)) * 0x100000001b3u;
  };
  for (const Range& range : angleRanges(perRange)) {
    for (double x : range.arguments) {
      add(sine(x));
      add(cosine(x));
    }
  }
  for (const Range& range : slopeRanges(perRange)) {
    for (double x : range.arguments) add(arctangent(x));
  }
  for (const PairRange& range : pairRanges(perRange)) {
    for (const auto& [x, y] : range.points) add(arctangent2(y, x));
  }
  return h;
}

// The digest of the correctly rounded values (MPFR's) for 4000 a range.
inline constexpr std::size_t digestPerRange = 4000;
inline constexpr std::uint64_t referenceDigest = 0x867daa8ef858ce92;

}  // namespace math_testing
