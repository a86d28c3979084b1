/*
 * Runs dialog items in order, moving one index forward or backward according to the result of the
 * last item run.
 */
#include "formpnt/field_dialog/field_dialog_state.h"

namespace morvan::formpnt::field_dialog {

Step RunItems(const std::vector<Item>& items) {
  const int n = static_cast<int>(items.size());
  int i = 0, direction = 1;
  while (i >= 0 && i < n) {
    const Item& item = items[static_cast<size_t>(i)];
    // A skipped item leaves the direction unchanged, so Escape passes over checks and inapplicable
    // items to an earlier question.
    if ((item.check && direction < 0) || (item.applies && !item.applies())) {
      i += direction;
      continue;
    }
    switch (item.run()) {
      case Step::kToName:
        return Step::kToName;
      case Step::kBack:
        direction = -1;
        break;
      case Step::kNext:
        direction = 1;
        break;
    }
    i += direction;
  }
  return i < 0 ? Step::kBack : Step::kNext;
}

}  // namespace morvan::formpnt::field_dialog
