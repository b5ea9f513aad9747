/*
 * Both choosers run the same search and differ in how they treat an empty list. The search hands
 * back a pointer into the caller's vector, or null with a refusal text, and the chooser turns that
 * text into a cli::Failure. Results therefore stay valid only as long as the design they were
 * picked from.
 */
#include "landxml/selection.hpp"

#include "common/cli/tool.hpp"

namespace landxml {
namespace {

// The item named, or the only one; what to say when neither is there.
template <typename Item>
const Item* pick(const std::vector<Item>& items, const std::optional<std::string>& name, std::string& refusal,
                 const std::string& what, const std::string& option) {
  if (name) {
    for (const Item& item : items) {
      // The match is exact, case included, and the first of several equal names wins.
      if (item.name == *name) return &item;
    }
    refusal = "no " + what + " is named \"" + *name + "\"" +
              (items.empty() ? "; there is none" : "; there are " + nameList(items));
    return nullptr;
  }
  if (items.size() == 1) return &items.front();
  // An empty list without a name leaves refusal empty, which is how callers tell "none there" from
  // "cannot choose".
  if (items.size() > 1) {
    refusal = std::to_string(items.size()) + " " + what + "s, choose one with " + option + ": " + nameList(items);
  }
  return nullptr;
}

}  // namespace

const Alignment& chooseAlignment(const Design& design, const std::optional<std::string>& name,
                                 const std::string& fileName) {
  std::string refusal;
  const Alignment* alignment = pick(design.alignments, name, refusal, "alignment", "--alignment");
  if (alignment == nullptr) throw cli::Failure{fileName, refusal.empty() ? "the file holds no alignment" : refusal};
  return *alignment;
}

const DesignProfile* chooseProfile(const Alignment& alignment, const std::optional<std::string>& name,
                                   const std::string& fileName) {
  std::string refusal;
  const DesignProfile* profile = pick(alignment.profiles, name, refusal, "design profile", "--profile");
  // Tests the text, not the pointer: null with no refusal means an alignment without a profile,
  // which is allowed.
  if (!refusal.empty()) throw cli::Failure{fileName, "Alignment " + alignment.name + ": " + refusal, alignment.line};
  return profile;
}

}  // namespace landxml
