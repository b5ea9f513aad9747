/*
 * Prints a capped list of failures and, if the total is larger, one closing line with the number
 * left out.
 */
#include "cogo/problem_list.hpp"

#include <algorithm>

#include "common/text/text_forms.hpp"

namespace cogo {

void sayProblems(const cli::Streams& streams, const std::vector<cli::Failure>& problems, long total,
                 const std::string& file, const std::string& what) {
  const std::size_t shown = std::min(problems.size(), problemsShown);
  for (std::size_t i = 0; i < shown; ++i) cli::say(streams, problems[i]);
  // The total may exceed the problems passed in: 20 shown of 57 gives "and 37 more".
  if (total > static_cast<long>(shown)) {
    cli::say(streams, {file, "and " + text::wholeText(total - static_cast<long>(shown)) + " more " + what});
  }
}

}  // namespace cogo
