#pragma once
#include <optional>

namespace kolt::util {

// Game logic draws from the secure source; a failed draw raises Exception
// "乱数生成に失敗しました。". Particles use the ordinary run-time generator.

// min + (max - min) * r / 4294967295: in practice min..max-1 (max only for
// the largest r). Raises IllegalArgumentException when max < min.
int randomInt(int min, int max);
// r / 4294967295 * n: 0..n, n only for the largest r.
int randomInt(int n);
// 0 and 100 answer without drawing; otherwise trunc(r * 100 / 2^32) < percent.
bool randomChance(int percent);
// min + rand() / 32768 * (max - min): min up to but not including max.
double randomDouble(double min, double max);
float randomFloat(float min, float max);
// An index into a table of n entries: 0..n-1, never n. Nothing is drawn and
// nullopt returned for an empty table, whose caller then keeps its defaults.
std::optional<int> randomIndex(int n);
// The raw secure draw the game's percent rolls use: trunc(r * 100 / 2^32), 0..99.
int randomPercent();

}  // namespace kolt::util
