#include "platform/text_input.h"

#include "platform/run_time_error.h"

namespace morvan::platform {

std::string TextInput::Line() {
  auto line = text_input::ReadLine(*this);
  if (!line) Raise(kInputPastEnd, "LINE INPUT");
  return *line;
}

std::string TextInput::Item() {
  auto item = text_input::ReadItem(*this);
  if (!item) Raise(kInputPastEnd, "INPUT");
  return *item;
}

}  // namespace morvan::platform
