// usable_cpus.cpp -- the quota's arithmetic, the same on every system.
#include "platform/usable_cpus.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace platform {
namespace {

// Turns quota text into a whole number of CPUs. CfsShare joins its two values into the one-line
// form that CpuMaxShare parses, so both formats pass the same checks. CpusUnderShare takes such a
// share as a cap on the affinity count, and an absent one as no cap.
std::string_view WithoutLineEnd(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<double> CpuMaxShare(std::string_view cpuMax) {
  cpuMax = WithoutLineEnd(cpuMax);
  const std::size_t space = cpuMax.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  const std::string_view quotaText = cpuMax.substr(0, space);
  const std::string_view periodText = cpuMax.substr(space + 1);
  int64_t quota = 0;
  int64_t period = 0;
  const auto parse = [](std::string_view text, int64_t& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end check is what rejects
    // trailing text, as in "100x".
    return ec == std::errc() && end == text.data() + text.size() && value > 0;
  };
  if (quotaText == "max" || !parse(quotaText, quota) || !parse(periodText, period)) return std::nullopt;
  return static_cast<double>(quota) / static_cast<double>(period);
}

std::optional<double> CfsShare(std::string_view quota, std::string_view period) {
  // -1, like anything but a positive number, is no quota to CpuMaxShare.
  return CpuMaxShare(std::string(WithoutLineEnd(quota)) + " " + std::string(period));
}

int32_t CpusUnderShare(int32_t affinity, std::optional<double> share) {
  int32_t cpus = std::max(affinity, 1);
  // A share of 1.5 gives 2 CPUs; the 1.0e6 limit keeps the cast within int32_t.
  if (share && *share > 0.0) cpus = std::min(cpus, static_cast<int32_t>(std::min(std::ceil(*share), 1.0e6)));
  return std::max(cpus, 1);
}

}  // namespace platform
